/*
 * Checks the figures the summaries derive from accounts, movements and budgets: card metrics, the
 * recurring overview, one account's totals and what is left of budgets. The tests call
 * engine.summaries() on records made by the fixture. Those on account totals and budgets build the
 * list of VirtualTransaction by hand instead of projecting it, so the pending flag and the id of
 * an entry are set directly.
 */
#include "EngineFixture.h"

#include "Engine/Dashboard/DashboardCalculation.h"

class Summaries : public EngineTest {};

TEST_F(Summaries, AccountPriorityAndCardMetrics)
{
    // A credit account that owes even 0.01 gets 0 and a debit account with money gets 1. A loan at
    // zero, a debit account below zero and a digital account, whatever its balance here, get 2.
    EXPECT_EQ(DashboardCalculation::accountPriority(AccountType::credit, 0.01), 0);
    EXPECT_EQ(DashboardCalculation::accountPriority(AccountType::loan, 0), 2);
    EXPECT_EQ(DashboardCalculation::accountPriority(AccountType::debit, 5), 1);
    EXPECT_EQ(DashboardCalculation::accountPriority(AccountType::debit, -5), 2);
    EXPECT_EQ(DashboardCalculation::accountPriority(AccountType::digital, 1e6), 2);

    auto* oro = card("Oro", 5, 25);
    oro->creditLimit = 10000;
    // Spends 2000 more than the limit of 10000. Available stops at 0 instead of going negative,
    // and the debt is shown as a positive number.
    movement("Auto", 12000, at(2026, 6, 10), TransactionType::expense, oro);
    auto m = engine.summaries().cardMetrics(oro, std::nullopt, transactions, at(2026, 6, 15));
    EXPECT_EQ(m.available, 0);
    EXPECT_EQ(m.displayBalance, 12000);
    EXPECT_EQ(m.totalDebt, 12000);
    EXPECT_EQ(m.cardHeroLabel, QStringLiteral("Deuda Actual"));

    // Cached figures replace the calculation but are still tidied: a negative amount due becomes
    // 0, which also marks the statement as settled and replaces its label, and a negative
    // available amount becomes 0.
    CardFinancialData cached;
    cached.balance = -100;
    cached.totalDebt = 100;
    cached.available = -5;
    cached.pagoExigible = -50;
    cached.exigibleLabel = QStringLiteral("Por pagar este mes");
    m = engine.summaries().cardMetrics(oro, cached);
    EXPECT_EQ(m.pagoExigible, 0);
    EXPECT_TRUE(m.isSettled);
    EXPECT_EQ(m.exigibleLabel, QStringLiteral("Corte Liquidado"));
    EXPECT_EQ(m.available, 0);
    // With 80 due the statement is open again, and the cached label "Por pagar este mes" gives way
    // to the fixed wording.
    cached.pagoExigible = 80;
    m = engine.summaries().cardMetrics(oro, cached);
    EXPECT_FALSE(m.isSettled);
    EXPECT_EQ(m.exigibleLabel, QStringLiteral("Para no generar intereses"));
    // The label alone is enough to settle the statement, even with 80 still in the cached amount
    // due.
    cached.exigibleLabel = QStringLiteral("Corte Liquidado");
    EXPECT_TRUE(engine.summaries().cardMetrics(oro, cached).isSettled);
    cached.cardHeroLabel = QStringLiteral("Deuda al Cierre");
    EXPECT_EQ(engine.summaries().cardMetrics(oro, cached).cardHeroLabel, QStringLiteral("Deuda al Cierre"));

    // A loan's negative balance is shown as the positive amount owed.
    auto* loan = account("Crédito auto", AccountType::loan, -80000);
    EXPECT_EQ(engine.summaries().cardMetrics(loan, std::nullopt).displayBalance, 80000);
    // Points have no worth in currency until a value per point is set: 1200 points show 0 at first
    // and 120 at 0.1 each.
    auto* points = account("Puntos", AccountType::cashback, 1200);
    points->setRewardUnitType(RewardUnitType::points);
    EXPECT_EQ(engine.summaries().cardMetrics(points, std::nullopt).displayBalance, 0);
    points->estimatedPointValueInCurrency = 0.1;
    EXPECT_DOUBLE_EQ(engine.summaries().cardMetrics(points, std::nullopt).displayBalance, 120);
    // Card figures handed in for an account that is not a card are ignored, so amounts and label
    // come back empty.
    CardFinancialData stray;
    stray.totalDebt = 5;
    stray.pagoExigible = 9;
    stray.exigibleLabel = QStringLiteral("x");
    const auto nonCard = engine.summaries().cardMetrics(account("Efectivo", AccountType::cash, 10), stray);
    EXPECT_EQ(nonCard.totalDebt + nonCard.pagoExigible, 0);
    EXPECT_TRUE(nonCard.exigibleLabel.isEmpty());
    EXPECT_EQ(nonCard.cardHeroLabel, QStringLiteral("Balance Actual"));
}

TEST_F(Summaries, RecurringSummary)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* usd = account("USD", AccountType::debit);
    usd->currencyCode = QStringLiteral("USD");
    // Weekly income is turned into a monthly figure: 100 times 52 weeks over 12 months gives
    // 433.33.
    series("Sueldo", 100, at(2026, 1, 1), TransactionType::income, RecurrenceFrequency::weekly, debit);
    series("Renta", 1000, at(2026, 1, 3), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // Every two months counts as long-term. The total keeps the full 300, and the monthly
    // provision is half of it, 150.
    series("Seguro", 300, at(2026, 1, 2), TransactionType::expense, RecurrenceFrequency::bimonthly, debit);
    // A transfer is among the active and the monthly series but adds to neither income nor
    // expense.
    series("Ahorro", 50, at(2026, 1, 4), TransactionType::transfer, RecurrenceFrequency::monthly, debit);
    series("Nube", 10, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, usd);
    // A paused series, one that ended by the pinned day and a completed one are all left out of
    // the active list.
    series("Pausada", 1, at(2026, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit)->isActive = false;
    series("Terminada", 1, at(2026, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit)->endDate = at(2026, 6, 15, 8);
    series("Completa", 1, at(2026, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit)->isCompleted = true;
    installments("Tele", 1200, 12, at(2026, 6, 1), TransactionType::expense, debit);
    variable("Súper", 3000);
    variable("Propinas", 200, nullptr, TransactionType::income);
    // Converts dollars at 20, so Nube's 10 adds 200 to the 1000 of Renta.
    engine.setCurrencyConverter([](double amount, const QString& from, const QString&) { return from == QStringLiteral("USD") ? amount * 20 : amount; });
    const auto s = engine.summaries().calculateRecurringSummary(transactions, variables, false, QStringLiteral("MXN"));
    const auto withLongTerm = engine.summaries().calculateRecurringSummary(transactions, variables, true, QStringLiteral("MXN"));
    // Both summaries are already calculated, so clearing the converter does not alter them.
    engine.setCurrencyConverter({});
    EXPECT_EQ(s.allActiveFixedTransactions.size(), 5);
    EXPECT_EQ(s.allActiveFixedTransactions.first()->title, QStringLiteral("Sueldo"));
    EXPECT_EQ(s.longTermTransactions.size(), 1);
    EXPECT_EQ(s.monthlyTransactions.size(), 4);
    EXPECT_NEAR(s.totalRecurringIncome, 433.333333, 1e-5);
    EXPECT_DOUBLE_EQ(s.totalRecurringExpense, 1000 + 200);
    EXPECT_DOUBLE_EQ(s.totalLongTermExpense, 300);
    EXPECT_DOUBLE_EQ(s.longTermExpensesMonthlyProvision, 150);
    EXPECT_DOUBLE_EQ(s.totalInstallmentExpense, 100);
    EXPECT_DOUBLE_EQ(s.totalVariableExpenseEstimate, 3000);
    EXPECT_DOUBLE_EQ(s.totalVariableIncomeEstimate, 200);
    EXPECT_DOUBLE_EQ(s.monthlyTotalExpense, 1200 + 100 + 3000);
    // The flag adds the provision of 150 to the monthly total, not the 300 of the full charge.
    EXPECT_DOUBLE_EQ(withLongTerm.monthlyTotalExpense, 1200 + 100 + 3000 + 150);
    EXPECT_DOUBLE_EQ(s.longTermNet, -300);
    EXPECT_EQ(s.recurringIncomes.size(), 1);
    EXPECT_EQ(s.recurringExpenses.size(), 2);
}

TEST_F(Summaries, ActiveAccountSummary)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = card("Oro", 5, 25);
    auto* paid = movement("Pagado", 100, at(2026, 6, 1), TransactionType::expense, debit);
    auto* due = movement("Pendiente", 40, at(2026, 6, 20), TransactionType::expense, debit);
    auto* estimate = variable("Súper", 60);
    estimate->account = debit;
    // One confirmed expense of 100, one pending of 40 and an estimate of 60.
    QList<VirtualTransaction> list { VirtualTransaction(paid, paid->date, std::nullopt), VirtualTransaction(due, due->date, std::nullopt, true),
        VirtualTransaction(estimate, 60, at(2026, 6, 1)) };
    // With the flag on, the estimate joins the pending amount, 40 plus 60, and expense is
    // confirmed and pending together. With it off, pending is 40 and expense covers just the
    // confirmed 100, while the projected total still adds the 40.
    auto s = engine.summaries().computeActiveAccountSummary(debit, list, true);
    EXPECT_EQ(s.confirmedExpense, 100);
    EXPECT_EQ(s.pendingExpense, 100);
    EXPECT_EQ(s.expense, 200);
    s = engine.summaries().computeActiveAccountSummary(debit, list, false);
    EXPECT_EQ(s.pendingExpense, 40);
    EXPECT_EQ(s.totalProjectedExpense, 140);
    EXPECT_EQ(s.expense, 100);

    auto* payment = movement("Pago", 300, at(2026, 6, 2), TransactionType::transfer, debit, oro);
    // An income that has only a destination account does not count as income of that account.
    auto* oddIncome = movement("Raro", 7, at(2026, 6, 2), TransactionType::income, nullptr, debit);
    VirtualTransaction consolidated(payment, at(2026, 6, 25), std::nullopt, true);
    // An entry whose id starts this way repeats a payment already in the list. It is skipped, so
    // the pending payment below is 300 and not 600.
    consolidated.id = QStringLiteral("consolidado-x-6");
    list = { VirtualTransaction(payment, payment->date, std::nullopt), VirtualTransaction(oddIncome, oddIncome->date, std::nullopt), consolidated };
    EXPECT_EQ(engine.summaries().computeActiveAccountSummary(debit, list).confirmedExpense, 300);
    EXPECT_EQ(engine.summaries().computeActiveAccountSummary(debit, list).income, 0);
    // Seen from the card, the same transfer is money coming in.
    EXPECT_EQ(engine.summaries().computeActiveAccountSummary(oro, list).income, 300);
    list[0].isPendingConfirmation = true;
    EXPECT_EQ(engine.summaries().computeActiveAccountSummary(oro, list).pendingPayment, 300);
}

TEST_F(Summaries, UnspentBudgets)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* comida = category("Comida");
    // Category names are compared without regard to case or outer spaces, so spending under
    // "comida" counts against the budget of "Comida": 300 plus 250 leaves 450 of 1000. The budget
    // under " COMIDA " yields no item of its own.
    auto* comidaLower = category("comida");
    auto* autos = category("Auto");
    auto* ropa = category("Ropa");
    budget(comida, 1000);
    budget(category(" COMIDA "), 5);
    budget(autos, 500);
    budget(ropa, 500);
    // A budget without a category and one of zero yield no item.
    budget(nullptr, 100);
    budget(category("Cero"), 0);
    auto* a = movement("A", 300, at(2026, 6, 1), TransactionType::expense, debit, nullptr, comida);
    auto* b = movement("B", 250, at(2026, 6, 2), TransactionType::expense, debit, nullptr, comidaLower);
    // Leaves 0.0005 of the 500, which is treated as fully spent, so Auto does not appear.
    auto* c = movement("C", 499.9995, at(2026, 6, 2), TransactionType::expense, debit, nullptr, autos);
    // Income does not use up a budget, so all 500 of Ropa stay unspent.
    auto* d = movement("D", 900, at(2026, 6, 2), TransactionType::income, debit, nullptr, ropa);
    QList<VirtualTransaction> list;
    for (auto* t : { a, b, c, d })
        list.append(VirtualTransaction(t, t->date, std::nullopt));
    const auto items = engine.summaries().calculateUnspentBudgets(budgets, list, at(2026, 6, 10));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].category, comida);
    EXPECT_EQ(items[0].spent, 550);
    EXPECT_EQ(items[0].unspent, 450);
    EXPECT_EQ(items[0].id.size(), 43);
    EXPECT_EQ(items[1].category, ropa);
    // A month before the current one reports nothing unspent, while a later one, as in September
    // below, still does.
    EXPECT_TRUE(engine.summaries().calculateUnspentBudgets(budgets, list, at(2026, 5, 10)).isEmpty());
    EXPECT_TRUE(engine.summaries().calculateUnspentBudgets(budgets, list, at(2026, 6, 10), true).isEmpty());
    EXPECT_EQ(engine.summaries().calculateUnspentBudgets(budgets, list, at(2026, 9, 10)).size(), 2);
}
