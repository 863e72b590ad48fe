/*
 * Compares the summary of the active carousel account with the engine's own summary, and checks
 * when simulated card payments replace its figures. The fixture records one debit account and one
 * card, derives their virtual transactions, and hands both to computeActiveSummary together with a
 * simulation and cached card data. Tests vary only the simulation, the cached data and the index.
 */
#include "Views/Movements/DashboardDerivedFixture.h"

#include "Engine/SimulationEnvironment.h"
#include "Views/Home/Summary/DashboardActiveSummary.h"

namespace {

class DashboardActiveSummaryTest : public DashboardDerivedFixture {
protected:
    // A debit account with a June income, and a card with a confirmed June purchase.
    void SetUp() override
    {
        debit = account(QStringLiteral("Nómina"), AccountType::debit, 5000);
        creditCard = card(QStringLiteral("Oro"), 20000);
        movement(QStringLiteral("Sueldo"), 1200, at(2026, 6, 3, 10), TransactionType::income, debit);
        movement(QStringLiteral("Súper"), 450, at(2026, 6, 4, 10), TransactionType::expense, creditCard);
        save();
        DashboardDerivedInput in = input();
        in.basis = AccountingBasis::accrual;
        recompute(in);
        // Without entries the engine and the summary could agree on zeros and prove nothing.
        ASSERT_FALSE(in.virtualTransactions.isEmpty());
        // The order fixes the indexes used below: 0 is the debit account and 1 is the card.
        summaryInput.accounts = { debit, creditCard };
        summaryInput.virtualTransactions = in.virtualTransactions;
        summaryInput.selectedMonth = at(2026, 6, 1);
    }
    ActiveAccountSummary run(int index) const
    {
        return computeActiveSummary(DashboardDerivedFixture::engine, simulation, summaryInput, index);
    }
    // The reference value: the engine's summary over the same entries, with no simulation or
    // cached data involved.
    ActiveAccountSummary engine(FinanceAccount* a) const
    {
        return DashboardDerivedFixture::engine.summaries().computeActiveAccountSummary(a, summaryInput.virtualTransactions, true);
    }
    // Inserting under the same id replaces the card's earlier figures.
    void setCard(double cutoffDebt, double totalDebt, bool simulated = false)
    {
        CardFinancialData data;
        data.cutoffDebt = cutoffDebt;
        data.totalDebt = totalDebt;
        data.isSimulated = simulated;
        summaryInput.cachedCardData.insert(creditCard->id, data);
    }

    FinanceAccount* debit = nullptr;
    FinanceAccount* creditCard = nullptr;
    SimulationEnvironment simulation;
    ActiveSummaryInput summaryInput;
};

// In these cases the three expense figures share one value, the debt, and the two pending figures
// share another.
void expectSummary(const ActiveAccountSummary& s, double income, double debt, double pending)
{
    EXPECT_DOUBLE_EQ(s.income, income);
    EXPECT_DOUBLE_EQ(s.expense, debt);
    EXPECT_DOUBLE_EQ(s.confirmedExpense, debt);
    EXPECT_DOUBLE_EQ(s.totalProjectedExpense, debt);
    EXPECT_DOUBLE_EQ(s.pendingExpense, pending);
    EXPECT_DOUBLE_EQ(s.pendingPayment, pending);
}

// Compares exactly, without a tolerance, so the summary must be the engine's result unchanged.
bool operator==(const ActiveAccountSummary& a, const ActiveAccountSummary& b)
{
    return a.income == b.income && a.expense == b.expense && a.confirmedExpense == b.confirmedExpense
        && a.pendingExpense == b.pendingExpense && a.totalProjectedExpense == b.totalProjectedExpense
        && a.pendingPayment == b.pendingPayment;
}

TEST_F(DashboardActiveSummaryTest, OutsideTheCarouselEveryFigureIsZero)
{
    // One index before the start, one equal to the number of accounts, and one far past it.
    for (int index : { -1, 2, 40 })
        expectSummary(run(index), 0, 0, 0);
}

TEST_F(DashboardActiveSummaryTest, NonCardAccountsGetTheEngineSummaryWhateverIsSimulated)
{
    // The payment belongs to the card, so the debit account at index 0 must not notice it.
    simulation.setPayment(creditCard->id, 2026, 6, SimulatedAmount(300));
    const ActiveAccountSummary s = run(0);
    EXPECT_TRUE(s == engine(debit));
    EXPECT_DOUBLE_EQ(s.income, 1200);
}

TEST_F(DashboardActiveSummaryTest, CardWithoutSimulationKeepsTheEngineSummaryEvenWhenItsStatementDiffers)
{
    setCard(1000, 1500);
    const ActiveAccountSummary s = run(1);
    EXPECT_TRUE(s == engine(creditCard));
    EXPECT_DOUBLE_EQ(s.confirmedExpense, 450);
}

TEST_F(DashboardActiveSummaryTest, SimulatedPaymentsReplaceTheCardFigures)
{
    struct Case {
        const char* name;
        double cutoffDebt, totalDebt;
        bool hasCardData;
        double payment, debt, pending;
    };
    // The payment becomes the income. The debt is the statement's, else the total, else the
    // confirmed expense of 450, and what is pending is debt minus payment, never below zero. So
    // 1000 with 300 paid leaves 700, 1200 paid leaves 0, and a statement of 0.0005 gives way to
    // 800, leaving 500.
    const Case cases[] = {
        { "payment against the statement", 1000, 1500, true, 300, 1000, 700 },
        { "payment above the debt", 1000, 1500, true, 1200, 1000, 0 },
        { "statement below the threshold uses the total", 0.0005, 800, true, 300, 800, 500 },
        { "no cached debt falls back to the confirmed expense", 0.0005, 0, true, 100, 450, 350 },
        { "no card data at all", 0, 0, false, 100, 450, 350 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cached data and simulation are both emptied, so no case inherits the figures of the one
        // before.
        summaryInput.cachedCardData.clear();
        if (c.hasCardData)
            setCard(c.cutoffDebt, c.totalDebt);
        simulation.reset();
        simulation.setPayment(creditCard->id, 2026, 6, SimulatedAmount(c.payment));
        expectSummary(run(1), c.payment, c.debt, c.pending);
    }
}

TEST_F(DashboardActiveSummaryTest, APaymentSimulatedTheMonthBeforeKeepsTheEngineIncome)
{
    setCard(1000, 1500);
    // May is the month before the selected June. The card counts as simulated and takes the
    // statement's 1000 as its debt, but the 300 is not its June income.
    simulation.setPayment(creditCard->id, 2026, 5, SimulatedAmount(300));
    const ActiveAccountSummary s = run(1);
    const double engineIncome = engine(creditCard).income;
    expectSummary(s, engineIncome, 1000, std::max(0.0, 1000 - engineIncome));
}

TEST_F(DashboardActiveSummaryTest, ACachedSimulatedFlagAloneCountsAsSimulated)
{
    // No payment is simulated here; the flag alone switches the debt to the statement's 900.
    setCard(900, 1500, true);
    const double engineIncome = engine(creditCard).income;
    expectSummary(run(1), engineIncome, 900, std::max(0.0, 900 - engineIncome));
}

} // namespace
