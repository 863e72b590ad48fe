#include <functional>

#include "Engine/Cards/CardStatement.h"
#include "EngineFixture.h"

#include "Engine/SimulationEnvironment.h"
#include "Language/Currency.h"

// Now: 15 June 2026, 12:00. A debit account with 5,000, rent paid on 10 June, a bonus due
// on 20 June, and a card (cut-off 5th, payment 25th) with a purchase of 2,000 on 1 June.
class Dashboard : public EngineTest {
protected:
    void SetUp() override
    {
        debit = account("Débito", AccountType::debit, 5000);
        oro = card("Oro", 5, 25);
        oro->creditLimit = 10000;
        movement("Renta", 1000, at(2026, 6, 10), TransactionType::expense, debit);
        movement("Bono", 500, at(2026, 6, 20), TransactionType::income, debit);
        movement("Tele", 2000, at(2026, 6, 1), TransactionType::expense, oro);
    }
    DashboardCalculationResult run(Date month, AccountingBasis basis, const SimulationEnvironment* simulation = nullptr)
    {
        FinanceManager::DashboardRequest r;
        r.transactions = transactions;
        r.accounts = accounts;
        r.variableExpenses = variables;
        r.budgets = budgets;
        r.month = month;
        r.basis = basis;
        r.simulation = simulation;
        return engine.calculateDashboardData(r);
    }
    QStringList titles(const DashboardCalculationResult& r)
    {
        QStringList out;
        for (const auto& v : r.virtualTransactions)
            out << v.title;
        return out;
    }
    FinanceAccount* debit = nullptr;
    FinanceAccount* oro = nullptr;
};

TEST_F(Dashboard, CurrentMonthUnderTheCashBasis)
{
    const auto r = run(at(2026, 6, 15), AccountingBasis::cash);
    EXPECT_EQ(titles(r), (QStringList { "Renta", "Bono", "Pago Oro" }));
    EXPECT_TRUE(r.virtualTransactions[2].id.startsWith(QStringLiteral("consolidado-")));
    EXPECT_TRUE(r.virtualTransactions[2].id.endsWith(QStringLiteral("-6")));
    EXPECT_EQ(r.total.income, 500);
    EXPECT_EQ(r.total.expense, 3000);
    EXPECT_EQ(r.completed.income, 0);
    EXPECT_EQ(r.completed.expense, 1000);
    EXPECT_EQ(r.devengado.expense, 1000);
    EXPECT_EQ(r.pending.income, 500);
    EXPECT_EQ(r.pending.expense, 2000);
    EXPECT_EQ(r.currentLiquidity, 4000);
    EXPECT_EQ(r.currentPatrimonio, 2000);
    EXPECT_EQ(r.balance, 2500);
    EXPECT_EQ(r.projectedPatrimonio, 500);
    EXPECT_EQ(r.targetMonthCompare, ComparisonResult::orderedSame);
    EXPECT_EQ(r.header.mainTitle, QStringLiteral("Disponible en cuentas"));
    EXPECT_EQ(r.header.mainAmount, 4000);
    EXPECT_EQ(r.libreDeDeudaAmount, 2000);
    EXPECT_EQ(r.deudaAcumuladaTDCs, 2000);
    EXPECT_EQ(r.header.incomeAmount, 0);
    EXPECT_EQ(r.header.expenseAmount, 1000);
    EXPECT_EQ(r.header.expenseTitle, QStringLiteral("Salidas de dinero"));
    const CardFinancialData card = r.cards.data.value(oro->id);
    EXPECT_EQ(card.balance, -2000);
    EXPECT_EQ(card.totalDebt, 2000);
    EXPECT_EQ(card.available, 8000);
    EXPECT_EQ(card.cutoffDebt, 2000);
    EXPECT_EQ(card.pagoExigible, 2000);
    EXPECT_EQ(card.exigibleLabel, QStringLiteral("Para no generar intereses"));
    EXPECT_EQ(card.cardHeroLabel, QStringLiteral("Deuda Actual"));
    EXPECT_EQ(r.cards.data.value(debit->id).cardHeroLabel, QStringLiteral("Balance Actual"));
    EXPECT_EQ(r.sortedDashboardAccounts, (AccountList { oro, debit }));
    EXPECT_EQ(r.cachedAccountBalances.value(debit->id), 4000);
    EXPECT_EQ(r.cachedAccountBalances.value(oro->id), -2000);
}

TEST_F(Dashboard, CurrentMonthUnderTheAccrualBasis)
{
    const auto r = run(at(2026, 6, 15), AccountingBasis::accrual);
    EXPECT_EQ(titles(r), (QStringList { "Tele", "Renta", "Bono" }));
    EXPECT_EQ(r.total.expense, 3000);
    EXPECT_EQ(r.completed.expense, 3000);
    EXPECT_EQ(r.pending.income, 500);
    // The card's statement of 2,000 falls due on 25 June: a commitment of the month.
    EXPECT_EQ(r.pending.expense, 2000);
    EXPECT_EQ(r.balance, 2500);
    EXPECT_EQ(r.header.mainTitle, QStringLiteral("Proyección de cierre"));
    EXPECT_EQ(r.header.mainAmount, 2500);
    EXPECT_EQ(r.projectedPatrimonio, 2500);
    EXPECT_EQ(r.header.incomeAmount, 500);
    EXPECT_EQ(r.header.expenseAmount, 3000);
    // The month is not over: its figures include what is still to come, and say so.
    EXPECT_EQ(r.header.incomeTitle, QStringLiteral("Ingresos previstos"));
    EXPECT_EQ(r.header.expenseTitle, QStringLiteral("Gastos previstos"));
}

TEST_F(Dashboard, SimulatedPaymentReplacesTheDueAmount)
{
    SimulationEnvironment simulation;
    simulation.setPayment(oro->id, 2026, 6, 1500);
    auto r = run(at(2026, 6, 15), AccountingBasis::cash, &simulation);
    EXPECT_EQ(r.total.expense, 2500);
    EXPECT_EQ(r.pending.expense, 1500);
    EXPECT_EQ(r.cards.data.value(oro->id).pagoExigible, 500);
    EXPECT_TRUE(r.cards.data.value(oro->id).isSimulated);
    simulation.setPayment(oro->id, 2026, 6, 0);
    r = run(at(2026, 6, 15), AccountingBasis::cash, &simulation);
    EXPECT_EQ(titles(r), (QStringList { "Renta", "Bono" }));
    EXPECT_EQ(r.pending.expense, 0);
}

TEST_F(Dashboard, PastMonthValuesAtItsLastSecond)
{
    auto r = run(at(2026, 5, 10), AccountingBasis::cash);
    EXPECT_EQ(r.targetMonthCompare, ComparisonResult::orderedAscending);
    EXPECT_EQ(r.header.mainTitle, QStringLiteral("Dinero Disponible al cierre"));
    EXPECT_EQ(r.header.mainAmount, 5000);
    EXPECT_EQ(r.cachedAccountBalances.value(debit->id), 4000);
    EXPECT_EQ(r.cards.data.value(debit->id).cardHeroLabel, QStringLiteral("Balance al Cierre"));
    r = run(at(2026, 5, 10), AccountingBasis::accrual);
    EXPECT_EQ(r.header.mainTitle, QStringLiteral("Balance Real al cierre"));
    EXPECT_EQ(r.header.mainAmount, 5000);
}

TEST_F(Dashboard, FutureMonthProjects)
{
    for (AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        const auto r = run(at(2026, 7, 1), basis);
        EXPECT_EQ(r.targetMonthCompare, ComparisonResult::orderedDescending);
        EXPECT_EQ(r.pending.income, 500);
        // June's unpaid statement (2,000, due 25 June) is owed first: on the money-at-hand
        // basis it leaves the accounts on its payment day.
        EXPECT_EQ(r.header.mainAmount, 2500);
        const CardFinancialData card = r.cards.data.value(oro->id);
        EXPECT_EQ(card.totalDebt, 0);
        EXPECT_EQ(card.exigibleLabel, QStringLiteral("Sin pagos este mes"));
        EXPECT_EQ(card.cardHeroLabel, QStringLiteral("Deuda al Cierre"));
        EXPECT_EQ(r.cards.data.value(debit->id).balance, 4500);
        EXPECT_EQ(r.cards.data.value(debit->id).cardHeroLabel, QStringLiteral("Balance Previsto"));
        EXPECT_TRUE(r.virtualTransactions.isEmpty());
    }
}

TEST_F(Dashboard, BudgetReserveUnderTheAccrualBasis)
{
    auto* food = category("Comida");
    budget(food, 1000);
    budget(category(" comida "), 50);
    movement("Mercado", 300, at(2026, 6, 3), TransactionType::expense, debit, nullptr, food);
    auto* estimate = variable("Despensa", 400, food);
    estimate->account = debit;
    auto r = run(at(2026, 6, 15), AccountingBasis::accrual);
    // The unspent 700 replaces the estimate in total expense and is reserved in pending, beside
    // the card's June statement of 2,000 still owed.
    EXPECT_EQ(r.total.expense, 3300 + 700);
    EXPECT_EQ(r.pending.expense, 700 + 2000);
    r = run(at(2026, 8, 1), AccountingBasis::accrual);
    // June, July and August each reserve what is left of the budget.
    EXPECT_EQ(r.pending.expense, 700 + 1000 + 1000 + 2000);
    // A past month reserves nothing; its unbudgeted-looking estimate is all that waits.
    r = run(at(2026, 5, 1), AccountingBasis::accrual);
    EXPECT_EQ(r.pending.expense, 400);
}

TEST_F(Dashboard, RangeModeIgnoresTheOrderOfItsBounds)
{
    FinanceManager::DashboardRequest r;
    r.transactions = transactions;
    r.accounts = accounts;
    r.month = at(2026, 6, 15);
    r.isDateRangeMode = true;
    r.startDate = at(2026, 6, 5);
    r.endDate = at(2026, 6, 25);
    const auto forward = engine.calculateDashboardData(r);
    std::swap(r.startDate, r.endDate);
    const auto backward = engine.calculateDashboardData(r);
    EXPECT_EQ(forward.total.expense, backward.total.expense);
    EXPECT_EQ(forward.pending.income, backward.pending.income);
    EXPECT_EQ(forward.virtualTransactions.size(), backward.virtualTransactions.size());
    EXPECT_EQ(forward.total.expense, 1000);
    EXPECT_EQ(backward.evaluatedTargetDate, at(2026, 6, 5));
}

TEST_F(Dashboard, EmptyInputs)
{
    FinanceManager::DashboardRequest empty;
    empty.month = at(2026, 6, 1);
    const auto r = engine.calculateDashboardData(empty);
    EXPECT_EQ(r.total.income + r.total.expense + r.pending.income + r.pending.expense + r.currentLiquidity, 0);
    EXPECT_TRUE(r.virtualTransactions.isEmpty());
    EXPECT_EQ(r.header.mainTitle, QStringLiteral("Disponible en cuentas"));
}

TEST_F(Dashboard, AmountsInOtherCurrenciesAreConverted)
{
    auto* usd = account("Dólares", AccountType::debit, 100);
    usd->currencyCode = QStringLiteral("USD");
    engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
        return from == QStringLiteral("USD") && to == QStringLiteral("MXN") ? amount * 20 : amount;
    });
    movement("Hotel", 10, at(2026, 6, 2), TransactionType::expense, usd);
    const auto r = run(at(2026, 6, 15), AccountingBasis::accrual);
    engine.setCurrencyConverter({});
    EXPECT_EQ(r.currentLiquidity, 4000 + 90 * 20);
    EXPECT_EQ(r.total.expense, 3000 + 200);
}

// A movement whose account was not restored keeps the currency it was entered in: its amount
// converts from there in the home's figures, the spending and the previous month's.
TEST_F(Dashboard, AMovementWithoutAnAccountConvertsFromItsOwnCurrency)
{
    engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
        return from == QStringLiteral("USD") && to == QStringLiteral("MXN") ? amount * 20 : amount;
    });
    auto* viajes = category("Viajes");
    for (const Date day : { at(2026, 5, 20), at(2026, 6, 2) }) {
        auto* taxi = movement("Taxi", 10, day, TransactionType::expense, nullptr, nullptr, viajes);
        taxi->currencyCode = QStringLiteral("USD");
    }
    const auto r = run(at(2026, 6, 15), AccountingBasis::accrual);
    const FinanceSummaries::Spending june = engine.summaries().spending(transactions, at(2026, 6, 1), QStringLiteral("MXN"));
    const FinanceSummaries::Spending may = engine.summaries().spending(transactions, at(2026, 5, 1), QStringLiteral("MXN"));
    const double balance = engine.accounts().accumulatedBalanceInBase(at(2026, 7, 1), transactions, accounts, QStringLiteral("MXN"));
    engine.setCurrencyConverter({});
    EXPECT_EQ(r.total.expense, 3000 + 200);
    EXPECT_EQ(june.of(viajes), 200);
    EXPECT_EQ(may.of(viajes), 200);
    EXPECT_EQ(balance, 5000 - 1000 + 500 - 2000 - 2 * 200);
}

// The June statement of the card (the 2,000 "Tele", due 25 June) is owed until it is paid: on
// the commitments basis it counts among the month's commitments while due and when overdue, and
// paying it, whole or in part, moves money without moving the projection.
TEST_F(Dashboard, ADueStatementIsACommitmentUntilItIsPaid)
{
    struct Case {
        const char* name;
        Date now;
        double paid;
    };
    const Case cases[] = {
        { "due, paid whole", at(2026, 6, 15, 12), 2000 },
        { "due, paid in part", at(2026, 6, 15, 12), 500 },
        { "overdue, paid whole", at(2026, 6, 28, 12), 2000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::PinnedClock pinned(c.now);
        for (const Date month : { at(2026, 6, 1), at(2026, 7, 1) }) {
            const auto unpaid = run(month, AccountingBasis::accrual);
            auto* payment = movement("Pago Oro", c.paid, c.now.addingTimeInterval(-3600), TransactionType::transfer, debit, oro);
            const auto paid = run(month, AccountingBasis::accrual);
            transactions.removeOne(payment);
            EXPECT_EQ(paid.currentLiquidity, unpaid.currentLiquidity - c.paid);
            EXPECT_EQ(paid.balance, unpaid.balance);
            EXPECT_EQ(paid.total.expense, unpaid.total.expense);
            EXPECT_EQ(paid.projectedPatrimonio, unpaid.projectedPatrimonio);
        }
        // Before the payment the statement is among the month's commitments.
        EXPECT_EQ(run(at(2026, 6, 1), AccountingBasis::accrual).balance, run(at(2026, 6, 1), AccountingBasis::cash).balance);
    }
}

// On the commitments basis a charge on the card is owed from the day it is made until a payment
// to the card covers it, whichever statement bills it: the month's forecast counts it once,
// waiting or confirmed, and a payment to the card from the accounts moves no forecast, this
// month's or the next. Money drawn from the card counts once made, as a refund to it does.
TEST_F(Dashboard, ACardChargeCountsOnceUntilAPaymentCoversIt)
{
    const auto plan = [&] { return installments("Pantalla", 3000, 3, at(2026, 6, 12, 12), TransactionType::expense, oro); };
    const auto monthly = [&] {
        FinanceTransaction* s = series("Streaming", 199, at(2026, 6, 15), TransactionType::expense, RecurrenceFrequency::monthly, oro);
        s->requiresManualConfirmation = true;
        return s;
    };
    struct Case {
        const char* name;
        std::function<void()> add;
        // What the case adds to the month's commitments.
        double owed;
    };
    const Case cases[] = {
        { "nothing more", [] {}, 0 },
        { "a purchase today, in the open cycle", [&] { movement("Cena", 300, at(2026, 6, 15, 9), TransactionType::expense, oro); }, 300 },
        { "a purchase later this month", [&] { movement("Regalo", 300, at(2026, 6, 28, 12), TransactionType::expense, oro); }, 300 },
        { "a purchase of the open cycle paid early",
            [&] {
                movement("Cena", 300, at(2026, 6, 10, 12), TransactionType::expense, oro);
                movement("Pago Oro", 300, at(2026, 6, 12, 12), TransactionType::transfer, debit, oro);
            },
            300 },
        { "an instalment waiting", [&] { plan(); }, 1000 },
        { "an instalment confirmed", [&] { child(plan(), at(2026, 6, 12, 12), at(2026, 6, 15, 11)); }, 1000 },
        { "a monthly charge waiting", [&] { monthly(); }, 199 },
        { "a monthly charge confirmed", [&] { child(monthly(), at(2026, 6, 15), at(2026, 6, 15, 11)); }, 199 },
        { "cash drawn from the card today", [&] { movement("Retiro", 400, at(2026, 6, 15, 9), TransactionType::transfer, oro, debit); }, 0 },
        { "cash drawn from the card later this month",
            [&] { movement("Retiro", 400, at(2026, 6, 28, 12), TransactionType::transfer, oro, debit); }, 0 },
        { "a refund to the card", [&] { movement("Devolución", 200, at(2026, 6, 15, 9), TransactionType::income, oro); }, -200 },
    };
    const qsizetype before = transactions.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add();
        // 4,000 and the bonus of 500 to come, less the June statement of 2,000 and the case's.
        const auto june = run(at(2026, 6, 15), AccountingBasis::accrual);
        EXPECT_EQ(june.balance, 2500 - c.owed);
        EXPECT_EQ(june.header.mainAmount, june.balance);
        const auto july = run(at(2026, 7, 1), AccountingBasis::accrual);
        movement("Pago Oro", 100, at(2026, 6, 15, 11), TransactionType::transfer, debit, oro);
        EXPECT_EQ(run(at(2026, 6, 15), AccountingBasis::accrual).balance, june.balance);
        EXPECT_EQ(run(at(2026, 7, 1), AccountingBasis::accrual).balance, july.balance);
        transactions.resize(before);
    }
}

// A card movement waiting for review counts nowhere until reviewed: the statement due, its
// breakdown, the card's debt and the home's card figures agree, on both bases.
TEST_F(Dashboard, AMovementWaitingForReviewIsInNoCardFigure)
{
    struct Case {
        const char* name;
        double amount;
        TransactionType type;
        bool accountReview;
    };
    const Case cases[] = {
        { "purchase, account to review", 700, TransactionType::expense, true },
        { "purchase, category to review", 700, TransactionType::expense, false },
        { "payment to the card", 1500, TransactionType::transfer, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the cycle that closes on 4 June, as the 2,000 purchase.
        FinanceTransaction* t = c.type == TransactionType::transfer
            ? movement("En revisión", c.amount, at(2026, 6, 2), c.type, debit, oro)
            : movement("En revisión", c.amount, at(2026, 6, 2), c.type, oro);
        const auto markForReview = [&](bool waits) {
            if (c.accountReview)
                t->needsAccountReview = waits;
            else
                t->needsCategoryReview = waits;
        };
        markForReview(true);
        const auto figures = [&] {
            std::vector<double> out;
            out.push_back(CardDebt::creditCardDebtAtCutoff(oro, transactions, at(2026, 6, 1)));
            out.push_back(CardStatement::getRawUnpaidDebt(oro, transactions, at(2026, 6, 1), false).currentExpenses);
            out.push_back(CardStatement::getCreditCardCutoffBreakdown(oro, transactions, at(2026, 6, 1)).finalPaymentDue);
            out.push_back(CardDebt::creditCardDebt(oro, transactions, at(2026, 6, 15, 12)));
            for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
                const CardFinancialData data = run(at(2026, 6, 15), basis).cards.data.value(oro->id);
                out.push_back(data.pagoExigible);
                out.push_back(data.totalDebt);
            }
            return out;
        };
        EXPECT_EQ(figures(), std::vector<double>(8, 2000));
        // Reviewed, it counts in every one of them.
        markForReview(false);
        const double reviewed = c.type == TransactionType::transfer ? 500 : 2700;
        const std::vector<double> after = figures();
        EXPECT_EQ(after[0], reviewed);
        EXPECT_EQ(after[2], reviewed);
        EXPECT_EQ(after[3], reviewed);
        EXPECT_EQ(after[4], reviewed);
        transactions.removeOne(t);
    }
}

// A total shown above the figures it adds is their sum as shown, to the cent: each account's
// balance and each pending sum rounds first.
TEST_F(Dashboard, ATotalIsTheSumOfItsShownFigures)
{
    // Amounts stored before conversions were rounded when made.
    account("Efectivo", AccountType::cash, 100.004);
    movement("Libros", 326.086956521739, at(2026, 6, 2), TransactionType::expense, debit);
    movement("Cobro", 0.004, at(2026, 6, 25), TransactionType::income, debit);
    const auto r = run(at(2026, 6, 15), AccountingBasis::cash);
    // Débito 5,000 - 1,000 - 326.09 = 3,673.91 and Efectivo 100.00 as shown.
    EXPECT_DOUBLE_EQ(r.currentLiquidity, 3673.91 + 100.00);
    EXPECT_EQ(Currency::format(r.balance, QStringLiteral("MXN")),
        Currency::format(3773.91 + 500.00 - 2000.00, QStringLiteral("MXN")));
    EXPECT_DOUBLE_EQ(r.currentPatrimonio, 3773.91 - 2000);
}
