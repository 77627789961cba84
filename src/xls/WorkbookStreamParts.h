// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Workbook stream built in pieces: the globals substream and each sheet's substream in a
// buffer of its own, written on several threads for a large workbook. Any number of threads
// gives the same bytes.
#include <cstddef>
#include <functional>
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

// The sheets are built a window of about this many cells at a time, each window written on
// before the next is built: a large workbook's stream is never held whole.
inline constexpr std::size_t kCellsPerStreamWindow = 8 * kCellsPerStreamThread;

// Where the stream goes as it is built: the globals first, with the offsets of the sheets not
// yet known, then every sheet in order, then the part of the globals that holds the offsets,
// now with them, to go over the same bytes at `offset`. Only that part (the sheet list, a few
// bytes a sheet) is kept until the end, not the whole globals with the shared string table. A
// false return ends the writing.
struct WorkbookStreamSink {
    std::function<bool(std::string&& piece)> append;
    std::function<bool(std::size_t offset, std::string_view bytes)> overwrite;
};

// Writes the stream into sink, on at most `threads` threads; false when the sink fails.
[[nodiscard]] bool WriteWorkbookStream(const Workbook& book, unsigned threads,
                                       const WorkbookStreamSink& sink);

// The stream's pieces in memory, as WriteWorkbookStream writes them.
WorkbookStreamParts BuildWorkbookStream(const Workbook& book, unsigned threads);

}  // namespace quarnel
