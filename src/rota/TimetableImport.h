// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timetable (考试场次) read from a grid of cells: the heading row 场次, 日期, 开始, 结束 and
// one column per grade, then one row per session. A grade column is headed by any name the
// roster import reads as that grade: the exam's own (高一) or another spelling of it (高中一年级,
// 十 or 10 for the grade stored as 10), so 初一 and 高一 stay apart. Every refusal names the row
// and column it found wrong.
#include <string>
#include <vector>

#include "exam/CellGrid.h"
#include "exam/GradeName.h"
#include "store/RotaRecords.h"

namespace quarnel {

// The sessions by number, or the message of the first fault. grades are the exam's grades; a
// grade column for another grade is refused, a grade without a column sits nothing.
[[nodiscard]] Expected<std::vector<TimetableSession>> ParseTimetable(
    const CellGrid& grid, const std::vector<GradeName>& grades);

// The grid the timetable would be read back from: heading (the grades by their names) and one
// row per session.
CellGrid TimetableGrid(const std::vector<TimetableSession>& sessions,
                       const std::vector<GradeName>& grades);

}  // namespace quarnel
