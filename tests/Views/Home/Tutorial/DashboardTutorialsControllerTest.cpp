/*
 * Runs the tutorials controller against a dashboard screen from the fixture and checks both
 * directions: changes on the screen show up in the controller's state and signals, and the
 * overlays' answers given to the controller change the screen. The home tutorial goes first, then
 * the alert explanation, on the same pair of objects.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Tutorial/DashboardTutorialsController.h"

namespace {

using DashboardTutorialsControllerTest = FinanceDashboardFixture;

} // namespace

TEST_F(DashboardTutorialsControllerTest, OverlaysFollowTheScreenAndTheirAnswersReachIt)
{
    // The tab bar goes behind while a home tutorial shows and comes back when it ends.
    QList<bool> behind;
    // The callback holds a reference to the local list and dashboardServices outlives it, so it is
    // cleared again before the test ends.
    dashboardServices.setTabBarBehindTutorial = [&behind](bool value) { behind.append(value); };
    DashboardTutorialsController tutorials;
    auto& screen = showWith(tutorials);
    EXPECT_FALSE(tutorials.showingHomeTutorial());

    QSignalSpy shown(&tutorials, &DashboardTutorialsController::showingHomeTutorialChanged);
    QSignalSpy step(&tutorials, &DashboardTutorialsController::homeTutorialStepChanged);
    screen.restartHomeTutorial();
    EXPECT_TRUE(tutorials.showingHomeTutorial());
    EXPECT_EQ(tutorials.homeTutorialStep(), int(DashboardTutorialStep::chooseBasis));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(step.count(), 0) << "the step did not change";

    // The overlay's step change reaches the screen's rules (this step shows commitments).
    tutorials.homeStepChosen(int(DashboardTutorialStep::crystalBallProjections));
    settle();
    EXPECT_EQ(tutorials.homeTutorialStep(), int(DashboardTutorialStep::crystalBallProjections));
    EXPECT_EQ(screen.basis(), AccountingBasis::accrual);
    // Moving to another step does not announce the overlay as shown again.
    EXPECT_EQ(shown.count(), 1);

    tutorials.homeDismissed();
    EXPECT_FALSE(tutorials.showingHomeTutorial());
    EXPECT_FALSE(screen.showingHomeTutorial());
    // Exactly two calls: the step change in between must not add one.
    EXPECT_EQ(behind, (QList<bool> { true, false }));
    dashboardServices.setTabBarBehindTutorial = {};

    screen.setShowingFirstAlertDismissalTutorial(true);
    EXPECT_TRUE(tutorials.showingFirstAlertDismissalTutorial());
    tutorials.alertExplanationDismissed();
    EXPECT_FALSE(screen.showingFirstAlertDismissalTutorial());
    EXPECT_FALSE(tutorials.showingFirstAlertDismissalTutorial());
}
