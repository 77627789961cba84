// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The location and invigilators of every room (set.ini sections 监考设置 and 考场地点).
#include <string>
#include <string_view>
#include <vector>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

// The checks before the invigilation window opens: exam name, roster, rooms. unlockRoomCount:
// the refusal asks for a room count, so the count control is unlocked for it.
struct InvigilationOpening {
    Outcome outcome;
    bool unlockRoomCount = false;
};
InvigilationOpening CheckInvigilationOpening(Exam& exam);

// The exam's classes not yet used as a location, in class order: what the location box offers.
std::vector<std::string> OfferedLocations(const Exam& exam);

struct RoomInvigilation {
    std::vector<std::string> invigilators;  // the stored names, in order
    std::vector<std::string> classes;       // the room's classes
    std::string location;
};
RoomInvigilation ReadRoomInvigilation(const Exam& exam, std::string_view room);

// Stores one or two invigilators (first required) and, when given, the location of the room;
// "设置成功" on success. With no name at all but a location it is SetRoomLocation.
Outcome SetInvigilation(const Exam& exam, std::string_view room, std::string_view first,
                        std::string_view second, std::string_view location);
// Stores the location of the room alone (required); its invigilators stay as they are.
Outcome SetRoomLocation(const Exam& exam, std::string_view room, std::string_view location);
// Empties the room's invigilators and, when the shown location is not empty, its location.
Outcome ClearInvigilation(const Exam& exam, std::string_view room, std::string_view location);
// Removes every room's invigilators and locations.
Outcome ClearAllInvigilation(const Exam& exam);

}  // namespace quarnel
