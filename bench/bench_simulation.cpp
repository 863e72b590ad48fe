/*
 * Times opening the payment simulation sheet over a heavy store, for the current month and for one
 * 24 months ahead. Both benchmarks go through one loader, which borrows a fixture built once and
 * shared, so they read the same cards, movements and simulated payments.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "App/AppServices.h"
#include "BenchTexts.h"
#include "Engine/SimulatedAmounts.h"
#include "Engine/SimulationEnvironment.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Simulation/PaymentSimulationSheetModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's 5 cards and movements, and a shared simulation with a partial payment
// this month on every card (so later months carry a balance).
struct SimulationBench : bench::HeavyStoreFile {
    SimulationBench()
    {
        // Credit accounts without a payment day are left out, so they get no simulated payment and
        // don't count in "cards".
        for (FinanceAccount* a : container->mainContext().fetch<FinanceAccount>())
            if (a->type() == AccountType::credit && a->paymentDay)
                cards.append(a);
        transactions = container->mainContext().fetch<FinanceTransaction>();
        const Calendar cal = Calendar::current();
        const Date now = Clock::now();
        // Payments are keyed by card, year and month: run in March 2025, each card gets 100 under
        // 2025 and 3.
        for (FinanceAccount* card : cards)
            simulation.setPayment(card->id, cal.component(CalendarComponent::Year, now), cal.component(CalendarComponent::Month, now),
                SimulatedAmounts::fromDouble(100));
    }
    AccountList cards;
    TransactionList transactions;
    SimulationEnvironment simulation;
};

SimulationBench& simulationBench()
{
    // Built on the first call, which comes from a running benchmark, so after main has set up the
    // application and texts.
    static SimulationBench b;
    return b;
}

// Opening the sheet on a month `monthsAhead` of now: every card's debt at cut-off and the rows.
void loadMonth(benchmark::State& state, int monthsAhead)
{
    // Fetched before the loop, so building the store is not timed.
    SimulationBench& b = simulationBench();
    const Date month = Calendar::current().addingMonths(monthsAhead, Clock::now());
    for (auto _ : state) {
        // A new sheet each iteration keeps one opening's state out of the next; its construction
        // and destruction are timed too.
        PaymentSimulationSheetModel sheet;
        ServicesLookup::hand(sheet, b.services->settings());
        sheet.open(&b.simulation, b.cards, b.transactions, month);
        sheet.appear();
        benchmark::DoNotOptimize(sheet.cards().size());
    }
    state.counters["cards"] = double(b.cards.size());
}

void BM_SimulationLoadCurrentMonth(benchmark::State& state) { loadMonth(state, 0); }
BENCHMARK(BM_SimulationLoadCurrentMonth)->Unit(benchmark::kMillisecond);

void BM_SimulationLoadMonth24Ahead(benchmark::State& state) { loadMonth(state, 24); }
BENCHMARK(BM_SimulationLoadMonth24Ahead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
