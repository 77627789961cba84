// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the room and class lists show for a selection: the classes of a room, and for a class its
// head count, how many are placed, the range already set and the range proposed next.
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class Exam;

// The classes placed in the room, in the order they were added.
std::vector<std::string> RoomClasses(const Exam& exam, std::string_view room);

struct ClassView {
    std::string headCount;      // N, decimal
    std::string placed;         // students counted as placed, decimal
    std::string rangeShown;     // "未设置" or a range text such as 1-30
    std::string proposedStart;  // the range proposed next; empty when none
    std::string proposedEnd;
};

// A pending class, and a class right after a range of it was added: the first run of students
// no range covers is proposed (the whole class when nothing is placed, nothing when every
// student is), the placed count counts every covered student once and the range shown is every
// range of the class.
ClassView ShowPendingClass(Exam& exam, std::string_view label);
// A class of the selected room: its range in that room; a placed class gets no proposal.
ClassView ShowPlacedClass(Exam& exam, std::string_view label, std::string_view room);

// The head count of a class: the records of its label in the roster.
int HeadCount(const Exam& exam, std::string_view label);

}  // namespace quarnel
