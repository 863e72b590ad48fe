#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "HeavyStore.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryIntents.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"

namespace {

// The heavy user's records saved to the shared store that the intents read.
struct IntentsBench {
    explicit IntentsBench(int scale)
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        const QString file = home.path() + QStringLiteral("/Bench.sqlite");
        container = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("bench"), file, true });
        store = std::make_unique<bench::HeavyStore>(&container->mainContext(), scale);
        objective = container->mainContext().insert(new FinanceObjective(QStringLiteral("Viaje"), 50000, 12000));
        container->mainContext().save();
        for (FinanceAccount* account : store->accounts)
            if (account->type() == AccountType::credit && !card)
                card = account;
        sharedStore.adopt(container.get());
    }
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> container;
    // The store the intents are handed, over `container`.
    FinanceContainerProvider sharedStore;
    std::unique_ptr<bench::HeavyStore> store;
    FinanceObjective* objective = nullptr;
    FinanceAccount* card = nullptr;
};

// The heavy user's store (`scale` times the one-off movements).
IntentsBench& intentsBench(int scale = 1)
{
    static std::map<int, std::unique_ptr<IntentsBench>> benches;
    std::unique_ptr<IntentsBench>& bench = benches[scale];
    if (!bench)
        bench = std::make_unique<IntentsBench>(scale);
    return *bench;
}

// One run of the projected-balance intent for the current month: its own context, the three
// fetches, the engine's opening balance and projections, the sums, the texts and the card.
void BM_GetBalanceIntentCurrentMonth(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    intentsBench();
    for (auto _ : state) {
        GetBalanceIntent intent;
        intent.setStore(intentsBench().sharedStore);
        intent.setEngine(engine);
        const IntentOutcome outcome = intent.perform();
        if (!outcome.ok())
            state.SkipWithError("the intent failed");
        benchmark::DoNotOptimize(outcome.result->dialog);
    }
}
BENCHMARK(BM_GetBalanceIntentCurrentMonth)->Unit(benchmark::kMillisecond);

// One perform() of an inquiry, with its entity set as the host sets it (the id only).
template<class Intent>
void runInquiry(benchmark::State& state, Intent& intent)
{
    for (auto _ : state) {
        const IntentOutcome outcome = intent.perform();
        if (!outcome.ok()) {
            state.SkipWithError("the intent failed");
            break;
        }
        benchmark::DoNotOptimize(outcome.result->dialog);
    }
}

void BM_GetAvailableMoneyIntent(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    intentsBench();
    GetAvailableMoneyIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(engine);
    runInquiry(state, intent);
}
BENCHMARK(BM_GetAvailableMoneyIntent)->Unit(benchmark::kMillisecond);

void BM_GetCurrentBalanceIntent(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    intentsBench();
    GetCurrentBalanceIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(engine);
    runInquiry(state, intent);
}
BENCHMARK(BM_GetCurrentBalanceIntent)->Unit(benchmark::kMillisecond);

// The inquiries that sum every account's movements, at five times the one-off movements: how
// their cost grows with the store.
template<class Intent>
void scaledInquiry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    intentsBench(5);
    Intent intent;
    intent.setStore(intentsBench(5).sharedStore);
    intent.setEngine(services->engine());
    runInquiry(state, intent);
}
BENCHMARK(scaledInquiry<GetAvailableMoneyIntent>)->Name("BM_GetAvailableMoneyIntent5x")->Unit(benchmark::kMillisecond);
BENCHMARK(scaledInquiry<GetCurrentBalanceIntent>)->Name("BM_GetCurrentBalanceIntent5x")->Unit(benchmark::kMillisecond);
BENCHMARK(scaledInquiry<GetBalanceIntent>)->Name("BM_GetBalanceIntentCurrentMonth5x")->Unit(benchmark::kMillisecond);

template<class Intent>
void cardInquiry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    Intent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(services->engine());
    intent.card = CreditCardEntity { intentsBench().card->id, {}, {}, {}, {}, {}, {} };
    runInquiry(state, intent);
}
BENCHMARK(cardInquiry<GetCreditCardPaymentIntent>)->Name("BM_GetCreditCardPaymentIntent")->Unit(benchmark::kMillisecond);
BENCHMARK(cardInquiry<GetCreditCardCutoffIntent>)->Name("BM_GetCreditCardCutoffIntent")->Unit(benchmark::kMillisecond);
BENCHMARK(cardInquiry<GetCreditCardLimitIntent>)->Name("BM_GetCreditCardLimitIntent")->Unit(benchmark::kMillisecond);

void BM_GetBudgetStatusIntent(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    GetBudgetStatusIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(engine);
    intent.category = BudgetCategoryEntity { intentsBench().store->budgets.first()->id, {}, 0, {} };
    runInquiry(state, intent);
}
BENCHMARK(BM_GetBudgetStatusIntent)->Unit(benchmark::kMillisecond);

void BM_GetObjectiveProgressIntent(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    GetObjectiveProgressIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(services->engine());
    intent.objective = FinanceObjectiveEntity { intentsBench().objective->id, {}, 0, 0, {} };
    runInquiry(state, intent);
}
BENCHMARK(BM_GetObjectiveProgressIntent)->Unit(benchmark::kMillisecond);

// A series by id (lookup A): the movements fetched once, no projection.
void BM_GetRecurringExpenseIntent(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    intentsBench();
    const QList<RecurringExpenseEntity> suggestions = RecurringExpenseQuery::suggestedEntities(intentsBench().sharedStore);
    if (suggestions.isEmpty()) {
        state.SkipWithError("no recurring suggestion");
        return;
    }
    GetRecurringExpenseIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(services->engine());
    intent.expense = suggestions.first();
    runInquiry(state, intent);
}
BENCHMARK(BM_GetRecurringExpenseIntent)->Unit(benchmark::kMillisecond);

// A name alone: the id look-ups miss, the commitments coming due are listed (one projection of
// the next 60 days) and the one the name names answers.
void BM_GetRecurringExpenseIntentByName(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    intentsBench();
    const QList<RecurringExpenseEntity> suggestions = RecurringExpenseQuery::suggestedEntities(intentsBench().sharedStore);
    if (suggestions.isEmpty()) {
        state.SkipWithError("no recurring suggestion");
        return;
    }
    GetRecurringExpenseIntent intent;
    intent.setStore(intentsBench().sharedStore);
    intent.setEngine(services->engine());
    intent.expense = RecurringExpenseEntity { QString(), suggestions.first().name, 0, QString(), std::nullopt, std::nullopt };
    runInquiry(state, intent);
}
BENCHMARK(BM_GetRecurringExpenseIntentByName)->Unit(benchmark::kMillisecond);

// The suggestions over the heavy user's 300 series: one projection of the next 60 days, the
// passes and the texts.
void BM_RecurringExpenseSuggestions(benchmark::State& state)
{
    intentsBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(RecurringExpenseQuery::suggestedEntities(intentsBench().sharedStore));
}
BENCHMARK(BM_RecurringExpenseSuggestions)->Unit(benchmark::kMillisecond);

// Every visible card with its debt: one confirmed-occurrence table for all of them.
void BM_CreditCardSuggestions(benchmark::State& state)
{
    intentsBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(CreditCardQuery::suggestedEntities(intentsBench().sharedStore));
}
BENCHMARK(BM_CreditCardSuggestions)->Unit(benchmark::kMillisecond);

// The 40 budgets with this month's spending, the month projected once.
void BM_BudgetSuggestions(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    intentsBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(BudgetCategoryQuery::suggestedEntities(intentsBench().sharedStore, engine));
}
BENCHMARK(BM_BudgetSuggestions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
