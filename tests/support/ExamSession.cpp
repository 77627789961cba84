// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExamSession.h"

#include <gtest/gtest.h>

#include "exam/ExamWorkspace.h"

namespace quarnel::test {

Exam& ExamSession::Seed(const std::vector<Student>& students, int rooms) {
    SeedExam(folder.path(), name, students);
    if (rooms > 0) StoreSetting("班级设置", "班级数", std::to_string(rooms));
    return Reopen();
}

Exam& ExamSession::Reopen() {
    exam_.reset();
    exam_ = std::make_unique<Exam>(folder.path(), name);
    return *exam_;
}

std::string ExamSession::Setting(std::string_view section, std::string_view key) const {
    return ExamWorkspace::ReadSetting(folder.path(), name, section, key);
}

void ExamSession::StoreSetting(std::string_view section, std::string_view key,
                               std::string_view value) {
    EXPECT_TRUE(ExamWorkspace::WriteSetting(folder.path(), name, section, key, value));
}

std::string ExamSession::SetIniBytes() const {
    return ReadFileBytes(ExamWorkspace::SetIni(folder.path(), name));
}

std::vector<std::string> ExamSession::Rooms(std::int64_t grade, std::int64_t classNumber) const {
    return RoomsOfClass(folder.path(), name, grade, classNumber);
}

}  // namespace quarnel::test
