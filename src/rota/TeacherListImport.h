// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher list (教师名单) read from a grid of cells: the heading row 姓名 and any of 学科,
// 任教班级, 不监考科目, 不监考场次, 监考上限 in any order, then one teacher per row. Every refusal
// names the row and column it found wrong. A 学科 or 不监考科目 that no session of the timetable
// has, or a 任教班级 that is no class of the exam, is no refusal of the grid but listed apart,
// with the nearest names the exam has, for the import to refuse or to take as written.
#include <string>
#include <vector>

#include "exam/CellGrid.h"
#include "store/RotaRecords.h"

namespace quarnel {

// What the list's cells may name: the exam's class labels, the timetable's session numbers and
// the subjects its sessions sit.
struct TeacherListTargets {
    std::vector<std::string> classes;
    std::vector<int> sessions;
    std::vector<std::string> subjects;
};

struct TeacherList {
    std::vector<Teacher> teachers;  // in row order
    // One line per name that names nothing of the exam, with its cell and the nearest names
    // (教师名单第3行B列的学科"数字"不是考试场次表中的科目,最接近的是: 数学); such names are in
    // teachers as written.
    std::vector<std::string> unknown;
};

// The teachers, or the message of the first fault. A 任教班级 is stored as the exam's label of
// the class, whichever spelling of it the cell has (高一3班 and 高一（3）班 are 高一(3)班).
[[nodiscard]] Expected<TeacherList> ParseTeacherList(const CellGrid& grid,
                                                     const TeacherListTargets& targets);

// The grid the list would be read back from: every heading and one row per teacher.
CellGrid TeacherListGrid(const std::vector<Teacher>& teachers);

}  // namespace quarnel
