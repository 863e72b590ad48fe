/*
 * Runs the coach marks of the home screen: starting, stepping and closing the tour, and launching
 * the pending-section tip when its conditions hold. Both showing flags change through setters that
 * ignore an equal value, then place the tab bar, emit tutorialChanged and schedule an observer
 * check. The tour switches the accounting basis to suit its steps, so the basis in use is stored
 * before the first switch and put back on dismissal. New frames and the end of the tour both lead
 * to the check that may launch the tip.
 */
#include "Views/Home/FinanceDashboardViewModel.h"

#include <QTimer>

#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Summary/VariableIncomePillController.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"

// The home screen's coach marks: the home tour, the pending-section tip and the first dismissed alert.

namespace {

// Either tutorial covers the whole window, tab bar included.
void placeTabBarBehindTutorial(const DashboardServices& services, bool behind)
{
    // The callback is optional; when it is not set, the tab bar is left alone.
    if (const auto& place = services.setTabBarBehindTutorial)
        place(behind);
}

} // namespace

void FinanceDashboardViewModel::setHomeTutorialShowing(bool showing)
{
    if (m_showingHomeTutorial == showing)
        return;
    // The flag is written first, so the tab bar placement and the slots on tutorialChanged already
    // see the new value.
    m_showingHomeTutorial = showing;
    placeTabBarBehindTutorial(services(), tabBarBehindTutorial());
    emit tutorialChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setPendingSectionTutorialShowing(bool showing)
{
    if (m_showingPendingSectionTutorial == showing)
        return;
    m_showingPendingSectionTutorial = showing;
    placeTabBarBehindTutorial(services(), tabBarBehindTutorial());
    emit tutorialChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setTutorialFrames(const DashboardTutorial::Frames& frames)
{
    // Equal frames stop here, so a repeated report neither emits signals nor checks the tip again.
    if (frames == m_tutorialFrames)
        return;
    m_tutorialFrames = frames;
    emit tutorialFramesChanged();
    emit tutorialChanged();
    checkTriggerPendingSectionTutorial();
}

void FinanceDashboardViewModel::reportTutorialFrame(int step, const QRectF& rect)
{
    const std::optional<Step> value = DashboardTutorial::stepFromRaw(step);
    if (!value)
        return;
    // The merge works on a copy because setTutorialFrames compares against m_tutorialFrames.
    // Merging in place would make both sides equal and suppress the signals.
    DashboardTutorial::Frames frames = m_tutorialFrames;
    DashboardTutorial::mergeFrames(frames, { { *value, rect } });
    setTutorialFrames(frames);
}

std::map<int, QRectF> FinanceDashboardViewModel::tutorialFramesByStep() const
{
    std::map<int, QRectF> frames;
    for (const auto& [step, rect] : m_tutorialFrames)
        frames.emplace(int(step), rect);
    return frames;
}

void FinanceDashboardViewModel::showBasisForTutorial(AccountingBasis wanted)
{
    if (basis() == wanted)
        return;
    setBasis(wanted);
    handleBasisTransition(wanted);
}

void FinanceDashboardViewModel::startHomeTutorial()
{
    setHasSeenHomeTutorial(true);
    // Stored only when the tour is not already showing, and before the switch to cash; otherwise
    // the tour's own basis would be remembered. From accrual, for example, accrual is stored, the
    // tour opens in cash, and dismissal returns to accrual.
    if (!m_showingHomeTutorial)
        m_basisBeforeHomeTutorial = basis();
    showBasisForTutorial(AccountingBasis::cash);
    m_homeTutorialStep = Step::chooseBasis;
    setHomeTutorialShowing(true);
    emit tutorialChanged();
}

void FinanceDashboardViewModel::offerFirstHomeTutorial()
{
    if (hasSeenHomeTutorial() || !m_isTabActive || m_firstHomeTutorialQueued)
        return;
    // The flag keeps repeated offers from queuing several timers. It is cleared when the timer
    // fires, so an offer that lapsed because the tab was left can be made again.
    m_firstHomeTutorialQueued = true;
    schedule(1000, [this] {
        m_firstHomeTutorialQueued = false;
        if (m_isTabActive && !hasSeenHomeTutorial())
            startHomeTutorial();
    });
}

void FinanceDashboardViewModel::restartHomeTutorial()
{
    if (!m_showingHomeTutorial)
        m_basisBeforeHomeTutorial = basis();
    showBasisForTutorial(AccountingBasis::cash);
    m_frame->setWhiteSectionExpanded(false);
    m_frame->setShowExpandedCards(false);
    m_homeTutorialStep = Step::chooseBasis;
    setHomeTutorialShowing(true);
    // When the tour is already showing, the setter above returns early without a signal, so this
    // one announces the return to the first step.
    emit tutorialChanged();
}

void FinanceDashboardViewModel::switchBasisForStep(Step step)
{
    // Steps not named here keep whatever basis is showing.
    if (step == Step::crystalBallProjections)
        showBasisForTutorial(AccountingBasis::accrual);
    else if (step == Step::chooseBasis || step == Step::liquidityVsDebts || step == Step::smartAccounts)
        showBasisForTutorial(AccountingBasis::cash);
}

void FinanceDashboardViewModel::homeTutorialStepChanged(int raw)
{
    const std::optional<Step> step = DashboardTutorial::stepFromRaw(raw);
    if (!step)
        return;
    m_homeTutorialStep = *step;
    emit tutorialChanged();
    switchBasisForStep(*step);
    if (*step == Step::crystalBallProjections) {
        m_variableIncomePill->showIncludedForTutorial();
    }
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::homeTutorialDismissed()
{
    // Without this guard, a dismissal with no tour running would impose a basis stored by an
    // earlier tour, or never stored at all.
    if (!m_showingHomeTutorial)
        return;
    setHomeTutorialShowing(false);
    // The tour leaves the home as the person had it.
    showBasisForTutorial(m_basisBeforeHomeTutorial);
    checkTriggerPendingSectionTutorial();
}

void FinanceDashboardViewModel::pendingSectionTutorialDismissed()
{
    setHasSeenPendingSectionTutorial(true);
    setPendingSectionTutorialShowing(false);
}

void FinanceDashboardViewModel::checkTriggerPendingSectionTutorial()
{
    if (!DashboardDerived::shouldTriggerPendingSectionTutorial(derivedInput()))
        return;
    schedule(DashboardDerived::pendingSectionTutorialDelayMs, [this] {
        // Conditions are read afresh after the delay, since the state may have changed meanwhile;
        // this second test also takes the frames reported so far.
        if (!DashboardTutorial::pendingSectionStarts(derivedInput(), m_tutorialFrames))
            return;
        // The section is expanded before the tip is shown on it.
        setPendingSectionExpanded(true);
        m_pendingSectionTutorialStep = Step::keepMonthUpdated;
        setPendingSectionTutorialShowing(true);
        emit stateChanged();
    });
}
