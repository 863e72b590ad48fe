#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"

namespace {

// The heavy user's records in a real store, with the detector open on the busiest card and
// on a debit account.
struct DetectorBench : bench::HeavyStoreFile {
    DetectorBench()
    {
        FinanceAccount* busiest = nullptr;
        qsizetype most = -1;
        for (FinanceAccount* a : store->accounts) {
            if (a->type() != AccountType::credit)
                continue;
            qsizetype count = 0;
            for (FinanceTransaction* t : store->transactions)
                count += t->account.get() == a || t->destinationAccount.get() == a;
            if (count > most) {
                most = count;
                busiest = a;
            }
        }
        busiestCard = busiest;
        card = std::make_unique<BalanceDiscrepancyDetectorViewModel>(engine, container->mainContext(), busiest);
        FinanceAccount* debitAccount = nullptr;
        for (FinanceAccount* a : store->accounts)
            if (a->type() == AccountType::debit) {
                debitAccount = a;
                break;
            }
        debit = std::make_unique<BalanceDiscrepancyDetectorViewModel>(engine, container->mainContext(), debitAccount);
    }
    FinanceAccount* busiestCard = nullptr;
    std::unique_ptr<BalanceDiscrepancyDetectorViewModel> card;
    std::unique_ptr<BalanceDiscrepancyDetectorViewModel> debit;
};

DetectorBench& detectors()
{
    static DetectorBench b;
    return b;
}

// One edit of the typed figure and what the sheet then reads: the parse, the difference
// against the cached app figure, the analysis with its preselection, the verdict and both
// candidate blocks.
void edit(benchmark::State& state, BalanceDiscrepancyDetectorViewModel& vm)
{
    const double app = vm.currentAppValue();
    int i = 0;
    for (auto _ : state) {
        vm.setRealValueString(QString::number(app + (i++ % 2 ? 250.5 : -120), 'f', 2));
        benchmark::DoNotOptimize(vm.canSaveOrAdjust());
        benchmark::DoNotOptimize(vm.diagnosis());
        benchmark::DoNotOptimize(vm.matchingBlock());
        benchmark::DoNotOptimize(vm.otherBlock());
    }
    state.counters["candidates"] = double(vm.allCandidatesList().size());
}

void BM_DiscrepancyEditBusiestCard(benchmark::State& state)
{
    edit(state, *detectors().card);
}
BENCHMARK(BM_DiscrepancyEditBusiestCard)->Unit(benchmark::kMillisecond);

void BM_DiscrepancyEditDebit(benchmark::State& state)
{
    edit(state, *detectors().debit);
}
BENCHMARK(BM_DiscrepancyEditDebit)->Unit(benchmark::kMillisecond);

// The app figure worked out afresh, as after a store change.
void BM_DiscrepancyFigureBusiestCard(benchmark::State& state)
{
    DetectorBench& b = detectors();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BalanceDiscrepancyDetectorViewModel::appFigure(b.busiestCard, b.store->transactions));
}
BENCHMARK(BM_DiscrepancyFigureBusiestCard)->Unit(benchmark::kMillisecond);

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
