#include <gtest/gtest.h>

#include <functional>

#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Movements/DashboardScreenContext.h"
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

// Each description is written when read: one read after an edit, and one read after edits it
// was never read between, is the one a screen showing those records writes.
TEST_F(DashboardScreenContextControllerTest, TheDescriptionReadAfterAnEditIsTheFreshOne)
{
    DashboardScreenContextController controller;
    auto& screen = showWith(controller);
    const auto written = [&] {
        DashboardDerivedInput in = screen.derivedInput();
        in.currentCardDebts = screen.alerts().cardFigures().debts;
        return DashboardScreenContext::dashboardScreenContextText(in).value_or(QStringLiteral("<held back>"));
    };
    const auto reported = [&] { return assistantInput->reportedScreenContext().value_or(AppScreenContext {}).visibleSummary; };
    const QString first = reported();
    EXPECT_TRUE(first.contains(QStringLiteral(": Comida (Comida) -> -$80.00\n"))) << first.toStdString();

    struct Edit {
        const char* name;
        std::function<void()> apply;
        QString shows;
        QString gone;
    };
    const Edit edits[] = {
        { "an amount", [&] { lunch->totalAmount = 95; }, QStringLiteral(": Comida (Comida) -> -$95.00\n"), QStringLiteral("-$80.00") },
        { "a title", [&] { lunch->title = QStringLiteral("Almuerzo"); }, QStringLiteral(": Almuerzo (Comida) -> -$95.00\n"),
            QStringLiteral(": Comida (Comida)") },
        { "a new movement", [&] { add(new FinanceTransaction(QStringLiteral("Taxi"), 42, at(2026, 6, 12), TransactionType::expense, food, cash)); },
            QStringLiteral(": Taxi (Comida) -> -$42.00\n"), QString() },
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        e.apply();
        saveAndSettle();
        const QString text = reported();
        EXPECT_TRUE(text.contains(e.shows)) << text.toStdString();
        if (!e.gone.isEmpty()) {
            EXPECT_FALSE(text.contains(e.gone)) << text.toStdString();
        }
        EXPECT_EQ(text, written());
        EXPECT_EQ(controller.text(), text);
    }

    // Three edits with no read between them: the one read is the last one's.
    lunch->totalAmount = 110;
    saveAndSettle();
    lunch->totalAmount = 120;
    saveAndSettle();
    lunch->title = QStringLiteral("Cena");
    saveAndSettle();
    const QString last = reported();
    EXPECT_TRUE(last.contains(QStringLiteral(": Cena (Comida) -> -$120.00\n"))) << last.toStdString();
    EXPECT_EQ(last, written());
    EXPECT_EQ(controller.text(), last);

    // One unread when the screen goes is written as it goes.
    lunch->totalAmount = 130;
    saveAndSettle();
    const QString beforeGoing = written();
    vm.reset();
    EXPECT_TRUE(reported().contains(QStringLiteral(": Cena (Comida) -> -$130.00\n"))) << reported().toStdString();
    EXPECT_EQ(reported(), beforeGoing);
    EXPECT_EQ(controller.text(), beforeGoing);
}

// A home screen that goes before its description was read leaves the description of what it
// showed, the card payment the engine made for its figures among it.
TEST_F(DashboardScreenContextControllerTest, AScreenThatGoesLeavesTheDescriptionOfWhatItShowed)
{
    auto* card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
    card->statementDay = 5;
    card->paymentDay = 25;
    add(new FinanceTransaction(QStringLiteral("Zapatos"), 640, at(2026, 5, 20), TransactionType::expense, nullptr, card));
    saveSetup();
    DashboardScreenContextController controller;
    auto& screen = showWith(controller);
    const DashboardDerivedInput in = screen.derivedInput();
    ASSERT_FALSE(in.ownedTransactions.isEmpty());
    const QString made = in.ownedTransactions.first()->title;
    controller.setScreen(nullptr);
    vm.reset();
    const QString text = assistantInput->currentScreenContext().visibleSummary;
    EXPECT_TRUE(text.contains(made)) << made.toStdString() << "\n" << text.toStdString();
}
