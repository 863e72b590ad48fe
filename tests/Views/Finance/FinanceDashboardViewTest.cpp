/*
 * Loads the dashboard QML over a view-model from the fixture and compares the headline with what
 * engineResult() gives for the same screen. The view-model is then told to start and dismiss the
 * home tutorial, and the overlay's active property has to follow it both ways.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "FinanceDashboardFixture.h"
#include "Managers/Currency.h"
#include "Managers/FinanceManager.h"
#include "Support/QmlTesting.h"

namespace {

class FinanceDashboardViewTest : public FinanceDashboardFixture {};

TEST_F(FinanceDashboardViewTest, LoadsAndShowsTheEngineHeadline)
{
    auto& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    settle();
    // The figures compared below exist only after this first computation, so the test stops here
    // without it.
    ASSERT_EQ(screen.dataVersion(), 1) << "the root's appearance computes the figures";

    const DashboardCalculationResult expected = engineResult(screen);
    // A zero headline could match a screen that had computed nothing, so the data must give
    // another amount.
    ASSERT_NE(expected.mainHeaderAmount, 0);

    auto* hero = result.object->findChild<QObject*>(QStringLiteral("heroAmount"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->property("amount").toString(), Currency::format(expected.mainHeaderAmount, screen.baseCurrencyCode()));
    EXPECT_DOUBLE_EQ(screen.mainHeaderAmount(), expected.mainHeaderAmount);
    auto* title = result.object->findChild<QObject*>(QStringLiteral("heroTitle"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->property("text").toString().isEmpty());

    // The home tutorial overlay follows the view-model.
    auto* overlay = result.object->findChild<QObject*>(QStringLiteral("homeTutorialOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->property("active").toBool());
    screen.startHomeTutorial();
    settle();
    EXPECT_TRUE(overlay->property("active").toBool());
    screen.homeTutorialDismissed();
    settle();
    EXPECT_FALSE(overlay->property("active").toBool());
}

} // namespace
