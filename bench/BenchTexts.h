#pragma once

#include <memory>

#include "Platform/TextLookup.h"

// The texts the measured code looks up, over the benchmark program's own settings, installed
// for its whole run.
inline void installBenchTexts()
{
    TextLookup::install(TextLookup::overOwnSettings());
}

// BENCHMARK_MAIN(), with the texts installed first.
#define BENCHMARK_MAIN_WITH_TEXTS() \
    int main(int argc, char** argv) \
    { \
        installBenchTexts(); \
        benchmark::Initialize(&argc, argv); \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) \
            return 1; \
        benchmark::RunSpecifiedBenchmarks(); \
        benchmark::Shutdown(); \
        return 0; \
    }
