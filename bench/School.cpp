// SPDX-License-Identifier: GPL-3.0-or-later
#include "School.h"

#include <stdexcept>
#include <vector>

#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamWorkspace.h"
#include "exam/PlanSync.h"
#include "support/ExamFixture.h"

namespace quarnel::bench {
namespace {

constexpr int kClassSize = 30;
constexpr int kClassesPerGrade = 20;

std::string ClassLabelOf(int c) {
    return ClassLabel(1 + c / kClassesPerGrade, std::to_string(1 + c % kClassesPerGrade));
}

std::string RoomName(int r) { return "第" + std::to_string(r + 1) + "考场"; }

}  // namespace

// Class c's first half sits in room c, its second half in room c + 1 (the last class's in room 0);
// room r holds the second half of class r - 1 and the first half of class r.
void SeedSchool(const std::filesystem::path& programFolder, int students) {
    const int classes = (students + kClassSize - 1) / kClassSize;
    std::vector<test::Student> roster;
    std::string placed;
    for (int s = 0; s < students; ++s) {
        const int c = s / kClassSize, position = s % kClassSize;
        roster.push_back({.grade = 1 + c / kClassesPerGrade,
                          .classNumber = 1 + c % kClassesPerGrade,
                          .name = "学生" + std::to_string(s),
                          .examNumber = std::to_string(100000 + s),
                          .seat = {},
                          .room = RoomName(position < kClassSize / 2 ? c : (c + 1) % classes),
                          .status = {}});
        if (position == 0) placed += ClassLabelOf(c) + ",";
    }
    // With the class index an import leaves, as every exam whose roster was imported has it.
    test::SeedExam(programFolder, kSchoolExam, roster, true);
    std::vector<test::PlannedRoom> rooms;
    for (int r = 0; r < classes; ++r) {
        rooms.push_back({ClassLabelOf((r + classes - 1) % classes) + "," + ClassLabelOf(r) + ",",
                         "张老师" + std::to_string(r) + ",李老师" + std::to_string(r) + ",",
                         ClassLabelOf(r)});
    }
    test::PlanRooms(programFolder, kSchoolExam, rooms, placed);
    // With the roster's summary the first writing command leaves, as every exam worked on has.
    Exam exam(programFolder, kSchoolExam);
    if (!BringExamInLine(exam).ok) throw std::runtime_error("the seeded exam is out of line");
    exam.KeepNotedSummary();
    if (!exam.Store().ReadSummary()) throw std::runtime_error("the seeded roster has no summary");
}

}  // namespace quarnel::bench
