/*
 * Connects the search bar to the search values held by the attached screen: reads and writes pass
 * straight through, and the screen's change signals are forwarded as the controller's own.
 * Starting a search prepares the frame, activates search mode and schedules the focus for later. A
 * generation counter links the two moments, so a delayed focus step acts only if no cancel, end of
 * search or change of screen came in between.
 */
#include "Views/Home/Controls/DashboardSearchController.h"

#include <QPointer>
#include <QTimer>

#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/DashboardFrameState.h"

DashboardSearchController::DashboardSearchController(QObject* parent)
    : DashboardSection(parent)
{
    // The controller is the timer's context object, so Qt drops a pending step when the controller
    // is destroyed and the captured pointer is never used afterwards.
    m_scheduler = [this](int milliseconds, std::function<void()> step) {
        QTimer::singleShot(milliseconds, this, std::move(step));
    };
}

void DashboardSearchController::setScheduler(Scheduler scheduler)
{
    // A step captures the controller itself, so a replacement must not run it once the controller
    // is gone.
    m_scheduler = std::move(scheduler);
}

void DashboardSearchController::screenAttached(DashboardState* screen)
{
    // Voids a focus request still waiting from the screen attached before.
    ++m_generation;
    if (screen) {
        DashboardSearchState* search = screen->search();
        connect(search, &DashboardSearchState::searchActiveChanged, this, &DashboardSearchController::searchActivityChanged);
        connect(search, &DashboardSearchState::searchTextChanged, this, &DashboardSearchController::searchTextChanged);
        connect(search, &DashboardSearchState::searchFocusedChanged, this, &DashboardSearchController::searchFocusedChanged);
    }
    // Emitted with no screen too: the getters then give false and an empty text, and bindings must
    // reread them.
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
    return screen() && screen()->search()->isSearchActive();
}

QString DashboardSearchController::searchText() const
{
    return screen() ? screen()->search()->searchText() : QString();
}

void DashboardSearchController::setSearchText(const QString& text)
{
    if (screen())
        screen()->search()->setSearchText(text);
}

bool DashboardSearchController::isSearchFocused() const
{
    return screen() && screen()->search()->isSearchFocused();
}

void DashboardSearchController::setSearchFocused(bool focused)
{
    // The field holds the focus only while the capsule is shown.
    if (screen() && (!focused || screen()->search()->isSearchActive()))
        screen()->search()->setSearchFocused(focused);
}

void DashboardSearchController::startSearch()
{
    DashboardState* s = screen();
    if (!s)
        return;
    s->frame()->setShowExpandedCards(false);
    // The panel is expanded before search mode starts, because collapsing it ends the search.
    s->frame()->setWhiteSectionExpanded(true);
    s->search()->setSearchActive(true);

    // The captured value is compared later: captured at 4, a cancel makes the counter 5 and the
    // step returns without focusing.
    const quint64 generation = m_generation;
    QPointer<DashboardState> target = s;
    m_scheduler(focusDelayMs, [this, target, generation] {
        // Only the search this tap started, and only while its field is still on screen.
        if (!target || target != screen() || generation != m_generation || !target->search()->isSearchActive())
            return;
        target->search()->setSearchFocused(true);
    });
}

void DashboardSearchController::clearSearch()
{
    if (screen())
        screen()->search()->setSearchText(QString());
}

void DashboardSearchController::cancelSearch()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // Only equality with a captured value matters, so a second increment from the activity signal
    // does no harm.
    ++m_generation;
    s->search()->setSearchActive(false);
    s->search()->setSearchText(QString());
    s->search()->setSearchFocused(false);
}

#include "moc_DashboardSearchController.cpp"
