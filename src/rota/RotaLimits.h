// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a schedule may be: far beyond a district's exam (some 3,000 rooms, 7,000 teachers, 30
// sessions), and small enough that planning it stays within a desktop's memory. The imports
// refuse a timetable or a teacher list beyond them, and planning refuses an exam beyond them
// (its rooms come from the plan of rooms, another program may have written its tables), each
// naming the limit met.
#include <cstddef>
#include <string>

#include "exam/Outcome.h"

namespace quarnel {

inline constexpr std::size_t kMaxRotaSessions = 200;
inline constexpr std::size_t kMaxRotaTeachers = 20000;
// Places to fill: every room in every session.
inline constexpr std::size_t kMaxRotaRoomSessions = 200000;
// The planner's network grows with every teacher in every session: 3,000 teachers in 50 sessions
// of 400 rooms take 345 MB and 12 s; this limit some 1.4 GB.
inline constexpr std::size_t kMaxRotaTeacherSessions = 500000;

// The refusals of a timetable of sessions rows and of a teacher list of teachers rows; Done with
// no message within the limits.
[[nodiscard]] Outcome CheckTimetableSize(std::size_t sessions);
[[nodiscard]] Outcome CheckTeacherListSize(std::size_t teachers);

// The refusal of planning sessions × rooms × teachers, naming the limit met and the memory it
// keeps planning within; Done with no message within the limits.
[[nodiscard]] Outcome CheckRotaProblemSize(std::size_t sessions, std::size_t rooms,
                                           std::size_t teachers);

}  // namespace quarnel
