// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The door label of a room: the room name in very large type over a table of the room's classes,
// head counts, first and last exam numbers and invigilators, on A4 landscape.
#include <string_view>

#include "sheets/RoomLabelData.h"

namespace quarnel {

class SheetAutomation;

// The size of the room name over A1:D1 when it fits there on one line.
constexpr double kDoorTitleFontSize = 190;

// The font size of the room name: 190 points, or the largest whole size at which the name fits
// on one line across A1:D1 when it is wider at 190.
double DoorTitleFontSize(std::string_view roomName);

// Writes the whole door label on the current sheet.
void WriteDoorLabel(SheetAutomation& sheets, const RoomLabelData& room);

}  // namespace quarnel
