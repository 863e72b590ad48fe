#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Managers/FinanceManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace {

// A heavy user: 30 accounts (5 cards, 2 digital accounts with yield), 300 fixed series and
// instalment purchases, 20,000 one-off movements over five years, 40 budgets.
struct HeavyStore {
    HeavyStore()
    {
        Clock::pinTimeZone(QStringLiteral("America/Mexico_City"));
        const Calendar cal(QStringLiteral("America/Mexico_City"));
        now = *cal.date(2026, 6, 15, 12);
        Clock::pin(now);
        std::mt19937 rng(7);
        for (int i = 0; i < 40; ++i)
            categories.push_back(keep(new TransactionCategory(QStringLiteral("Categoría %1").arg(i), TransactionType::expense)));
        for (int i = 0; i < 30; ++i) {
            AccountType type = i < 5 ? AccountType::credit : i < 7 ? AccountType::digital : i < 25 ? AccountType::debit : AccountType::cash;
            auto* a = keep(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), type, 10000));
            if (type == AccountType::credit) {
                a->statementDay = 5 + i;
                a->paymentDay = 25;
                a->creditLimit = 50000;
                a->initialBalance = 0;
            }
            if (type == AccountType::digital) {
                a->yieldEnabled = true;
                a->yieldRate = 10;
            }
            accounts.append(a);
        }
        const Date start = *cal.date(2021, 6, 1);
        const double span = now.timeIntervalSince(start);
        for (int i = 0; i < 300; ++i) {
            auto* a = accounts[i % 30];
            auto* t = keep(new FinanceTransaction(QStringLiteral("Serie %1").arg(i), 100 + i, start.addingTimeInterval(span * (i % 50) / 60.0),
                i % 7 == 0 ? TransactionType::income : TransactionType::expense, categories[i % 40], a));
            if (i % 3 == 0) {
                t->installments = 3 + i % 21;
            } else {
                t->isFixed = true;
                t->setRecurrenceFrequency(i % 10 == 0 ? RecurrenceFrequency::weekly : i % 10 == 1 ? RecurrenceFrequency::semiMonthly
                        : i % 10 == 2                  ? RecurrenceFrequency::quarterly
                                                       : RecurrenceFrequency::monthly);
            }
            transactions.append(t);
        }
        std::uniform_real_distribution<double> when(0, span);
        for (int i = 0; i < 20000; ++i) {
            auto* a = accounts[int(rng() % 30)];
            const TransactionType type = i % 10 == 0 ? TransactionType::income : i % 25 == 0 ? TransactionType::transfer : TransactionType::expense;
            auto* t = keep(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10 + i % 500, start.addingTimeInterval(when(rng)), type,
                categories[i % 40], a, type == TransactionType::transfer ? accounts[int(rng() % 5)] : nullptr));
            transactions.append(t);
        }
        for (int i = 0; i < 40; ++i)
            budgets.append(keep(new Budget(categories[i], 2000)));
        for (int i = 0; i < 10; ++i)
            variables.append(keep(new VariableRecurringExpense(QStringLiteral("Variable %1").arg(i), 1500, TransactionType::expense, categories[i])));
    }
    template<class T>
    T* keep(T* record)
    {
        owned.emplace_back(record);
        return record;
    }
    FinanceManager::DashboardRequest request(AccountingBasis basis) const
    {
        FinanceManager::DashboardRequest r;
        r.transactions = transactions;
        r.accounts = accounts;
        r.variableExpenses = variables;
        r.budgets = budgets;
        r.month = now;
        r.basis = basis;
        return r;
    }

    Date now;
    std::vector<std::unique_ptr<PersistentModel>> owned;
    std::vector<TransactionCategory*> categories;
    AccountList accounts;
    TransactionList transactions;
    QList<Budget*> budgets;
    QList<VariableRecurringExpense*> variables;
};

HeavyStore& heavyStore()
{
    static HeavyStore s;
    return s;
}

} // namespace

static void BM_DashboardCash(benchmark::State& state)
{
    const auto r = heavyStore().request(AccountingBasis::cash);
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceManager::shared().calculateDashboardData(r));
}
BENCHMARK(BM_DashboardCash)->Unit(benchmark::kMillisecond);

static void BM_DashboardAccrual(benchmark::State& state)
{
    const auto r = heavyStore().request(AccountingBasis::accrual);
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceManager::shared().calculateDashboardData(r));
}
BENCHMARK(BM_DashboardAccrual)->Unit(benchmark::kMillisecond);

static void BM_MonthProjection(benchmark::State& state)
{
    auto& s = heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FinanceManager::shared().generateProjections(s.transactions, s.now, s.variables, true, AccountingBasis::cash, nullptr, nullptr));
}
BENCHMARK(BM_MonthProjection)->Unit(benchmark::kMillisecond);

static void BM_RangeProjection12Months(benchmark::State& state)
{
    auto& s = heavyStore();
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    const DateRange range { *cal.date(2026, 1, 1), *cal.date(2026, 12, 31) };
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceManager::shared().generateProjections(s.transactions, range, s.variables, true, AccountingBasis::cash));
}
BENCHMARK(BM_RangeProjection12Months)->Unit(benchmark::kMillisecond);

static void BM_RecurringSummary(benchmark::State& state)
{
    auto& s = heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceManager::shared().calculateRecurringSummary(s.transactions, s.variables, true, QStringLiteral("MXN")));
}
BENCHMARK(BM_RecurringSummary)->Unit(benchmark::kMillisecond);

static void BM_BalanceOfEveryAccount(benchmark::State& state)
{
    auto& s = heavyStore();
    auto& engine = FinanceManager::shared();
    for (auto _ : state) {
        const auto confirmed = engine.getConfirmedOccurrences(s.transactions);
        double total = 0;
        for (auto* a : s.accounts)
            total += engine.balance(a, s.transactions, s.now, &confirmed, nullptr);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BalanceOfEveryAccount)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
