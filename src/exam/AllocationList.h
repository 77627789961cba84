// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's allocation list (set.ini, section 考场分配): entries room + "|" + start text + "-" +
// end text, each followed by ",", in the order of the assignments that made them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// A run of student positions of a class, 1-based and inclusive.
struct PositionRun {
    int first;
    int last;
    bool operator==(const PositionRun&) const = default;
};

struct AllocationEntry {
    std::string text;       // the whole entry as stored, e.g. 第2考场|31-45
    std::string range;      // the text after "|", e.g. 31-45
    std::string startText;  // the range text before its "-"
    std::string endText;    // the range text after its "-"
};

// The entry stored for one assignment.
std::string AllocationEntryText(std::string_view room, std::string_view startText,
                                std::string_view endText);

// The entries in stored order. A piece without "|", or whose range text has no "-", is never
// written by the program and counts as no entry.
std::vector<AllocationEntry> AllocationEntries(std::string_view list);

// Whether the room name occurs in the entry. Room names are 第N考场, so this is exactly the
// entry's own room (第1考场 does not occur in 第11考场|1-20).
bool EntryNamesRoom(std::string_view entry, std::string_view room);

// The list without every piece that names room, each together with its ","; the other pieces
// keep their text and order.
std::string RemoveRoomEntries(std::string_view list, std::string_view room);

// The positions 1..headCount that no entry covers, as ascending, disjoint runs. A class is
// completely placed exactly when none is left.
std::vector<PositionRun> UncoveredRuns(const std::vector<AllocationEntry>& entries, int headCount);

// The students the entries cover, each counted once.
int CoveredCount(const std::vector<AllocationEntry>& entries, int headCount);

// The room of every position 1..headCount (index position - 1): the room of the last entry that
// covers it, empty where none does.
std::vector<std::string> RoomsOfPositions(const std::vector<AllocationEntry>& entries,
                                          int headCount);

// last - first + 1, the students of a range; saturates instead of overflowing for the absurd
// numbers a hand-edited settings file may hold.
std::int64_t RangeLength(std::int64_t first, std::int64_t last);

}  // namespace quarnel
