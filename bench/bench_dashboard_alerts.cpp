#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceAccount.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// The heavy user's store, every card asking for its date alerts, with the home screen over
// it after one recompute (whose pass mirrored the alerts once).
struct AlertsBench {
    AlertsBench()
    {
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        file.engine.settings().setHasSeenHomeTutorial(true);
        for (FinanceAccount* account : file.store->accounts) {
            if (account->type() == AccountType::credit)
                account->notifyStatementAndPayment = true;
        }
        file.container->mainContext().save();
        viewModel = std::make_unique<FinanceDashboardViewModel>(file.engine, file.container->mainContext(), file.board);
        viewModel->setAssistantInput(*assistantInput);
        viewModel->setServices(dashboardServices);
        viewModel->calculateDerivedData();
        QCoreApplication::processEvents();
        viewModel->alerts().syncAlertsToDB();
        QCoreApplication::processEvents();
    }
    bench::HeavyStoreFile file;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
};

AlertsBench& alertsBench()
{
    static AlertsBench b;
    return b;
}

// What the alerts add to every recompute when nothing changed: the card date alerts, the
// mirroring (which saves nothing) and the unread count. The check that nothing was left
// unsaved compares every record, so it runs outside the timed part.
void BM_AlertsRecomputeOverhead(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *alertsBench().viewModel;
    ModelContext& context = *vm.modelContext();
    if (vm.alerts().accountInAppAlerts().isEmpty())
        state.SkipWithError("the cards raise no date alert");
    for (auto _ : state) {
        vm.alerts().syncAlertsToDB();
        benchmark::DoNotOptimize(vm.totalAlertsCount());
        state.PauseTiming();
        if (context.hasChanges())
            state.SkipWithError("an unchanged mirroring left changes");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AlertsRecomputeOverhead)->Unit(benchmark::kMillisecond);

void BM_GenerateInAppAlerts(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *alertsBench().viewModel;
    for (auto _ : state)
        benchmark::DoNotOptimize(NotificationManager::generateInAppAlerts(vm.allAccounts(), vm.allTransactions()));
}
BENCHMARK(BM_GenerateInAppAlerts)->Unit(benchmark::kMillisecond);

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
