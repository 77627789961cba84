// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Emptying a room: its classes lose their ranges in it (a class left without any range is
// pending again), its class list becomes empty and its students are in no room.
#include <string_view>

#include "exam/Outcome.h"

namespace quarnel {

class Exam;

Outcome ClearRoom(Exam& exam, std::string_view room);

}  // namespace quarnel
