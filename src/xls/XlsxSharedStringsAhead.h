// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared strings of an .xlsx, read on a thread of their own while the sheets are read: a
// cell's text is handed out as soon as the strings up to it are read, so that reading the
// strings and reading the cells overlap instead of adding up. Writers number the strings in the
// order the cells first use them, so the cells seldom wait.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "xls/OpenResult.h"
#include "xls/ZipPackage.h"

namespace quarnel {

class XlsxSharedStringsAhead {
  public:
    // Reads the part at path of the package in packageBytes, through a reading of the archive of
    // its own; an empty path stands for a workbook without shared strings.
    XlsxSharedStringsAhead(std::string_view packageBytes, std::string path);
    // Reads the part's XML already in memory (empty: none); xml must outlive the reading.
    explicit XlsxSharedStringsAhead(std::string_view xml);
    // Waits for the reading to end: a table is always read whole, as when it was read first.
    ~XlsxSharedStringsAhead() = default;
    XlsxSharedStringsAhead(const XlsxSharedStringsAhead&) = delete;
    XlsxSharedStringsAhead& operator=(const XlsxSharedStringsAhead&) = delete;

    // String `index`, waiting until it is read; nullptr when the table has none of that index
    // (it ended before, or its reading failed).
    const std::string* At(std::size_t index);
    // How reading the whole part ended (ReadXlsxSharedStrings's outcome), waiting for its end.
    OpenResult Outcome();

  private:
    static constexpr std::size_t kBlockStrings = 4096;
    static constexpr std::size_t kStringsPerHandOver = 256;

    void Begin();
    void ReadAll();
    void Add(std::string text);

    std::optional<ZipPackage> package_;
    std::string path_;
    std::string_view xml_;
    // The strings in blocks that never move; the list of blocks is made whole at the start, so
    // that adding a block moves nothing either.
    std::vector<std::unique_ptr<std::string[]>> blocks_;
    std::size_t added_ = 0;                  // the reading thread's count
    std::atomic<std::size_t> published_{0};  // strings [0, published_) may be handed out
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;  // every string is published and outcome_ is set
    OpenResult outcome_ = OpenResult::Damaged;
    // Last: it starts once everything above exists, and is joined before any of it goes.
    std::jthread reading_;
};

}  // namespace quarnel
