// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the label workbook gathers for one room and hands to the seat-sheet and door-sheet writers.
#include <string>
#include <vector>

#include "exam/RoomSeats.h"

namespace quarnel {

struct RoomLabelData {
    int index = 0;                          // room j of the room list, from 1
    std::string name;                       // the room name, e.g. 第1考场
    std::vector<std::string> classEntries;  // the room's class list; only the first two are used
    RoomSeats seats;                        // of the used class entries' students in the room
    // One value per used class entry (at most two), in entry order.
    std::vector<int> headCounts;
    std::vector<std::string> firstExamNumbers;  // empty when the class has no student in the room
    std::vector<std::string> lastExamNumbers;
    std::vector<std::string> invigilators;  // entries of the room's invigilator list
};

}  // namespace quarnel
