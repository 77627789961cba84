#pragma once
// What the benchmark programs share beside their main.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace quarnel::bench {

// The process's maximum resident size so far, as the counter peak_rss_MB.
inline void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace quarnel::bench
