// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blank workbooks the operator fills in: the timetable (场次, 日期, 开始, 结束 and one column
// per grade of the exam, headed by the grade's name: 一, 高一, 初二, 七年级) and the teacher list
// (姓名 and the optional columns), each a heading row with a note on every heading. The same
// bytes on every run; WriteTemplateFile writes them.
#include <string>
#include <vector>

#include "exam/BlankTemplate.h"
#include "exam/GradeName.h"

namespace quarnel {

std::string TimetableTemplateBytes(const std::vector<GradeName>& grades);
std::string TeacherListTemplateBytes();

}  // namespace quarnel
