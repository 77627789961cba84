// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ParallelFor.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace quarnel {

namespace {

constexpr unsigned kThreadCap = 8;

// The exclusive ends of the non-empty ranges: range k ends at the first task where the weight
// before it reaches k / threads of the total.
std::vector<std::size_t> RangeEnds(std::span<const std::size_t> weights, unsigned threads) {
    std::uint64_t total = 0;
    for (std::size_t w : weights) total += w;
    std::vector<std::size_t> ends;
    std::uint64_t before = 0;
    std::size_t task = 0;
    for (unsigned k = 1; k < threads; ++k) {
        while (task < weights.size() && before * threads < total * k) before += weights[task++];
        const std::size_t start = ends.empty() ? 0 : ends.back();
        if (task > start && task < weights.size()) ends.push_back(task);
    }
    if (!weights.empty()) ends.push_back(weights.size());
    return ends;
}

}  // namespace

unsigned MaxParallelThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kThreadCap);
}

void ParallelForRanges(std::span<const std::size_t> weights, unsigned threads,
                       const std::function<void(std::size_t first, std::size_t last)>& run) {
    const std::vector<std::size_t> ends = RangeEnds(weights, std::max(threads, 1u));
    std::vector<std::exception_ptr> failures(ends.size());
    const auto runRange = [&](std::size_t k) {
        try {
            run(k == 0 ? 0 : ends[k - 1], ends[k]);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(ends.size());
        // A range whose thread cannot be had (the system's limit of threads) runs on this one.
        std::vector<std::size_t> unstarted;
        for (std::size_t k = 1; k < ends.size(); ++k) {
            try {
                workers.emplace_back(runRange, k);
            } catch (const std::system_error&) {
                unstarted.push_back(k);
            }
        }
        if (!ends.empty()) runRange(0);
        for (std::size_t k : unstarted) runRange(k);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace quarnel
