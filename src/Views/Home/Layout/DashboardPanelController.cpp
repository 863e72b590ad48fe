/*
 * Turns the panel's scroll offsets, presses and drags into changes of the screen's shared frame
 * state, and mirrors that state back into the panel's own properties. Handlers write to the frame
 * or step the month; the screen's change signals then lead to refresh, which updates the
 * properties, and to queueReactions, which puts off runReactions to the event loop. There a new
 * snapshot is compared with the last one to decide whether the list returns to its top and the
 * assistant's context is updated. Scrolling, drag ends and reactions share the last offset in
 * m_metrics, so the order in which it is written matters.
 */
#include "Views/Home/Layout/DashboardPanelController.h"

#include <cmath>

#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Styling/AssistantInputState.h"

// A drag down collapses only while the list is within 10 of its top; further down the same
// movement belongs to scrolling. Expanded with dy 40, an offset of 8 collapses and an offset of 12
// does nothing.
DashboardPanelController::PanelDrag DashboardPanelController::panelDragOutcome(bool expanded, double dy, double lastScrollY)
{
    if (!expanded && dy < -20)
        return PanelDrag::expand;
    if (expanded && dy > 30 && lastScrollY <= 10)
        return PanelDrag::collapse;
    return PanelDrag::nothing;
}

bool DashboardPanelController::marksHorizontal(double dx, double dy)
{
    // The movement must be at least two and a half times as wide as it is high: 30 by 10 counts
    // (25 < 30), 30 by 12 does not (30 < 30 fails).
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    return ax > 25 && ay * 2.5 < ax && ay < 35;
}

DashboardPanelController::MonthSwipe DashboardPanelController::monthSwipeOutcome(double dx, double dy, double px)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    // Wider than the 25 that marksHorizontal asks for, so a drag of 30 can raise the flag and
    // still be rejected here. The negated form also rejects values that are not numbers.
    if (!(ax > 40 && ay * 2.5 < ax && ay < 40))
        return MonthSwipe::rejected;
    // The forward test comes first: a short drag right thrown to the left steps forward.
    if (dx < -35 || px < -60)
        return MonthSwipe::nextMonth;
    // Here dx is above 40, as every accepted drag to the left has already returned. A drag of 50
    // with a predicted end of 20 steps back; with a predicted end of -70 it has stepped forward
    // above.
    return MonthSwipe::previousMonth;
}

DashboardPanelController::DashboardPanelController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardPanelController::screenAttached(DashboardState* screen)
{
    // Offsets and a swipe from an earlier attachment would distort the first delta and the first
    // drag end on this screen.
    m_metrics = {};
    m_swipeRunning = false;
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::stateChanged, &DashboardState::preferencesChanged })
            connect(screen, changed, this, &DashboardPanelController::refresh);
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::stateChanged, &DashboardState::carouselChanged,
                 &DashboardState::periodChanged, &DashboardState::preferencesChanged })
            connect(screen, changed, this, &DashboardPanelController::queueReactions);
    }
    // The values at first display: only later changes react.
    m_observed = observe();
    // A run still queued from before finds the snapshot just taken and has nothing to react to
    // unless something changes meanwhile.
    m_reactionsQueued = false;
    refresh();
}

void DashboardPanelController::refresh()
{
    const DashboardState* s = screen();
    const bool expanded = s && s->frame()->isWhiteSectionExpanded();
    const bool dropdown = s && s->frame()->showingAccountPickerDropdown();
    assign(m_expanded, expanded, &DashboardPanelController::isExpandedChanged);
    assign(m_topMargin, s ? s->frame()->dynamicStickyHeaderMargin() : 0.0, &DashboardPanelController::listTopMarginChanged);
    // Without a screen `expanded` is false, so the null pointer is not reached.
    assign(m_swipeEnabled, expanded && !dropdown && s->isAccrual(), &DashboardPanelController::monthSwipeEnabledChanged);
}

DashboardPanelController::Observed DashboardPanelController::observe() const
{
    const DashboardState* s = screen();
    if (!s)
        return {};
    // The rounded card is compared, not the raw position: moving from 1.2 to 1.4 stays on card 1
    // and causes no reaction.
    return { s->frame()->isWhiteSectionExpanded(), DashboardLayoutController::cardIndex(s->carouselProgress()), s->selectedMonth(),
        s->basis() };
}

// Reactions run after the change that caused them has finished (a pull that collapses the
// panel records its offset first; both ends of one drag decide on the same state).
void DashboardPanelController::queueReactions()
{
    // Several signals before the queued call share one run, which sees their combined result.
    if (m_reactionsQueued)
        return;
    m_reactionsQueued = true;
    QMetaObject::invokeMethod(this, &DashboardPanelController::runReactions, Qt::QueuedConnection);
}

void DashboardPanelController::runReactions()
{
    // Lowered before the work, so that changes made by the reactions below can queue another run.
    m_reactionsQueued = false;
    if (!screen())
        return;
    const Observed now = observe();
    const Observed old = m_observed;
    // Stored before reacting, so a further run does not answer the same difference twice.
    m_observed = now;
    bool reacted = false;
    if (now.expanded != old.expanded) {
        // Expanding leaves the list where it is; only the assistant's context is updated for it.
        if (!now.expanded) {
            m_metrics.lastScrollY = 0;
            emit scrollToTopRequested();
        }
        reacted = true;
    }
    if (now.cardIndex != old.cardIndex) {
        // A list at 15 or less stays put when the card changes, whereas a change of month returns
        // it from any offset.
        if (m_metrics.lastScrollY > 15) {
            m_metrics.lastScrollY = 0;
            setScrollingDown(false);
            emit scrollToTopRequested();
        }
        reacted = true;
    }
    if (now.month != old.month) {
        m_metrics.lastScrollY = 0;
        setScrollingDown(false);
        emit scrollToTopRequested();
        reacted = true;
    }
    if (now.basis != old.basis)
        reacted = true;
    // Handlers of the signals emitted above may have run in between, so the screen is looked up
    // again.
    if (reacted && screen())
        DashboardScreenContext::updateDashboardScreenContext(screen()->assistantInput(), *screen());
}

void DashboardPanelController::setScrollingDown(bool down)
{
    DashboardState* s = screen();
    if (!s || s->frame()->isScrollingDown() == down)
        return;
    // The margin follows the direction; offsets the list reports while it re-lays out are
    // recorded but switch nothing (they would switch it back and forth).
    const QScopedValueRollback relayout(m_relayingOut, true);
    // Reports that arrive during this call find m_relayingOut raised; the rollback restores it on
    // return.
    s->frame()->setScrollingDown(down);
}

void DashboardPanelController::releaseSearchFocus()
{
    DashboardState* s = screen();
    if (!s || !s->search()->isSearchFocused())
        return;
    s->search()->setSearchFocused(false);
    // The input method exists only with a QGuiApplication; under a plain QCoreApplication this
    // step is skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->hide();
    emit keyboardDismissRequested();
}

void DashboardPanelController::handleWhiteSectionScroll(double newOffset, bool isTracking)
{
    DashboardState* s = screen();
    if (!s || s->frame()->showingAccountPickerDropdown())
        return;
    // Comes before the expanded check, so scrolling a collapsed panel also ends the search.
    // Movements of 2 or less do not.
    if (s->search()->isSearchFocused() && std::fabs(newOffset - m_metrics.lastScrollY) > 2)
        releaseSearchFocus();
    if (!s->frame()->isWhiteSectionExpanded())
        return;
    if (m_relayingOut) {
        // Still recorded, so the next delta starts from the offset after the new layout instead of
        // showing a jump.
        m_metrics.lastScrollY = newOffset;
        return;
    }

    // The delta is per report, not summed over the drag. From 12 to 20 under the finger gives 8
    // and switches to scrolling down; from 0 to 8 gives 8 too, but the offset is not yet past 10.
    const double delta = newOffset - m_metrics.lastScrollY;
    if (isTracking && delta > 6 && !s->frame()->isScrollingDown() && newOffset > 10)
        handleDirectionChange(true);
    else if (isTracking && delta < -6 && s->frame()->isScrollingDown())
        handleDirectionChange(false);

    // Reads the direction again, as the calls above may have just changed it. Going from -3 to -8
    // is a delta of only -5, so this branch reveals the header instead.
    if (s->frame()->isScrollingDown()) {
        // The header shows again; the assistant bar stays compact.
        if (newOffset < -6 && isTracking) {
            m_metrics.stickyRevealScrollY = newOffset;
            setScrollingDown(false);
        }
    } else if (isTracking) {
        // The pull counts from where the header was revealed, so one movement does not reveal and
        // collapse at once. After a reveal at -8 the panel collapses below -46; with no reveal,
        // below -32.
        const double pull = std::fabs(newOffset - m_metrics.stickyRevealScrollY);
        const double threshold = m_metrics.stickyRevealScrollY < 0 ? 38 : 32;
        if (newOffset < -32 && pull > threshold)
            s->frame()->setWhiteSectionExpanded(false);
    }
    // Lifting the finger or coming back to the top ends the pull, and the next one is measured
    // from 0.
    if (!isTracking || newOffset >= 0)
        m_metrics.stickyRevealScrollY = 0;
    m_metrics.lastScrollY = newOffset;
}

void DashboardPanelController::handleDirectionChange(bool scrollingDown)
{
    DashboardState* s = screen();
    if (!s || !s->frame()->isWhiteSectionExpanded() || m_relayingOut)
        return;
    setScrollingDown(scrollingDown);
    s->assistantInput().setForceInline(scrollingDown);
}

void DashboardPanelController::grabberTapped()
{
    if (screen())
        screen()->frame()->setWhiteSectionExpanded(true);
}

void DashboardPanelController::grabberDragEnded(double dy)
{
    if (screen() && grabberDragExpands(dy))
        screen()->frame()->setWhiteSectionExpanded(true);
}

void DashboardPanelController::panelPressed()
{
    DashboardState* s = screen();
    // A press starts a new drag: nothing of the panel is running any more.
    m_swipeRunning = false;
    if (s)
        s->frame()->setDraggingHorizontally(false);
}

void DashboardPanelController::panelDragChanged()
{
    releaseSearchFocus();
}

void DashboardPanelController::panelDragEnded(double dy)
{
    DashboardState* s = screen();
    if (!s)
        return;
    switch (panelDragOutcome(s->frame()->isWhiteSectionExpanded(), dy, m_metrics.lastScrollY)) {
    case PanelDrag::expand:
        s->frame()->setWhiteSectionExpanded(true);
        break;
    case PanelDrag::collapse:
        s->frame()->setWhiteSectionExpanded(false);
        break;
    case PanelDrag::nothing:
        break;
    }
}

void DashboardPanelController::monthSwipeChanged(double dx, double dy)
{
    DashboardState* s = screen();
    if (!s || !m_swipeEnabled)
        return;
    // Set before the drag looks horizontal, so that its end or cancellation is handled in either
    // case.
    m_swipeRunning = true;
    if (s->isAccrual() && marksHorizontal(dx, dy))
        s->frame()->setDraggingHorizontally(true);
}

void DashboardPanelController::monthSwipeEnded(double dx, double dy, double px)
{
    DashboardState* s = screen();
    // A swipe that began while the gesture existed ends even if the same drag collapsed the panel.
    if (!s || !(m_swipeRunning || m_swipeEnabled))
        return;
    m_swipeRunning = false;
    const MonthSwipe outcome = monthSwipeOutcome(dx, dy, px);
    if (outcome != MonthSwipe::rejected) {
        s->frame()->setLastHorizontalDragTime(Date::now());
        if (outcome == MonthSwipe::nextMonth)
            s->goToNextMonth();
        else
            s->goToPreviousMonth();
    }
    // Rejected swipes come here too, since the flag may have been raised while they ran.
    lowerDragFlagLater();
}

void DashboardPanelController::monthSwipeCancelled()
{
    // A cancellation with no swipe running, such as one following an end, starts no further timer.
    if (!screen() || !m_swipeRunning)
        return;
    m_swipeRunning = false;
    lowerDragFlagLater();
}

void DashboardPanelController::lowerDragFlagLater()
{
    // Each end lowers the flag after its own hold; an earlier one is not cancelled.
    QPointer<DashboardState> target = screen();
    // Callers have checked that a screen exists. It may be gone when the hold is over, hence the
    // guarded pointer, and the timer is dropped if this controller is destroyed. A scale of 0
    // still lowers the flag from the event loop, not within this call.
    QTimer::singleShot(int(std::lround(dragFlagHoldMs * target->delayScale())), this, [target] {
        if (target)
            target->frame()->setDraggingHorizontally(false);
    });
}

#include "moc_DashboardPanelController.cpp"
