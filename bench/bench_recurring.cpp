#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "HeavyStoreFile.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Views/Budgets/BudgetsView/BudgetsViewModel.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's records in a real store, with the recurring and budgets screens over its
// main context.
struct ScreensBench : bench::HeavyStoreFile {
    ScreensBench()
    {
        recurring = std::make_unique<RecurringTransactionsViewModel>(engine, ShownDonations(services->donations()), container->mainContext(), board);
        AreaServicesHandle<AssistantInputState>(recurring.get()).set(*assistantInput);
        ServicesLookup::hand(*recurring, services->privacy());
        // The screen follows the masking from the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // Made on first use, so that the recurring rebuilds (driven by the rates) time that
    // screen alone.
    BudgetsViewModel& budgetsScreen()
    {
        if (!budgets) {
            // The budgets' donations read the app's store.
            services->store().adopt(container.get());
            budgets = std::make_unique<BudgetsViewModel>(engine, ShownDonations(services->donations()), container->mainContext());
            AreaServicesHandle<AssistantInputState>(budgets.get()).set(*assistantInput);
        }
        return *budgets;
    }
    FinanceContainerProvider sharedStore;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<RecurringTransactionsViewModel> recurring;
    std::unique_ptr<BudgetsViewModel> budgets;
};

ScreensBench& screens()
{
    static ScreensBench b;
    return b;
}

// A full rebuild after the rates change: signature, engine summary, paid set, fixed totals,
// filtered lists and rows.
void BM_RecurringRebuild(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    ExchangeRateService& rates = screens().services->exchangeRates();
    for (auto _ : state) {
        emit rates.ratesChanged();
        benchmark::DoNotOptimize(vm.currentNetText());
    }
    state.counters["rebuilds"] = vm.engineRuns();
}
BENCHMARK(BM_RecurringRebuild)->Unit(benchmark::kMillisecond);

// The engine's summary alone, the largest part of a rebuild.
void BM_RecurringEngineSummary(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    const RecurringTransactionsViewModel& vm = *screens().recurring;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine
                .summaries()
                .calculateRecurringSummary(vm.allTransactions(), vm.variableExpenses(), true, QStringLiteral("MXN"))
                .monthlyNet);
    }
}
BENCHMARK(BM_RecurringEngineSummary)->Unit(benchmark::kMillisecond);

// A search change: the lists are filtered again from the cached summary.
void BM_RecurringSearchChange(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    int i = 0;
    for (auto _ : state) {
        vm.setSearchText(i++ % 2 ? QStringLiteral("serie 1") : QString());
        benchmark::DoNotOptimize(vm.filteredRecurringExpenses().size());
    }
}
BENCHMARK(BM_RecurringSearchChange)->Unit(benchmark::kMillisecond);

// A type filter change.
void BM_RecurringFilterChange(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    int i = 0;
    for (auto _ : state) {
        vm.setSelectedFilter(i++ % 2 ? std::optional<TransactionType>(TransactionType::expense) : std::nullopt);
        benchmark::DoNotOptimize(vm.filteredRecurringExpenses().size());
    }
}
BENCHMARK(BM_RecurringFilterChange)->Unit(benchmark::kMillisecond);

// After a store change: one movement's amount edited and saved, then the visible scope's
// summary, sections and rows rebuilt.
void BM_RecurringStoreChange(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    ModelContext& context = screens().container->mainContext();
    FinanceTransaction* edited = vm.recurringTransactions().isEmpty() ? nullptr : vm.recurringTransactions().first();
    int i = 0;
    for (auto _ : state) {
        if (edited) {
            edited->totalAmount += i++ % 2 ? 1 : -1;
            context.save();
        }
        benchmark::DoNotOptimize(vm.list()->sectionCards().size());
    }
    state.counters["rebuilds"] = vm.engineRuns();
}
BENCHMARK(BM_RecurringStoreChange)->Unit(benchmark::kMillisecond);

// The visible scope's sections and rows alone, formatted again (as after a rebuild) from
// the cached summary.
void BM_RecurringSectionsAndRows(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    for (auto _ : state) {
        emit screens().services->privacy().hideMonetaryValuesChanged();
        benchmark::DoNotOptimize(vm.list()->sectionCards().size());
    }
    state.counters["rows"] = double(vm.expenseRows()->count() + vm.incomeRows()->count() + vm.longTermRows()->count()
        + vm.installmentRows()->count() + vm.variableRows()->count());
}
BENCHMARK(BM_RecurringSectionsAndRows)->Unit(benchmark::kMillisecond);

// A check without a change: the signature only; nothing is rebuilt.
void BM_RecurringCheckWithoutChange(benchmark::State& state)
{
    RecurringTransactionsViewModel& vm = *screens().recurring;
    const int before = vm.engineRuns();
    for (auto _ : state)
        vm.checkInputs();
    state.counters["rebuilds"] = vm.engineRuns() - before;
}
BENCHMARK(BM_RecurringCheckWithoutChange)->Unit(benchmark::kMillisecond);

// The budgets figures of a month, the month alternating.
void BM_BudgetsMonth(benchmark::State& state)
{
    PeriodPickerModel& period = *screens().budgetsScreen().period();
    int i = 0;
    for (auto _ : state) {
        period.stepMonth(i++ % 2 ? 1 : -1);
        benchmark::DoNotOptimize(screens().budgetsScreen().totalSpent());
    }
}
BENCHMARK(BM_BudgetsMonth)->Unit(benchmark::kMillisecond);

// The budgets figures of a 12-month range, its end alternating by a day.
void BM_BudgetsTwelveMonthRange(benchmark::State& state)
{
    PeriodPickerModel& period = *screens().budgetsScreen().period();
    int i = 0;
    for (auto _ : state) {
        period.openPicker();
        period.setTempIsDateRangeMode(true);
        period.setTempRangeDay(false, 2025, 7, 1);
        period.setTempRangeDay(true, 2026, 6, 29 + i++ % 2);
        period.accept();
        benchmark::DoNotOptimize(screens().budgetsScreen().totalSpent());
    }
}
BENCHMARK(BM_BudgetsTwelveMonthRange)->Unit(benchmark::kMillisecond);

// One appearance of the budgets screen: the clean-up (finding nothing), the assistant's
// text, then the task after it: the clean-up again and one donation per budget (40).
void BM_BudgetsAppearance(benchmark::State& state)
{
    BudgetsViewModel& vm = screens().budgetsScreen();
    const FinanceIntentDonationManager& donations = screens().services->donations();
    qsizetype donated = 0;
    for (auto _ : state) {
        const qsizetype before = donations.donations().size();
        vm.appear();
        QCoreApplication::processEvents();
        donated = donations.donations().size() - before;
    }
    state.counters["donations"] = double(donated);
    state.counters["textChars"] = double(vm.contextText().size());
}
BENCHMARK(BM_BudgetsAppearance)->Unit(benchmark::kMillisecond);

// A budget search keystroke: the list filtered again and its rows rebuilt.
void BM_BudgetsSearchKeystroke(benchmark::State& state)
{
    BudgetsViewModel& vm = screens().budgetsScreen();
    int i = 0;
    for (auto _ : state) {
        vm.setSearchText(i++ % 2 ? QStringLiteral("categor") : QStringLiteral("categoría 1"));
        benchmark::DoNotOptimize(vm.filteredBudgets().size());
    }
}
BENCHMARK(BM_BudgetsSearchKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
