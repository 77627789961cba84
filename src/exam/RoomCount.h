// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room count of an exam (set.ini 班级设置/班级数) and the lock of the control that changes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exam/Outcome.h"
#include "store/SettingsSnapshot.h"

namespace quarnel {

class Exam;

// The counts the operator chooses from: 1 to kRoomCountChoices.
inline constexpr int kRoomCountChoices = 100;

// The numbers of the rooms whose class list (考场设置) is not empty, ascending.
std::vector<std::int64_t> RoomsWithClasses(const SettingsFile::Snapshot& settings);

// Stores the chosen count (the text of the chosen item, e.g. "12"). Refused for an exam that
// cannot store it yet (no name, or no workspace before the first import), and below the highest
// room that holds classes, which would be hidden with its students.
Outcome SetRoomCount(Exam& exam, std::string_view chosenText);

// Whether the count stays locked after the lock box was clicked into `checked`: only with a
// roster and rooms can it be unlocked at will; without a roster the message says why.
struct RoomCountLock {
    bool locked = false;
    std::string message;
};
RoomCountLock ApplyRoomCountLock(Exam& exam, bool checked);

}  // namespace quarnel
