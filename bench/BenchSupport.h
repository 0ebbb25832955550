#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line picks; 1 when it holds an argument nobody knows, so a
// mistyped filter fails loudly instead of timing nothing.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
