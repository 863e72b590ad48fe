/*
 * Passes search state between the view and the screen, and delays the moment the field takes the
 * focus. It keeps no copy of the text or the flags: getters read the screen and setters write to
 * it. Its own state is a generation number, captured by each start and raised by a cancel, an
 * ended search or a new screen, which lets a late focus step see that it is stale.
 */
#include "Views/Finance/FinanceDashboardView/DashboardSearchController.h"

#include <QPointer>
#include <QTimer>

#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

DashboardSearchController::DashboardSearchController(QObject* parent)
    : DashboardSection(parent)
{
    // The controller is the timer's context, so a pending step dies with it. A scheduler given to
    // setScheduler must ensure the same, because the step holds a plain pointer to the controller.
    m_scheduler = [this](int milliseconds, std::function<void()> step) {
        QTimer::singleShot(milliseconds, this, std::move(step));
    };
}

void DashboardSearchController::setScheduler(Scheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}

void DashboardSearchController::screenAttached(FinanceDashboardViewModel* screen)
{
    // Makes focus steps queued for the former screen stale.
    ++m_generation;
    if (screen) {
        connect(screen, &FinanceDashboardViewModel::searchActiveChanged, this, &DashboardSearchController::searchActivityChanged);
        connect(screen, &FinanceDashboardViewModel::searchTextChanged, this, &DashboardSearchController::searchTextChanged);
        connect(screen, &FinanceDashboardViewModel::searchFocusedChanged, this, &DashboardSearchController::searchFocusedChanged);
    }
    emit searchActiveChanged();
    emit searchTextChanged();
    emit searchFocusedChanged();
}

void DashboardSearchController::searchActivityChanged()
{
    // "Cancelar", a collapsing section or a return to the root ended the search.
    if (!isSearchActive())
        ++m_generation;
    emit searchActiveChanged();
}

bool DashboardSearchController::isSearchActive() const
{
    return screen() && screen()->isSearchActive();
}

QString DashboardSearchController::searchText() const
{
    return screen() ? screen()->searchText() : QString();
}

void DashboardSearchController::setSearchText(const QString& text)
{
    if (screen())
        screen()->setSearchText(text);
}

bool DashboardSearchController::isSearchFocused() const
{
    return screen() && screen()->isSearchFocused();
}

void DashboardSearchController::setSearchFocused(bool focused)
{
    // The field holds the focus only while the capsule is shown.
    if (screen() && (!focused || screen()->isSearchActive()))
        screen()->setSearchFocused(focused);
}

void DashboardSearchController::startSearch()
{
    FinanceDashboardViewModel* s = screen();
    if (!s)
        return;
    if (s->showExpandedCards) {
        s->showExpandedCards = false;
        emit s->stateChanged();
    }
    s->setWhiteSectionExpanded(true);
    s->setSearchActive(true);

    // Suppose this start captures 4. Cancelling raises the number to 5, and the
    // searchActiveChanged that follows raises it to 6, so the delayed step finds 4 != 6 and leaves
    // the focus alone, even if a new search has begun.
    const quint64 generation = m_generation;
    QPointer<FinanceDashboardViewModel> target = s;
    m_scheduler(focusDelayMs, [this, target, generation] {
        // Only the search this tap started, and only while its field is still on screen.
        if (!target || target != screen() || generation != m_generation || !target->isSearchActive())
            return;
        target->setSearchFocused(true);
    });
}

void DashboardSearchController::clearSearch()
{
    if (screen())
        screen()->setSearchText(QString());
}

void DashboardSearchController::cancelSearch()
{
    FinanceDashboardViewModel* s = screen();
    if (!s)
        return;
    // Raised here too because setSearchActive signals nothing when the search is already inactive.
    ++m_generation;
    s->setSearchActive(false);
    s->setSearchText(QString());
    s->setSearchFocused(false);
}

#include "moc_DashboardSearchController.cpp"
