#include <benchmark/benchmark.h>

#include "BenchTexts.h"
#include "Platform/Calendar.h"

// Month stepping is the inner loop of every occurrence expansion.
static void BM_AddingMonths(benchmark::State& state)
{
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    Date d = *cal.date(2025, 1, 31, 10);
    for (auto _ : state) {
        d = cal.addingMonths(1, d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_AddingMonths);

// The same steps over the dates records hold: ten years from 2021, then again.
static void BM_AddingMonthsWithinADecade(benchmark::State& state)
{
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    const Date start = *cal.date(2021, 1, 31, 10);
    Date d = start;
    int step = 0;
    for (auto _ : state) {
        d = ++step % 120 == 0 ? start : cal.addingMonths(1, d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_AddingMonthsWithinADecade);

static void BM_DayKey(benchmark::State& state)
{
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    const Date d = *cal.date(2025, 7, 19, 15);
    for (auto _ : state)
        benchmark::DoNotOptimize(cal.dayKey(d));
}
BENCHMARK(BM_DayKey);

BENCHMARK_MAIN_WITH_TEXTS()
