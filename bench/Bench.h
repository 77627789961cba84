// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmark programs share beside their main.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace quarnel::bench {

// The process's maximum resident size so far, as the counter peak_rss_MB.
inline void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Adds the fastest and the slowest run to the aggregates of repeated runs
// (--benchmark_repetitions), so that reports can give a median with its range. For Apply().
inline void WithRange(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
         return *std::min_element(v.begin(), v.end());
     })->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });
}

}  // namespace quarnel::bench
