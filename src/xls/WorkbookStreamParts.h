#pragma once
// The Workbook stream built in pieces: the globals substream and each sheet's substream in a
// buffer of its own, written on several threads for a large workbook. Any number of threads
// gives the same bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xls/Workbook.h"

namespace quarnel {

// Cells that make another thread worth starting. Measured with bench_sheet_writer_bench
// (BM_SaveBytes): below about 24,000 cells a second thread costs more to start than its share
// of the work saves, at 32,000 two threads save a little, and from 48,000 cells on three or
// four save a quarter and more.
inline constexpr std::size_t kCellsPerStreamThread = 16384;

struct WorkbookStreamParts {
    std::string globals;
    std::vector<std::string> sheets;
    // The pieces in stream order, viewing these buffers (so never those of a temporary).
    std::vector<std::string_view> Pieces() const&;
    std::vector<std::string_view> Pieces() && = delete;
};

// One thread per kCellsPerStreamThread cells, at least one and at most MaxParallelThreads().
unsigned StreamThreadsFor(const Workbook& book);

// The stream on at most `threads` threads.
WorkbookStreamParts BuildWorkbookStream(const Workbook& book, unsigned threads);

}  // namespace quarnel
