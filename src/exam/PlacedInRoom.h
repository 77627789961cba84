// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which students of a class sit in a room, as the plan says: the positions the class's ranges in
// the room cover, whatever the roster's 考场 says.
#include <string>

#include "store/RosterStore.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

// The roster filter of the class's students in the room; a class listed in the room without a
// range there has no one in it.
RosterFilter PlacedInRoom(const SettingsFile::Snapshot& settings, const std::string& label,
                          const std::string& room);

}  // namespace quarnel
