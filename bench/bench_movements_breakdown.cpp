/*
 * Times how fast the breakdown sheet of expense movements answers a search typed a letter at a
 * time. A dashboard screen over the heavy store is brought up to date first, and the sheet is
 * built from its inputs. Both benchmarks share that sheet through a static object and one typing
 * loop, and differ only in what they read after a keystroke. The loop clears the search when it
 * ends, so the next run starts from the unfiltered list.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "HeavyStoreFile.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/Breakdowns/DashboardMovementsBreakdownSheetViewModel.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// The heavy user's month of expenses (commitments basis) behind the breakdown sheet.
struct BreakdownBench {
    BreakdownBench()
    {
        // The risk analysis is replaced by one that returns no alerts; it is assigned before
        // setServices hands the struct to the screen.
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        file.engine.settings().setHasSeenHomeTutorial(true);
        screen = std::make_unique<FinanceDashboardViewModel>(file.engine, file.container->mainContext(), file.board);
        screen->setAssistantInput(*assistantInput);
        screen->setServices(dashboardServices);
        screen->setBasis(AccountingBasis::accrual);
        screen->calculateDerivedData();
        screen->runPendingRecompute();
        QCoreApplication::processEvents();
        // inputsFrom reads the screen, so the basis, the calculation and the pending recompute
        // have to come before it.
        sheet = std::make_unique<DashboardMovementsBreakdownSheetViewModel>(file.container->mainContext(),
            DashboardMovementsBreakdownSheetViewModel::inputsFrom(*screen, DashboardBreakdownType::expense));
        ServicesLookup::hand(*sheet, file.engine.settings());
    }
    // Members are destroyed from the last up: the sheet and the screen go before the store file
    // whose engine and context they were built on.
    bench::HeavyStoreFile file;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> screen;
    std::unique_ptr<DashboardMovementsBreakdownSheetViewModel> sheet;
};

BreakdownBench& breakdownBench()
{
    static BreakdownBench b;
    return b;
}

// Types the search text a letter at a time and reads the sheet after each keystroke.
template<class Read>
void typeKeystrokes(benchmark::State& state, Read read)
{
    DashboardMovementsBreakdownSheetViewModel& sheet = *breakdownBench().sheet;
    const QStringList keys { QStringLiteral("s"), QStringLiteral("su"), QStringLiteral("sup"), QStringLiteral("supe") };
    qsizetype i = 0;
    for (auto _ : state) {
        // Each pass sets a text different from the one before: s, su, sup, supe, then s again,
        // since 4 % 4 is 0.
        sheet.setSearchText(keys.at(i++ % keys.size()));
        read(sheet);
    }
    // Cleared before the count, so the counter gives the size of the whole list and not the
    // matches of the last text.
    sheet.setSearchText(QString());
    state.counters["items"] = double(sheet.filteredItems().size());
}

// One keystroke as a redraw reads it: the rows, the count and the empty state.
void BM_BreakdownSearchKeystroke(benchmark::State& state)
{
    typeKeystrokes(state, [](DashboardMovementsBreakdownSheetViewModel& sheet) {
        benchmark::DoNotOptimize(sheet.movementRows());
        benchmark::DoNotOptimize(sheet.countText());
        benchmark::DoNotOptimize(sheet.showsEmptyState());
    });
}
BENCHMARK(BM_BreakdownSearchKeystroke)->Unit(benchmark::kMillisecond);

// The search alone: the filtered list for a new text, read three times as a redraw does.
void BM_BreakdownSearchFilter(benchmark::State& state)
{
    typeKeystrokes(state, [](DashboardMovementsBreakdownSheetViewModel& sheet) {
        benchmark::DoNotOptimize(sheet.filteredItems().size());
        benchmark::DoNotOptimize(sheet.countText());
        benchmark::DoNotOptimize(sheet.showsEmptyState());
    });
}
BENCHMARK(BM_BreakdownSearchFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks the platform plugin while QGuiApplication is constructed, so this has to be set
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
