// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/AllocationList.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/TextNumber.h"
#include "store/CommaList.h"

namespace quarnel {
namespace {

std::optional<AllocationEntry> ParseEntry(std::string_view text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view range = text.substr(bar + 1);
    const std::size_t dash = range.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return AllocationEntry{std::string(text), std::string(range),
                           std::string(range.substr(0, dash)), std::string(range.substr(dash + 1))};
}

}  // namespace

std::string AllocationEntryText(std::string_view room, std::string_view startText,
                                std::string_view endText) {
    std::string text(room);
    text.append("|").append(startText).append("-").append(endText);
    return text;
}

std::vector<AllocationEntry> AllocationEntries(std::string_view list) {
    std::vector<AllocationEntry> entries;
    for (const std::string& piece : CommaList::Entries(list)) {
        if (std::optional<AllocationEntry> entry = ParseEntry(piece)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

bool EntryNamesRoom(std::string_view entry, std::string_view room) {
    return !room.empty() && entry.find(room) != std::string_view::npos;
}

std::string RemoveRoomEntries(std::string_view list, std::string_view room) {
    std::string kept;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t pieceEnd = comma == std::string_view::npos ? list.size() : comma;
        const std::size_t next = comma == std::string_view::npos ? list.size() : comma + 1;
        if (!EntryNamesRoom(list.substr(start, pieceEnd - start), room)) {
            kept.append(list.substr(start, next - start));
        }
        start = next;
    }
    return kept;
}

namespace {

// Calls visit(first, last, room) for every entry, its range clipped to 1..headCount.
template <typename Visit>
void ForEachClippedRange(const std::vector<AllocationEntry>& entries, int headCount, Visit visit) {
    for (const AllocationEntry& entry : entries) {
        const std::int64_t first = std::max<std::int64_t>(TextToInteger(entry.startText), 1);
        const std::int64_t last = std::min<std::int64_t>(TextToInteger(entry.endText), headCount);
        if (first > last) continue;
        visit(static_cast<int>(first), static_cast<int>(last),
              entry.text.substr(0, entry.text.find('|')));
    }
}

std::vector<bool> CoveredPositions(const std::vector<AllocationEntry>& entries, int headCount) {
    std::vector<bool> covered(static_cast<std::size_t>(std::max(headCount, 0)), false);
    ForEachClippedRange(entries, headCount, [&](int first, int last, const std::string&) {
        for (int p = first; p <= last; ++p) covered[p - 1] = true;
    });
    return covered;
}

}  // namespace

std::vector<PositionRun> UncoveredRuns(const std::vector<AllocationEntry>& entries, int headCount) {
    const std::vector<bool> covered = CoveredPositions(entries, headCount);
    std::vector<PositionRun> runs;
    for (int p = 1; p <= headCount; ++p) {
        if (covered[p - 1]) continue;
        if (!runs.empty() && runs.back().last == p - 1) {
            runs.back().last = p;
        } else {
            runs.push_back({p, p});
        }
    }
    return runs;
}

int CoveredCount(const std::vector<AllocationEntry>& entries, int headCount) {
    const std::vector<bool> covered = CoveredPositions(entries, headCount);
    return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

std::vector<std::string> RoomsOfPositions(const std::vector<AllocationEntry>& entries,
                                          int headCount) {
    std::vector<std::string> rooms(static_cast<std::size_t>(std::max(headCount, 0)));
    ForEachClippedRange(entries, headCount, [&](int first, int last, const std::string& room) {
        for (int p = first; p <= last; ++p) rooms[p - 1] = room;
    });
    return rooms;
}

std::int64_t RangeLength(std::int64_t first, std::int64_t last) {
    std::int64_t length = 0;
    if (__builtin_sub_overflow(last, first, &length) ||
        __builtin_add_overflow(length, 1, &length)) {
        return last < first ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    }
    return length;
}

}  // namespace quarnel
