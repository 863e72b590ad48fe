/*
 * Runs the simulation sheet's model against a real dashboard view model, without QML, and compares
 * the card's summary before and after confirming. The sheet takes its month, cards and simulation
 * from the screen through setScreen and appear, where the sheet's own tests pass them to open. The
 * payment then travels from the slider through applyChanges into the screen's simulation, and from
 * there into computeActiveSummary.
 */
#include <QSignalSpy>

#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Simulation/PaymentSimulationSheetModel.h"
#include "Views/Simulation/SimulationServices.h"

namespace {

// The sheet opened from the home screen: its month, its cards with a payment day and its
// own simulation; confirming closes the sheet and the screen's figures take the payment.
class SimulationOnTheDashboard : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        simulationServices.mediumImpact = [] {};
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
        card->statementDay = 5;
        card->paymentDay = 25;
        // Has no payment day, so the sheet must leave it out: this is what makes the card count of
        // 1 below a real check.
        noPaymentDay = add(new FinanceAccount(QStringLiteral("Sin día"), AccountType::credit, 0));
        add(new FinanceTransaction(QStringLiteral("Tele"), 1000, at(2026, 6, 1), TransactionType::expense, nullptr, card));
        ASSERT_TRUE(context().save());
    }
    FinanceAccount* card = nullptr;
    FinanceAccount* noPaymentDay = nullptr;
    SimulationServices simulationServices;
};

TEST_F(SimulationOnTheDashboard, ConfirmingHandsThePaymentsToTheScreensFigures)
{
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    const int index = int(screen.sortedDashboardAccounts().indexOf(card));
    // indexOf gives -1 for an account that is not listed, and the index is used for both
    // summaries.
    ASSERT_GE(index, 0);
    const ActiveAccountSummary before = screen.computeActiveSummary(index);

    screen.presentation()->setShowSimulationSheet(true);
    PaymentSimulationSheetModel sheet;
    sheet.setServices(simulationServices);
    sheet.setScreen(&screen);
    sheet.appear();
    ASSERT_EQ(sheet.cardCount(), 1) << "only cards with a payment day";
    EXPECT_DOUBLE_EQ(sheet.getOriginalDebt(card), 1000);
    sheet.moveSlider(card->id.toString(QUuid::WithoutBraces), 0.3);
    // The spy must exist before applyChanges, or the close request would go uncounted.
    QSignalSpy closed(&sheet, &PaymentSimulationSheetModel::closeRequested);
    sheet.applyChanges();
    settle();

    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(screen.presentation()->showSimulationSheet());
    EXPECT_TRUE(screen.simulation().isSimulationActive());
    const ActiveAccountSummary after = screen.computeActiveSummary(index);
    // The slider at 0.3 of a 1000 debt plans 300, which shows as income and leaves 1000 - 300 =
    // 700 pending.
    EXPECT_DOUBLE_EQ(after.income, 300);
    EXPECT_DOUBLE_EQ(after.pendingPayment, 700);
    EXPECT_NE(after.pendingPayment, before.pendingPayment);
}

} // namespace
