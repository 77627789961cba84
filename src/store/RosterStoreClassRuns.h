// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each class's records lie in a roster table that has no class index (one an older version
// or another program wrote): for each class, the runs of records next to each other in row-id
// order that all belong to it, learnt from one pass over the table. A class is then read run by
// run along the row ids, so that reading every class costs one pass however many queries ask,
// and the file is never written (SQLite keeps no index of a file's table outside the file).
//
// A record belongs to the class (年级, 班号) exactly when 年级=? AND 班号=? with those numbers
// bound matches it: both fields hold numbers of those values (a text never equals a number).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct sqlite3;

namespace quarnel {

class RosterStoreClassRuns {
  public:
    using ClassKey = std::pair<std::int64_t, std::int64_t>;
    // Row ids first..last, inclusive; every record between them belongs to the run's class.
    struct Run {
        std::int64_t first = 0;
        std::int64_t last = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Reads the row ids and class fields of the whole table 基本情况 in one query; false (and
    // no runs) when the query fails.
    [[nodiscard]] bool Read(sqlite3* db);
    // The runs of the class in row-id order; none for a class without records.
    std::span<const Run> RunsOf(const ClassKey& key) const;
    // The classes in the order of their first record, each with its count of records, as
    // GROUP BY 年级,班号 ORDER BY MIN(rowid) counts them; nullopt when a record's 年级 or 班号 is
    // not an integer (that grouping then keeps values apart which no class lookup matches).
    const std::optional<std::vector<std::pair<ClassKey, int>>>& Counted() const { return counted_; }

  private:
    std::map<ClassKey, std::vector<Run>> runs_;
    std::optional<std::vector<std::pair<ClassKey, int>>> counted_;
};

}  // namespace quarnel
