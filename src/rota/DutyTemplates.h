#pragma once
// The blank workbooks the operator fills in: the timetable (场次, 日期, 开始, 结束 and one column
// per grade of the exam, headed by the grade's name: 一, 高一, 初二, 七年级) and the teacher list
// (姓名 and the optional columns), each a heading row with a note on every heading. The same
// bytes on every run.
#include <filesystem>
#include <string>
#include <vector>

#include "base/WriteResult.h"
#include "exam/GradeName.h"

namespace quarnel {

std::string TimetableTemplateBytes(const std::vector<GradeName>& grades);
std::string TeacherListTemplateBytes();

// Writes the bytes to the file, replacing it atomically; failed, with the cause, when it could not
// be written (without one for no bytes: a template that could not be built).
WriteResult WriteTemplateFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quarnel
