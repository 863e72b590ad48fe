/*
 * Times what the transaction detail screen costs to read, first with nothing changed and then
 * right after the store announces a change. Both benchmarks share one fixture, built on first use,
 * that adds a long daily series to the heavy store and opens the detail on it. They make the same
 * set of reads, so the gap between their times is the cost of the change.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Views/TransactionDetail/TransactionDetailActionsController.h"
#include "Views/TransactionDetail/TransactionDetailHeaderController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store with a daily series over five years (a year of it confirmed) and
// the detail open on today's occurrence of it.
struct DetailBench : bench::HeavyStoreFile {
    DetailBench()
    {
        ModelContext& context = container->mainContext();
        const Calendar calendar = Calendar::current();
        const Date today = calendar.startOfDay(Clock::now());
        FinanceTransaction::Params p;
        p.title = QStringLiteral("Café diario");
        p.totalAmount = 45;
        // Starting four years back and ending one year ahead gives the five-year span, with today
        // inside it.
        p.date = calendar.addingYears(-4, today);
        p.isFixed = true;
        p.recurrenceFrequency = RecurrenceFrequency::daily;
        p.account = store->accounts.first();
        series = context.insert(new FinanceTransaction(p));
        series->endDate = calendar.addingYears(1, today);
        for (int i = 0; i < 365; ++i) {
            FinanceTransaction::Params c;
            c.title = p.title;
            c.totalAmount = 45;
            // Runs backwards from yesterday (i = 0) to 365 days ago (i = 364). Today gets no
            // confirmed record, so the occurrence opened below is still unconfirmed.
            c.date = calendar.addingDays(-i - 1, today);
            c.scheduledDate = c.date;
            // The parent id ties the record to the series, and the scheduled date names the day it
            // confirms.
            c.parentTransactionID = series->id;
            c.isConfirmedOccurrence = true;
            c.account = p.account;
            context.insert(new FinanceTransaction(c));
        }
        context.save();
        VirtualTransaction occurrence(series, Clock::now(), std::nullopt, true);
        detail = std::make_unique<TransactionDetailViewModel>(context, series, occurrence);
        ServicesLookup::hand(*detail, engine);
    }
    FinanceTransaction* series = nullptr;
    // Members go before the base class on destruction, so the view model is gone before the
    // container whose context it was given.
    std::unique_ptr<TransactionDetailViewModel> detail;
};

// Built on the first call, which the benchmarks make before their loops, so filling the store is
// never timed. The call has to come after main has created the application object.
DetailBench& detailBench()
{
    static DetailBench b;
    return b;
}

// What one drawing of the screen reads.
void readScreen(const TransactionDetailViewModel& vm)
{
    // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses.
    benchmark::DoNotOptimize(vm.header()->displayTitle());
    benchmark::DoNotOptimize(vm.header()->amountText());
    benchmark::DoNotOptimize(vm.shouldShowCurrencyBadge());
    benchmark::DoNotOptimize(vm.header()->statusBadgeText());
    benchmark::DoNotOptimize(vm.fixedMetrics());
    benchmark::DoNotOptimize(vm.installmentMetrics());
    benchmark::DoNotOptimize(vm.isPaidThisMonth());
    benchmark::DoNotOptimize(vm.isPendingConfirmation());
    benchmark::DoNotOptimize(vm.actions()->actionButtons());
}

// A redraw with the store unchanged.
void BM_DetailRedraw(benchmark::State& state)
{
    DetailBench& b = detailBench();
    for (auto _ : state)
        readScreen(*b.detail);
}
BENCHMARK(BM_DetailRedraw)->Unit(benchmark::kMillisecond);

// The first drawing after a store change: the records fetched again and the confirmed
// occurrences of 20,000 movements indexed afresh.
void BM_DetailAfterStoreChange(benchmark::State& state)
{
    DetailBench& b = detailBench();
    ModelContext& context = b.container->mainContext();
    for (auto _ : state) {
        // The signal is emitted by hand and no record is altered, so every round repeats the same
        // work on the same data.
        emit context.objectsDidChange({ QStringLiteral("FinanceTransaction") });
        readScreen(*b.detail);
    }
    // Fetched after the loop, outside the timing, to report how many movements the figures stand
    // for, the series and its 365 confirmations included.
    state.counters["movements"] = double(context.fetch<FinanceTransaction>().size());
}
BENCHMARK(BM_DetailAfterStoreChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to be
    // set before that. With the offscreen plugin no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
