// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs contiguous ranges of numbered tasks on a few threads, for work that splits into
// independent pieces, such as the sheets of a workbook.
#include <cstddef>
#include <functional>
#include <span>

namespace quarnel {

// The most threads worth starting: the cores of the machine, at most 8.
unsigned MaxParallelThreads();

// Splits tasks 0..weights.size()-1 into at most `threads` contiguous ranges of about equal total
// weight (each at most total / threads plus the heaviest task) and calls run(first, last) for
// each half-open range: the first on the calling thread, the others on threads of their own.
// Returns once every range is done; rethrows the exception of the first range that threw.
void ParallelForRanges(std::span<const std::size_t> weights, unsigned threads,
                       const std::function<void(std::size_t first, std::size_t last)>& run);

}  // namespace quarnel
