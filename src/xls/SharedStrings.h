// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared string table: every distinct cell text once, in order of first use, written as an
// SST record continued over CONTINUE records, followed by its EXTSST index. Texts are told apart
// by their numbers in the workbook's text pool, which holds each distinct text once.
#include <cstdint>
#include <string>
#include <vector>

#include "xls/TextPool.h"

namespace quarnel::biff {

class SharedStrings {
  public:
    // A table of texts of `texts`, which must outlive it.
    explicit SharedStrings(const TextPool& texts) : texts_(&texts) {}
    // Adds a text of the pool that is not in the table yet; returns its index in the table.
    std::uint32_t Add(std::uint32_t text);
    // Counts one more cell that shows a text of the table.
    void CountUse() { ++total_; }
    std::size_t UniqueCount() const { return order_.size(); }
    std::uint32_t TotalCount() const { return total_; }
    // UTF-8 bytes of the distinct texts: never fewer than the bytes their characters take.
    std::size_t TextBytes() const { return textBytes_; }

    // Appends SST, its CONTINUE records and EXTSST. The stream offsets in EXTSST are positions
    // in out, so out must be the Workbook stream from its start.
    void Write(std::string& out) const;

  private:
    const TextPool* texts_;
    std::vector<std::uint32_t> order_;  // pool numbers, by table index
    std::uint32_t total_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace quarnel::biff
