#pragma once
// The timetable (考试场次) read from a grid of cells: the heading row 场次, 日期, 开始, 结束 and
// one column per grade headed by its numeral (一, 二, …), then one row per session. Every refusal
// names the row and column it found wrong.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "exam/CellGrid.h"
#include "store/DutyRecords.h"

namespace quarnel {

// The sessions by number, or the message of the first fault. grades are the exam's grades; a
// grade column for another grade is refused, a grade without a column sits nothing.
std::variant<std::vector<TimetableSession>, std::string> ParseTimetable(
    const CellGrid& grid, const std::vector<std::int64_t>& grades);

// The grid the timetable would be read back from: heading and one row per session.
CellGrid TimetableGrid(const std::vector<TimetableSession>& sessions,
                       const std::vector<std::int64_t>& grades);

}  // namespace quarnel
