// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exam in a temporary program folder, for the rules' tests without a window: seed it as the
// import and the allocation leave it, open it as the program does, read back what it stored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exam/Exam.h"
#include "support/ExamFixture.h"
#include "support/TempFolder.h"

namespace quarnel::test {

inline constexpr const char* kCoreExam = "期中";

class ExamSession {
  public:
    // The students in roster order and a stored room count (none when rooms is 0); then opened.
    Exam& Seed(const std::vector<Student>& students, int rooms);
    // The exam opened anew, as a new operation of a new start would open it.
    Exam& Reopen();
    Exam& exam() { return *exam_; }

    std::string Setting(std::string_view section, std::string_view key) const;
    void StoreSetting(std::string_view section, std::string_view key, std::string_view value);
    std::string SetIniBytes() const;
    std::vector<std::string> Rooms(std::int64_t grade, std::int64_t classNumber) const;

    TempFolder folder;
    std::string name = kCoreExam;

  private:
    std::unique_ptr<Exam> exam_;
};

}  // namespace quarnel::test
