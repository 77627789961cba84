#pragma once
// The door label of a room: the room name in very large type over a table of the room's classes,
// head counts, first and last exam numbers and invigilators, on A4 landscape.
#include "output/RoomLabelData.h"

namespace quarnel {

class SheetAutomation;

// Writes the whole door label on the current sheet.
void WriteDoorLabel(SheetAutomation& sheets, const RoomLabelData& room);

}  // namespace quarnel
