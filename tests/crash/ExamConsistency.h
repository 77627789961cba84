// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an exam's settings and roster tell one story, judged from its files alone: set.ini's
// ranges (考场分配), lists (考场设置, 已编排班级, 已经设置), jilu.ini's 班级组成 and every
// student's 考场. Reading the roster opens its database, which rolls a hot journal back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::crash {

// One text per disagreement; none for a consistent exam:
// - every student's 考场 is the room of the one range that covers the student's position in its
//   class, and empty where no range does; ranges lie within their class and never overlap;
// - 已编排班级 lists exactly the classes whose ranges cover all of their students;
// - 考场设置 of every room lists exactly the classes with a range in it;
// - 班级组成 lists exactly the classes the roster holds;
// - 已经设置 holds exactly the rooms' locations, once per room.
std::vector<std::string> Inconsistencies(const std::filesystem::path& programFolder,
                                         std::string_view exam);

}  // namespace quarnel::crash
