// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quarnel {
namespace {

struct RangeRun {
    std::size_t first, last;
    std::thread::id thread;
    bool operator<(const RangeRun& other) const { return first < other.first; }
};

std::vector<RangeRun> RunsOf(const std::vector<std::size_t>& weights, unsigned threads) {
    std::mutex mutex;
    std::vector<RangeRun> runs;
    ParallelForRanges(weights, threads, [&](std::size_t first, std::size_t last) {
        const std::lock_guard lock(mutex);
        runs.push_back({first, last, std::this_thread::get_id()});
    });
    std::sort(runs.begin(), runs.end());
    return runs;
}

// Every task in exactly one non-empty range, the ranges in order, no more of them than threads,
// none much heavier than its share, the first on the calling thread and each on its own thread.
void ExpectBalancedRanges(const std::vector<std::size_t>& weights, unsigned threads) {
    SCOPED_TRACE(::testing::Message() << weights.size() << " tasks on " << threads << " threads");
    const std::vector<RangeRun> runs = RunsOf(weights, threads);
    const std::size_t total = std::accumulate(weights.begin(), weights.end(), std::size_t{0});
    const std::size_t heaviest =
        weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
    const unsigned used = std::max(threads, 1u);
    EXPECT_LE(runs.size(), used);
    std::size_t next = 0;
    std::set<std::thread::id> threadIds;
    for (const RangeRun& run : runs) {
        EXPECT_EQ(next, run.first);
        EXPECT_LT(run.first, run.last);
        next = run.last;
        const std::size_t weight = std::accumulate(weights.begin() + run.first,
                                                   weights.begin() + run.last, std::size_t{0});
        EXPECT_LE(weight * used, total + heaviest * used) << run.first << ".." << run.last;
        threadIds.insert(run.thread);
    }
    EXPECT_EQ(weights.size(), next);
    EXPECT_EQ(runs.size(), threadIds.size());
    if (!runs.empty()) {
        EXPECT_EQ(std::this_thread::get_id(), runs.front().thread);
    }
}

TEST(ParallelForRanges, SplitsTasksIntoBalancedContiguousRanges) {
    const struct {
        std::vector<std::size_t> weights;
        unsigned threads;
    } cases[] = {
        {{}, 4},
        {{5}, 4},
        {{1, 1, 1}, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 4},
        {{100, 1, 1, 1}, 3},
        {{1, 1, 1, 100}, 3},
        {{1, 100, 1, 100, 1}, 2},
        {{0, 0, 0}, 2},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}, 8},
    };
    for (const auto& c : cases) ExpectBalancedRanges(c.weights, c.threads);

    std::mt19937 random(7);
    for (unsigned threads = 1; threads <= 8; ++threads) {
        std::vector<std::size_t> weights(1 + random() % 300);
        for (std::size_t& w : weights) w = random() % 1000;
        ExpectBalancedRanges(weights, threads);
    }
}

TEST(ParallelForRanges, EqualWeightsGiveEqualRanges) {
    const std::vector<RangeRun> runs = RunsOf(std::vector<std::size_t>(8, 1), 4);
    ASSERT_EQ(4u, runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        EXPECT_EQ(2 * k, runs[k].first);
        EXPECT_EQ(2 * k + 2, runs[k].last);
    }
}

TEST(ParallelForRanges, RethrowsAfterEveryRangeHasRun) {
    std::vector<int> done(6, 0);
    const auto run = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) done[i] = 1;
        if (first == 2) throw std::runtime_error("range 2 failed");
    };
    EXPECT_THROW(ParallelForRanges(std::vector<std::size_t>(6, 1), 3, run), std::runtime_error);
    EXPECT_EQ(std::vector<int>(6, 1), done);
}

TEST(MaxParallelThreads, IsBetweenOneAndEight) {
    const unsigned threads = MaxParallelThreads();
    EXPECT_GE(threads, 1u);
    EXPECT_LE(threads, 8u);
    EXPECT_LE(threads, std::max(std::thread::hardware_concurrency(), 1u));
}

}  // namespace
}  // namespace quarnel
