#pragma once
// The teacher list (教师名单) read from a grid of cells: the heading row 姓名 and any of 学科,
// 任教班级, 不监考科目, 不监考场次, 监考上限 in any order, then one teacher per row. Every refusal
// names the row and column it found wrong.
#include <string>
#include <variant>
#include <vector>

#include "exam/CellGrid.h"
#include "store/DutyRecords.h"

namespace quarnel {

// The teachers in row order, or the message of the first fault. classes are the exam's class
// labels, sessions its session numbers.
std::variant<std::vector<Teacher>, std::string> ParseTeacherList(
    const CellGrid& grid, const std::vector<std::string>& classes,
    const std::vector<int>& sessions);

// The grid the list would be read back from: every heading and one row per teacher.
CellGrid TeacherListGrid(const std::vector<Teacher>& teachers);

}  // namespace quarnel
