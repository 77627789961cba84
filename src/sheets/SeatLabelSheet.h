// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seat-label sheet of a room: a framed two-row label per student (class, name, exam number),
// a dashed cut row under it, the seat mark, the block format and A4 portrait page setup.
#include <string>
#include <string_view>

#include "sheets/RoomLabelData.h"

namespace quarnel {

class SheetAutomation;

// The seat mark of a room with two classes: 第, the room index, 考, 场 and the seat numbers of the
// band's students (left before right, a space between) on five lines.
std::string VerticalSeatMark(int roomIndex, std::string_view seats);

// Writes the label of the student at position (from 1) of class slot 1 (columns A-C) or
// 2 (columns E-G) on the current sheet, with his seat as room.seats numbers it.
void WriteSeatLabel(SheetAutomation& sheets, const RoomLabelData& room, int classSlot, int position,
                    std::string_view name, std::string_view examNumber);

// Block format over the rows of the largest class and the page setup with the room name in the
// footer.
void FinishSeatSheet(SheetAutomation& sheets, const RoomLabelData& room, int largestHeadCount);

}  // namespace quarnel
