#pragma once
// The blank workbooks the operator fills in: the timetable (场次, 日期, 开始, 结束 and one column
// per grade of the exam) and the teacher list (姓名 and the optional columns), each a heading row
// with a note on every heading. The same bytes on every run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel {

std::string TimetableTemplateBytes(const std::vector<std::int64_t>& grades);
std::string TeacherListTemplateBytes();

// Writes the bytes to the file, replacing it atomically; false when it could not be written.
[[nodiscard]] bool WriteTemplateFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quarnel
