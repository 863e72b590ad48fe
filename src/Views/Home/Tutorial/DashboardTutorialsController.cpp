/*
 * Mirrors the tutorial state of the attached DashboardState into plain members that QML reads as
 * properties, and passes the overlays' answers back to that state. Changes travel one way: the
 * screen signals, refresh() takes all five values again, and assign() pairs each with its own
 * notify signal. The answer methods leave the mirrored members alone, so what an overlay shows
 * changes only through refresh(). Frames are not mirrored; framesChanged() just tells listeners
 * that applyFramesTo() has new ones to give.
 */
#include "Views/Home/Tutorial/DashboardTutorialsController.h"

#include "Views/Home/DashboardState.h"
#include "Views/Home/Tutorial/DashboardTutorialOverlayModel.h"

DashboardTutorialsController::DashboardTutorialsController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardTutorialsController::screenAttached(DashboardState* screen)
{
    if (screen) {
        connect(screen, &DashboardState::tutorialChanged, this, &DashboardTutorialsController::refresh);
        connect(screen, &DashboardState::showingFirstAlertDismissalTutorialChanged, this,
            &DashboardTutorialsController::refresh);
        connect(screen, &DashboardState::tutorialFramesChanged, this, &DashboardTutorialsController::framesChanged);
    }
    // Runs for a null screen too, which puts the flags back to false and the steps to 0.
    refresh();
}

void DashboardTutorialsController::refresh()
{
    const DashboardState* state = screen();
    using C = DashboardTutorialsController;
    assign(m_showingHome, state && state->showingHomeTutorial(), &C::showingHomeTutorialChanged);
    assign(m_homeStep, state ? state->homeTutorialStepInt() : 0, &C::homeTutorialStepChanged);
    assign(m_showingPending, state && state->showingPendingSectionTutorial(), &C::showingPendingSectionTutorialChanged);
    assign(m_pendingStep, state ? state->pendingSectionTutorialStepInt() : 0, &C::pendingSectionTutorialStepChanged);
    assign(m_showingAlertExplanation, state && state->showingFirstAlertDismissalTutorial(),
        &C::showingFirstAlertDismissalTutorialChanged);
}

void DashboardTutorialsController::homeStepChosen(int step)
{
    if (screen())
        screen()->homeTutorialStepChanged(step);
}

void DashboardTutorialsController::homeDismissed()
{
    if (screen())
        screen()->homeTutorialDismissed();
}

void DashboardTutorialsController::pendingSectionDismissed()
{
    if (screen())
        screen()->pendingSectionTutorialDismissed();
}

void DashboardTutorialsController::alertExplanationDismissed()
{
    if (!screen())
        return;
    screen()->setShowingFirstAlertDismissalTutorial(false);
}

void DashboardTutorialsController::applyFramesTo(DashboardTutorialOverlayModel* overlay) const
{
    if (!screen() || !overlay)
        return;
    // Raw values that stepFromRaw does not know are dropped, so the overlay receives only frames
    // keyed by a known step; with none left it still receives an empty set.
    DashboardTutorial::Frames frames;
    for (const auto& [raw, rect] : screen()->tutorialFramesByStep())
        if (const std::optional<DashboardTutorial::Step> step = DashboardTutorial::stepFromRaw(raw))
            frames.emplace(*step, rect);
    overlay->setFrames(frames);
}

void DashboardTutorialsController::requestFrames()
{
    if (screen())
        screen()->requestTutorialFrames();
}

#include "moc_DashboardTutorialsController.cpp"
