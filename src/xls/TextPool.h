// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of a workbook's cells, each distinct text stored once and named by a number, so that
// a cell costs 8 bytes whatever its text, a text repeated over thousands of labels is held once,
// and the writer numbers the shared string table without comparing texts again. A text that no
// cell shows any more stays until the workbook is closed: workbooks are filled and saved, not
// edited at length.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class TextPool {
  public:
    static constexpr std::uint32_t kEmpty = 0;  // the number of "", a blank cell's

    TextPool();

    // The number of the text, the same for every equal text; nullopt when the pool's 4 GB of
    // text are full.
    std::optional<std::uint32_t> Intern(std::string_view utf8);
    // The text of a number Intern gave; valid until the next Intern.
    std::string_view Text(std::uint32_t id) const {
        return std::string_view(bytes_).substr(bounds_[id], bounds_[id + 1] - bounds_[id]);
    }
    // Texts are numbered 0 to Count() - 1.
    std::size_t Count() const { return bounds_.size() - 1; }

  private:
    void Rehash(std::size_t slots);

    std::string bytes_;  // every text, one after another
    // Text id is bytes_[bounds_[id], bounds_[id + 1]).
    std::vector<std::uint32_t> bounds_;
    // Open addressing over a power-of-two table: each slot holds 0 or a text's number, so that
    // looking a text up costs a hash and a comparison, without a node per text.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> hashes_;  // of each text, for growing without hashing again
};

}  // namespace quarnel
