// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing a range of one class's students (positions a to b, counted in roster order) into one
// room: the room's class list, the class's ranges and the completely placed classes in set.ini,
// and the room in every student of the range.
#include <cstdint>
#include <string>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

struct RangeRequest {
    std::string room;   // the room name; empty when no room is selected
    std::string label;  // the class; empty when no class is selected
    // The class whose head count the range is checked against: the class selected last, in
    // either class list (the one whose head count the window shows); empty before any.
    std::string countedClass;
    std::string startText;  // the range as typed (digits); kept as typed in the settings
    std::string endText;
};

struct RangePlaced {
    Outcome outcome;
    bool classComplete = false;  // the class left the pending classes
    std::string rangeShown;      // the range now set, e.g. 31-45
    std::int64_t placed = 0;     // students of the range
};

// Checks, in order: exam name, roster, rooms, both range texts, start and end against the head
// count, start not after end, a class and a room selected, the range not yet set; the first that
// fails refuses with its message and changes nothing.
RangePlaced AssignRange(Exam& exam, const RangeRequest& request);

}  // namespace quarnel
