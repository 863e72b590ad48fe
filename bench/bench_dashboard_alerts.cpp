#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#include "HeavyStoreFile.h"
#include "Managers/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Finance/FinanceDashboardView/DashboardAlerts.h"
#include "Views/Finance/FinanceDashboardView/DashboardServices.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

namespace {

// The heavy user's store with the home screen over it, its alerts mirrored once.
struct AlertsBench {
    AlertsBench()
    {
        DashboardServices::shared().analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        AppSettings::shared().setHasSeenHomeTutorial(true);
        viewModel = std::make_unique<FinanceDashboardViewModel>(file.container->mainContext());
        viewModel->alerts().syncAlertsToDB();
        QCoreApplication::processEvents();
    }
    bench::HeavyStoreFile file;
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
};

AlertsBench& alertsBench()
{
    static AlertsBench b;
    return b;
}

// What the alerts add to every recompute when nothing changed: the card date alerts, the
// mirroring (which saves nothing) and the unread count.
void BM_AlertsRecomputeOverhead(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *alertsBench().viewModel;
    ModelContext& context = *vm.modelContext();
    for (auto _ : state) {
        vm.alerts().syncAlertsToDB();
        benchmark::DoNotOptimize(vm.totalAlertsCount());
        if (context.hasChanges())
            state.SkipWithError("an unchanged mirroring left changes");
    }
}
BENCHMARK(BM_AlertsRecomputeOverhead)->Unit(benchmark::kMillisecond);

void BM_GenerateInAppAlerts(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *alertsBench().viewModel;
    for (auto _ : state)
        benchmark::DoNotOptimize(NotificationManager::shared().generateInAppAlerts(vm.allAccounts(), vm.allTransactions()));
}
BENCHMARK(BM_GenerateInAppAlerts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
