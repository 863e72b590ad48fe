#pragma once

// A brief run (COFRELO_BENCH_BRIEF=1, as the test build runs every benchmark): each row once.
#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace bench {

inline bool brief()
{
    return qEnvironmentVariableIntValue("COFRELO_BENCH_BRIEF") > 0;
}

// A row's fixed count of iterations; one in a brief run.
inline benchmark::IterationCount iterations(benchmark::IterationCount count)
{
    return brief() ? 1 : count;
}

} // namespace bench
