#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Views/Accounts/AccountsListViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store with the accounts list open on the current month.
struct AccountsBench : bench::HeavyStoreFile {
    AccountsBench()
    {
        const Calendar calendar = Calendar::current();
        month = calendar.startOfMonth(Clock::now());
        otherMonth = calendar.addingMonths(1, month);
        list = std::make_unique<AccountsListViewModel>(container->mainContext(), month);
        ServicesLookup::hand(*list, services->privacy());
        // The list follows the masking from the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    Date month;
    Date otherMonth;
    std::unique_ptr<AccountsListViewModel> list;
};

AccountsBench& accountsBench()
{
    static AccountsBench b;
    return b;
}

// The figures of all 30 accounts made afresh (what a store change costs): the month flips
// between two values so that every iteration misses the cache.
void BM_AccountsListFigures(benchmark::State& state)
{
    AccountsBench& b = accountsBench();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        b.list->setSelectedMonthSeconds((flip ? b.otherMonth : b.month).timeIntervalSince1970());
        benchmark::DoNotOptimize(b.list->sections());
    }
    state.counters["accounts"] = double(b.store->accounts.size());
    state.counters["engine passes"] = double(b.list->figureRebuilds());
}
BENCHMARK(BM_AccountsListFigures)->Unit(benchmark::kMillisecond);

// A redraw without a store change (masking toggled): the rows are built again from the kept
// figures.
void BM_AccountsListRedraw(benchmark::State& state)
{
    AccountsBench& b = accountsBench();
    benchmark::DoNotOptimize(b.list->sections());
    const int before = b.list->figureRebuilds();
    for (auto _ : state) {
        emit b.services->privacy().hideMonetaryValuesChanged();
        benchmark::DoNotOptimize(b.list->sections());
    }
    state.counters["engine passes"] = double(b.list->figureRebuilds() - before);
}
BENCHMARK(BM_AccountsListRedraw)->Unit(benchmark::kMillisecond);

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
