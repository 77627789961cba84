// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/PlacedInRoom.h"

#include <algorithm>

#include "base/TextNumber.h"
#include "exam/AllocationList.h"
#include "exam/ClassLabel.h"
#include "exam/ExamTexts.h"

namespace quarnel {

RosterFilter PlacedInRoom(const SettingsFile::Snapshot& settings, const std::string& label,
                          const std::string& room) {
    RosterFilter filter = ClassCondition(label);
    std::vector<std::pair<std::int64_t, std::int64_t>>& positions = filter.positions;
    for (const AllocationEntry& entry :
         AllocationEntries(settings.Read(exam::kAllocations, label))) {
        if (EntryNamesRoom(entry.text, room)) {
            positions.emplace_back(TextToInteger(entry.startText), TextToInteger(entry.endText));
        }
    }
    std::sort(positions.begin(), positions.end());
    if (positions.empty()) filter.matchesNothing = true;
    return filter;
}

}  // namespace quarnel
