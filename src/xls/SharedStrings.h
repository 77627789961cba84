#pragma once
// The shared string table: every distinct cell text once, in order of first use, written as an
// SST record continued over CONTINUE records, followed by its EXTSST index.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::biff {

class SharedStrings {
  public:
    // The index of a (non-empty) text; the text must outlive the table.
    std::uint32_t Add(std::string_view utf8);
    // Adds the texts of `other` in its order, counting their uses there, as if each of its Add
    // calls had been made here; returns the index here of each of its indices. Its texts must
    // outlive this table too.
    std::vector<std::uint32_t> Merge(const SharedStrings& other);
    // Room for `texts` distinct texts, so that adding them does not rehash.
    void Reserve(std::size_t texts);
    std::size_t UniqueCount() const { return strings_.size(); }
    std::uint32_t TotalCount() const { return total_; }
    // UTF-8 bytes of the distinct texts: never fewer than the bytes their characters take.
    std::size_t TextBytes() const { return textBytes_; }

    // Appends SST, its CONTINUE records and EXTSST. The stream offsets in EXTSST are positions
    // in out, so out must be the Workbook stream from its start.
    void Write(std::string& out) const;

  private:
    std::uint32_t Insert(std::string_view utf8, std::uint32_t hash);
    void Grow();
    void Rehash(std::size_t slots);

    std::vector<std::string_view> strings_;
    // Open addressing over a power-of-two table: each slot holds 0 or a string's index + 1, so
    // that looking a text up costs a hash and a comparison, without a node per string.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> hashes_;  // of strings_, for growing without hashing again
    std::uint32_t total_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace quarnel::biff
