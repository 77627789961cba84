// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/SitterForms.h"

#include "pack/FormPages.h"

namespace quarnel::forms {

// Builds plain strings and touches no page. Each value that may be missing goes through
// FilledOrBlank separately, so a sitting with a date but no time still prints both labels.
std::string RoomLine(const PackRoom& room) {
    return "考场: " + room.name + "    地点: " + FilledOrBlank(room.location);
}

std::string SittingLine(const Sitting& sitting, const PackRoom& room) {
    return "科目: " + FilledOrBlank(sitting.SubjectOf(room)) +
           "    日期: " + FilledOrBlank(sitting.date) + "    时间: " + FilledOrBlank(sitting.time);
}

std::string NamesOf(const std::vector<std::string>& names) { return Joined(names, "、"); }

}  // namespace quarnel::forms
