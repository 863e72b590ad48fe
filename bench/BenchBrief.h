#pragma once

// A brief run (COFRELO_BENCH_BRIEF=1, as the test build runs every benchmark): each row once.
#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace bench {

// A row's fixed count of iterations; one in a brief run.
inline benchmark::IterationCount iterations(benchmark::IterationCount count)
{
    return qEnvironmentVariableIntValue("COFRELO_BENCH_BRIEF") > 0 ? 1 : count;
}

} // namespace bench
