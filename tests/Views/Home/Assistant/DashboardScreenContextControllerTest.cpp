#include <gtest/gtest.h>

#include "Views/Home/Assistant/DashboardScreenContextController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

using DashboardScreenContextControllerTest = FinanceDashboardFixture;

} // namespace

TEST_F(DashboardScreenContextControllerTest, TheAssistantReceivesTheScreenAfterARecomputeAndWhenTheTabComesBack)
{
    DashboardScreenContextController controller;
    auto& screen = showWith(controller);
    const auto context = assistantInput->reportedScreenContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->screenName, QStringLiteral("Inicio (Dashboard Financiero)"));
    EXPECT_EQ(context->visibleSummary, controller.text());
    EXPECT_TRUE(controller.text().contains(QStringLiteral("Dinero en mano")));

    // Another tab in front: the home screen does not describe itself; back in front, it does.
    screen.setTabActive(false);
    settle();
    assistantInput->updateScreenContext(QStringLiteral("Ajustes"), 4, QStringLiteral("x"));
    EXPECT_FALSE(controller.update());
    EXPECT_EQ(assistantInput->currentScreenContext().screenName, QStringLiteral("Ajustes"));
    screen.setTabActive(true);
    settle();
    EXPECT_EQ(assistantInput->currentScreenContext().screenName, QStringLiteral("Inicio (Dashboard Financiero)"));
}
