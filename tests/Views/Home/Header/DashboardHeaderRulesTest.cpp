/*
 * Checks the header's rules as plain functions: carousel position to account, pending list,
 * breakdown, opacity and widths, simulated months and the summary card. SetUp creates four
 * accounts, entry and estimate wrap movements and variable items as list entries, and the list
 * tests fill an input struct and compare the resulting titles, so membership and order are checked
 * together. Days and hours are chosen around the fixture's noon of 15 June, since several rules
 * turn on whether an entry falls today or later. Rules without records use plain TEST cases.
 */
#include <cmath>
#include <limits>

#include "Engine/SimulationEnvironment.h"
#include "Models/Budget.h"
#include "Views/Movements/DashboardDerivedFixture.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardHeaderRules.h"

using namespace DashboardHeaderRules;

// Now is 15 June 2026, 12:00 in Mexico City.
class DashboardHeaderRulesTest : public DashboardDerivedFixture {
protected:
    void SetUp() override
    {
        // Two debit accounts allow a transfer that stays between the user's own money and a
        // movement that belongs to another account. The loan shows which rules are for credit
        // cards alone.
        debit = account(QStringLiteral("Débito"), AccountType::debit);
        other = account(QStringLiteral("Otra"), AccountType::debit);
        oro = card(QStringLiteral("Oro"), 10000);
        loan = account(QStringLiteral("Crédito auto"), AccountType::loan);
        save();
    }
    // An entry of a new movement; the title names it.
    VirtualTransaction entry(const QString& title, Date date, TransactionType type, FinanceAccount* from,
        FinanceAccount* to = nullptr, bool pending = false)
    {
        // The amount is 100 throughout, so the order of entries cannot come from it.
        auto* m = movement(title, 100, date, type, from, to);
        // The pending flag goes to the entry and not to the movement, so a test can mark one as
        // waiting without touching the record.
        return VirtualTransaction(m, date, std::nullopt, pending);
    }
    // Wraps the given item, or a new one made from title, amount and type. Passing an item matters
    // when its category decides the outcome, as in the breakdown test. Estimates are dated 30
    // June, later than the other entries here.
    VirtualTransaction estimate(const QString& title, double amount, TransactionType type, VariableRecurringExpense* item = nullptr)
    {
        VirtualTransaction v(item ? item : variable(title, amount, type), amount, at(2026, 6, 30));
        v.title = title;
        v.type = type;
        return v;
    }

    FinanceAccount* debit = nullptr;
    FinanceAccount* other = nullptr;
    FinanceAccount* oro = nullptr;
    FinanceAccount* loan = nullptr;
};

// The nearest position wins and halves move away from zero, so 2.5 gives 3 and -0.5 gives -1. NaN
// and infinity need a rule of their own, because converting them to int is undefined in C++; they
// count as no account, -1.
TEST(DashboardHeaderRules, ActiveIndexRoundsHalvesAwayFromZeroWithoutClamping)
{
    const std::pair<double, int> cases[] = {
        { -1, -1 }, { 0.5, 1 }, { -0.5, -1 }, { 1.49, 1 }, { -0.4, 0 }, { 2.5, 3 }, { 7, 7 },
        { std::numeric_limits<double>::quiet_NaN(), -1 }, { std::numeric_limits<double>::infinity(), -1 },
    };
    for (const auto& [progress, index] : cases)
        EXPECT_EQ(activeIndex(progress), index) << progress;
    const QList<FinanceAccount*> none;
    // Since 7 stays 7 however many accounts there are, the lookup has to check the range itself
    // and gives null outside it.
    EXPECT_EQ(accountAt(0, none), nullptr);
}

// Under cash an entry must be pending and due by the end of today, with statement payments exempt
// from the date limit. The input is out of order, so the expected dates 3, 10, 15 and 22 June show
// the sorting.
TEST_F(DashboardHeaderRulesTest, CashPendingListKeepsWhatIsDueAndCardPaymentsEarliestFirst)
{
    auto tomorrow = entry(QStringLiteral("Mañana"), at(2026, 6, 16, 9), TransactionType::expense, debit, nullptr, true);
    // Ten hours after now but still today, so it stays: the limit is the end of the day, not the
    // current time.
    auto laterToday = entry(QStringLiteral("Hoy"), at(2026, 6, 15, 22), TransactionType::expense, debit, nullptr, true);
    auto earlier = entry(QStringLiteral("Antes"), at(2026, 6, 3), TransactionType::expense, debit, nullptr, true);
    auto statement = entry(QStringLiteral("Pago Oro"), at(2026, 6, 22), TransactionType::transfer, debit, oro, true);
    // This id prefix marks a statement payment and keeps it in the list, although 22 June is still
    // ahead.
    statement.id = QStringLiteral("consolidado-oro-6");
    // Long due, yet left out: spending on a credit card takes no cash until the card is paid.
    auto cardExpense = entry(QStringLiteral("Cine"), at(2026, 6, 2), TransactionType::expense, oro, nullptr, true);
    auto transferToCard = entry(QStringLiteral("Abono"), at(2026, 6, 10), TransactionType::transfer, debit, oro, true);
    auto budget = entry(QStringLiteral("Presupuesto"), at(2026, 6, 1), TransactionType::expense, debit, nullptr, true);
    // Entries with this id prefix are left out even when pending and due.
    budget.id = QStringLiteral("budget-comida");
    auto confirmed = entry(QStringLiteral("Hecho"), at(2026, 6, 1), TransactionType::expense, debit);
    save();

    PendingListInput in;
    in.virtualTransactions = { tomorrow, statement, laterToday, cardExpense, earlier, transferToCard, budget, confirmed };
    // Estimates have no part in the cash list, so this one must not appear.
    in.filteredVariableEstimates = { estimate(QStringLiteral("Súper"), 900, TransactionType::expense) };
    in.basis = AccountingBasis::cash;
    EXPECT_EQ(titles(pendingList(in, cal, Date::now())), QStringList({ "Antes", "Abono", "Hoy", "Pago Oro" }));
}

// Three blocks follow one another: estimates, pending entries, then commitments that are already
// confirmed. Each has its own order, so sorting the whole list by date would break the expected
// result.
TEST_F(DashboardHeaderRulesTest, AccrualPendingListRunsEstimatesPendingThenCommitments)
{
    // Pending entries keep their input order here: B of 20 June, Cine of the 25th, then A of the
    // 5th.
    auto pendingB = entry(QStringLiteral("B pendiente"), at(2026, 6, 20), TransactionType::expense, debit, nullptr, true);
    auto pendingA = entry(QStringLiteral("A pendiente"), at(2026, 6, 5), TransactionType::expense, debit, nullptr, true);
    auto cardExpense = entry(QStringLiteral("Cine"), at(2026, 6, 25), TransactionType::expense, oro, nullptr, true);
    auto statement = entry(QStringLiteral("Pago Oro"), at(2026, 6, 22), TransactionType::transfer, debit, oro, true);
    // Left out under accrual together with the plain transfer to the card, as the purchases
    // themselves are what accrual counts.
    statement.id = QStringLiteral("consolidado-oro-6");
    auto cardPayment = entry(QStringLiteral("Abono"), at(2026, 6, 10), TransactionType::transfer, debit, oro, true);

    // Five marks make a confirmed entry a commitment: the entry's own fixed flag, the movement's
    // fixed flag, an instalment number, a confirmed occurrence, or a parent movement. One is
    // enough.
    auto fixedLower = entry(QStringLiteral("renta"), at(2026, 6, 1), TransactionType::expense, debit);
    fixedLower.isFixed = true;
    auto fixedUpper = entry(QStringLiteral("Renta"), at(2026, 6, 1), TransactionType::expense, debit);
    fixedUpper.originalTransaction->isFixed = true;
    auto instalment = entry(QStringLiteral("Tele 3/12"), at(2026, 6, 12), TransactionType::expense, oro);
    instalment.currentInstallment = 3;
    auto occurrence = entry(QStringLiteral("Gym"), at(2026, 6, 8), TransactionType::expense, debit);
    occurrence.originalTransaction->isConfirmedOccurrence = true;
    auto child = entry(QStringLiteral("Luz"), at(2026, 6, 9), TransactionType::expense, debit);
    child.originalTransaction->parentTransactionID = QUuid::createUuid();
    // Has none of the marks, so it does not count as a commitment.
    auto plain = entry(QStringLiteral("Café"), at(2026, 6, 11), TransactionType::expense, debit);
    // Fixed, but a transfer to a credit card: the exclusion of card payments wins over the mark.
    auto fixedStatement = entry(QStringLiteral("Pago fijo"), at(2026, 6, 13), TransactionType::transfer, debit, oro);
    fixedStatement.isFixed = true;
    save();

    PendingListInput in;
    in.virtualTransactions = { pendingB, fixedLower, cardExpense, statement, fixedUpper, instalment, cardPayment, occurrence,
        child, plain, fixedStatement, pendingA };
    in.filteredVariableEstimates = { estimate(QStringLiteral("Súper"), 900, TransactionType::expense),
        estimate(QStringLiteral("Propinas"), 300, TransactionType::income),
        estimate(QStringLiteral("Gasolina"), 1500, TransactionType::expense) };
    in.basis = AccountingBasis::accrual;

    // Latest first: 12, 9, 8, then 1 June twice. On that tie the capitalised title comes out
    // ahead, although the input lists it second.
    const QStringList commitments { "Tele 3/12", "Luz", "Gym", "Renta", "renta" };
    in.includeVariableIncomeInAccrual = false;
    // Expense estimates run from the larger amount down, 1500 before 900, whatever their input
    // order.
    EXPECT_EQ(titles(pendingList(in, cal, Date::now())),
        QStringList({ "Gasolina", "Súper", "B pendiente", "Cine", "A pendiente" }) + commitments);
    in.includeVariableIncomeInAccrual = true;
    // The income estimate leads with 300 ahead of 1500, so income goes before expenses and amounts
    // are compared within a type.
    EXPECT_EQ(titles(pendingList(in, cal, Date::now())),
        QStringList({ "Propinas", "Gasolina", "Súper", "B pendiente", "Cine", "A pendiente" }) + commitments);
}

TEST_F(DashboardHeaderRulesTest, ActiveAccountReachesPendingThroughEveryLinkButCommitmentsOnlyThroughTheMovement)
{
    // Reaches the active account as the destination of a transfer.
    auto toDebit = entry(QStringLiteral("Traspaso"), at(2026, 6, 10), TransactionType::transfer, other, debit, true);
    auto otherExpense = entry(QStringLiteral("Ajeno"), at(2026, 6, 10), TransactionType::expense, other, nullptr, true);
    auto forecast = entry(QStringLiteral("Pronóstico"), at(2026, 6, 10), TransactionType::expense, nullptr, nullptr, true);
    // The movement has no account at all, so this field is the one link to debit, and for a
    // pending entry it is enough.
    forecast.mockDestinationAccount = debit;
    auto committedByMock = entry(QStringLiteral("Fijo ajeno"), at(2026, 6, 9), TransactionType::expense, other);
    committedByMock.isFixed = true;
    // The same link on a confirmed commitment does not count: its movement belongs to the other
    // account, so it is dropped while debit is in front.
    committedByMock.mockDestinationAccount = debit;
    auto committed = entry(QStringLiteral("Fijo"), at(2026, 6, 8), TransactionType::expense, debit);
    committed.isFixed = true;
    save();

    PendingListInput in;
    in.virtualTransactions = { toDebit, otherExpense, forecast, committedByMock, committed };
    in.activeAccount = debit;
    in.basis = AccountingBasis::accrual;
    EXPECT_EQ(titles(pendingList(in, cal, Date::now())), QStringList({ "Traspaso", "Pronóstico", "Fijo" }));
    // Without an active account nothing is filtered, and the two commitments appear as well,
    // latest first.
    in.activeAccount = nullptr;
    EXPECT_EQ(titles(pendingList(in, cal, Date::now())),
        QStringList({ "Traspaso", "Ajeno", "Pronóstico", "Fijo ajeno", "Fijo" }));
}

// One shared set of entries is read under eight combinations of type, basis, carousel position,
// range mode and variable income. Results run from the latest date to the earliest.
TEST_F(DashboardHeaderRulesTest, BreakdownPerTypeAndBasis)
{
    auto past = entry(QStringLiteral("Pasado"), at(2026, 6, 3), TransactionType::expense, debit);
    // Eleven at night today is in under cash, while the next entry, tomorrow, appears under
    // accrual alone.
    auto laterToday = entry(QStringLiteral("Hoy tarde"), at(2026, 6, 15, 23), TransactionType::expense, debit);
    auto tomorrow = entry(QStringLiteral("Mañana"), at(2026, 6, 16), TransactionType::expense, debit);
    auto waiting = entry(QStringLiteral("Por confirmar"), at(2026, 6, 4), TransactionType::expense, debit, nullptr, true);
    // A transfer from a debit account to a card counts as a cash expense. The one from the loan
    // does not, nor does the one between two debit accounts.
    auto debitToCard = entry(QStringLiteral("Pago tarjeta"), at(2026, 6, 5), TransactionType::transfer, debit, oro);
    auto loanToCard = entry(QStringLiteral("Desde préstamo"), at(2026, 6, 6), TransactionType::transfer, loan, oro);
    auto betweenDebits = entry(QStringLiteral("Entre cuentas"), at(2026, 6, 7), TransactionType::transfer, debit, other);
    auto salary = entry(QStringLiteral("Sueldo"), at(2026, 6, 1), TransactionType::income, debit);
    // Income that lands on a credit card brings in no cash, so it is missing from both bases.
    auto refund = entry(QStringLiteral("Reembolso"), at(2026, 6, 2), TransactionType::income, oro);
    auto futureIncome = entry(QStringLiteral("Bono"), at(2026, 6, 28), TransactionType::income, debit);
    // Recognised by its title, since its id is left as the constructor made it.
    auto budgetEntry = entry(QStringLiteral("Presupuesto: Comida"), at(2026, 6, 1), TransactionType::expense, debit);
    auto capitalBudget = entry(QStringLiteral("Fondo"), at(2026, 6, 2), TransactionType::expense, debit);
    // The capital letter keeps this one in: the id prefix is compared with its case.
    capitalBudget.id = QStringLiteral("Budget-fondo");

    auto* food = category(QStringLiteral("Comida"));
    auto* fun = category(QStringLiteral("Ocio"));
    auto* budget = ctx().insert(new Budget(food, 1000));
    // Its category has a budget and that of the outings has none. That difference alone decides
    // which estimate the accrual expense list leaves out.
    auto* groceries = variable(QStringLiteral("Súper"), 800, TransactionType::expense, food);
    auto* outings = variable(QStringLiteral("Salidas"), 400, TransactionType::expense, fun);
    save();
    auto budgetedEstimate = estimate(QStringLiteral("Súper"), 800, TransactionType::expense, groceries);
    // Ties this estimate to debit. With debit in front it is listed despite its budget, while the
    // other estimate, tied to no account, drops out.
    budgetedEstimate.mockDestinationAccount = debit;
    auto freeEstimate = estimate(QStringLiteral("Salidas"), 400, TransactionType::expense, outings);
    auto incomeEstimate = estimate(QStringLiteral("Propinas"), 200, TransactionType::income);

    BreakdownInput in;
    in.virtualTransactions = { salary, refund, past, capitalBudget, waiting, debitToCard, loanToCard, betweenDebits, budgetEntry,
        laterToday, tomorrow, futureIncome, budgetedEstimate, freeEstimate, incomeEstimate };
    // The order gives the carousel positions their meaning: -0.4 rounds to 0, debit, and 1.5
    // rounds to 2, the card.
    in.sortedDashboardAccounts = { debit, other, oro, loan };
    in.uniqueBudgets = { budget };
    in.variableExpenses = ctx().fetch<VariableRecurringExpense>();

    struct Case {
        const char* name;
        DashboardBreakdownType type;
        AccountingBasis basis;
        double progress;
        bool range;
        bool variableIncome;
        QStringList expected;
    };
    const Case cases[] = {
        { "cash expense", DashboardBreakdownType::expense, AccountingBasis::cash, -1, false, false,
            { "Hoy tarde", "Pago tarjeta", "Pasado", "Fondo" } },
        { "accrual expense, budgeted estimate left out", DashboardBreakdownType::expense, AccountingBasis::accrual, -1, false, false,
            { "Salidas", "Mañana", "Hoy tarde", "Por confirmar", "Pasado", "Fondo" } },
        { "accrual expense in range mode", DashboardBreakdownType::expense, AccountingBasis::accrual, -1, true, false,
            { "Súper", "Salidas", "Mañana", "Hoy tarde", "Por confirmar", "Pasado", "Fondo" } },
        { "accrual expense, active account by the estimate's own", DashboardBreakdownType::expense, AccountingBasis::accrual, -0.4,
            false, false, { "Súper", "Mañana", "Hoy tarde", "Por confirmar", "Pasado", "Fondo" } },
        { "cash income", DashboardBreakdownType::income, AccountingBasis::cash, -1, false, true, { "Sueldo" } },
        { "accrual income without variable income", DashboardBreakdownType::income, AccountingBasis::accrual, -1, false, false,
            { "Bono", "Sueldo" } },
        { "accrual income with variable income", DashboardBreakdownType::income, AccountingBasis::accrual, -1, false, true,
            { "Propinas", "Bono", "Sueldo" } },
        { "the card in front", DashboardBreakdownType::expense, AccountingBasis::cash, 1.5, false, false, { "Pago tarjeta" } },
    };
    for (const Case& c : cases) {
        // The input is reused, so the four fields that vary are written on every pass and no case
        // inherits a value from the one before.
        in.basis = c.basis;
        in.carouselProgress = c.progress;
        in.isDateRangeMode = c.range;
        in.includeVariableIncomeInAccrual = c.variableIncome;
        EXPECT_EQ(titles(movementsForBreakdown(c.type, in, cal, Date::now())), c.expected) << c.name;
    }
}

TEST(DashboardHeaderRules, HeroOpacityAndColumnWidth)
{
    // Below zero the opacity is the distance from zero, from zero on it is 0. At -1.5 the function
    // returns 1.5, so it sets no upper limit. Expanded cards give 0 at any position tried here.
    const std::tuple<double, bool, double> opacities[] = {
        { -1, false, 1 }, { -0.25, false, 0.25 }, { 0, false, 0 }, { 2, false, 0 }, { -1.5, false, 1.5 }, { -1, true, 0 },
    };
    for (const auto& [progress, expanded, opacity] : opacities)
        EXPECT_DOUBLE_EQ(heroOpacity(progress, expanded), opacity) << progress << expanded;
    // 390 × 0.62 under cash and 390 × 0.65 under accrual.
    EXPECT_DOUBLE_EQ(heroColumnWidth(390, AccountingBasis::cash), 241.8);
    EXPECT_DOUBLE_EQ(heroColumnWidth(390, AccountingBasis::accrual), 253.5);
    EXPECT_TRUE(showsHeroFigureRow(ComparisonResult::orderedSame, false));
    EXPECT_FALSE(showsHeroFigureRow(ComparisonResult::orderedAscending, false));
    // The flag brings the row in for a comparison other than orderedSame, yet the next check gives
    // it an opacity of 0: being shown and being visible are separate rules.
    EXPECT_TRUE(showsHeroFigureRow(ComparisonResult::orderedDescending, true));
    EXPECT_EQ(heroFigureRowOpacity(ComparisonResult::orderedDescending), 0);
}

// A payment marks its own month and the one after, so March covers March and April but neither
// February nor May.
TEST_F(DashboardHeaderRulesTest, SimulatedMonthWindowCoversTheMonthAfter)
{
    SimulationEnvironment simulation;
    simulation.setPayment(oro->id, 2026, 3, 500);
    // Placed in December so that the following month falls in the next year, and on another
    // account to separate the general rule from the one per card.
    simulation.setPayment(other->id, 2026, 12, 100);
    const std::pair<Date, bool> months[] = {
        { at(2026, 3, 1), true }, { at(2026, 4, 1), true }, { at(2026, 5, 1), false }, { at(2027, 1, 1), true }, { at(2026, 2, 1), false },
    };
    for (const auto& [month, simulated] : months)
        EXPECT_EQ(isMonthSimulated(simulation, month, cal), simulated) << month.timeIntervalSince1970();

    // Empty at first, so the results come from the payments alone.
    QHash<QUuid, CardFinancialData> cards;
    EXPECT_TRUE(isCardSimulated(oro, simulation, at(2026, 4, 1), cards, cal));
    EXPECT_FALSE(isCardSimulated(oro, simulation, at(2026, 5, 1), cards, cal));
    EXPECT_FALSE(isCardSimulated(oro, simulation, at(2027, 1, 1), cards, cal)) << "another account's payment";
    CardFinancialData flagged;
    // The flag on the card's own data is sufficient: May was false a moment ago and turns true
    // without a new payment.
    flagged.isSimulated = true;
    cards.insert(oro->id, flagged);
    EXPECT_TRUE(isCardSimulated(oro, simulation, at(2026, 5, 1), cards, cal));
    EXPECT_FALSE(isCardSimulated(debit, simulation, at(2026, 3, 1), cards, cal));
}

// The form depends on the account type first and on the basis only for a credit card; no account
// gives none.
TEST_F(DashboardHeaderRulesTest, SummaryFormAndPaymentDue)
{
    EXPECT_EQ(summaryForm(oro, AccountingBasis::cash), SummaryForm::cardPayments);
    EXPECT_EQ(summaryForm(oro, AccountingBasis::accrual), SummaryForm::cardMonth);
    EXPECT_EQ(summaryForm(loan, AccountingBasis::accrual), SummaryForm::incomeExpense);
    EXPECT_EQ(summaryForm(nullptr, AccountingBasis::cash), SummaryForm::none);

    CardFinancialData statement;
    statement.pagoExigible = 1250;
    struct Case {
        bool simulated;
        double pendingPayment;
        std::optional<CardFinancialData> data;
        double due;
    };
    // Without a simulation a positive pending payment wins, so 300 beats 1250, while zero or less
    // falls back to the statement, or to 0 when there is none. With a simulation the pending
    // payment is taken as it is: 0 stays 0 and -20 stays -20.
    const Case cases[] = {
        { false, 0, std::nullopt, 0 },
        { false, 0, statement, 1250 },
        { false, 300, statement, 300 },
        { false, -20, statement, 1250 },
        { false, -20, std::nullopt, 0 },
        { true, 0, statement, 0 },
        { true, -20, statement, -20 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(paymentDueFigure(c.simulated, c.pendingPayment, c.data), c.due) << c.simulated << " " << c.pendingPayment;

    EXPECT_EQ(summaryCardTopMargin(ComparisonResult::orderedSame), -6);
    EXPECT_EQ(summaryCardTopMargin(ComparisonResult::orderedAscending), 14);
    EXPECT_TRUE(showsSummaryCardsRow(-1, false));
    // The progress of -0.6 rounds to -1, no account in front, and that outweighs the true in the
    // second argument.
    EXPECT_TRUE(showsSummaryCardsRow(-0.6, true)) << "arguments that disagree";
    EXPECT_FALSE(showsSummaryCardsRow(0, true));
}
