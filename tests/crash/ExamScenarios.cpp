// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CrashScenarios.h"
#include "exam/AssignRange.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClearRoom.h"
#include "exam/Exam.h"
#include "exam/Invigilation.h"
#include "exam/PlanSync.h"
#include "exam/Progress.h"
#include "roster/RosterImport.h"
#include "roster/RosterUpdate.h"
#include "rota/RotaAuto.h"
#include "rota/RotaEdits.h"
#include "rota/RotaImports.h"
#include "sheets/LabelWorkbook.h"
#include "sheets/RosterExport.h"
#include "support/ExamFixture.h"
#include "support/SheetRows.h"

namespace quarnel::crash {
namespace {

namespace fs = std::filesystem;
using test::Student;

constexpr const char* kCorrectedRoster = "更正名册.xls";
constexpr int kImportedRows = 45;  // four or five more students in each of 一(1)班 … 一(10)班
constexpr const char* kLabelWorkbook = "考场安排.xls";
constexpr const char* kRosterExport = "学生名单.xls";

// The class with names a roster can hold: 学生12 becomes 学生一二.
std::vector<Student> ImportableClass(std::int64_t number, int count) {
    static const char* const kDigits[] = {"〇", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};
    std::vector<Student> students = test::MakeClass(1, number, count);
    for (Student& s : students) {
        std::string name = "学生";
        for (const char c : s.name.substr(std::string("学生").size())) name += kDigits[c - '0'];
        s.name = name;
    }
    return students;
}

std::vector<Student> InRooms(std::vector<Student> students, const std::vector<std::string>& rooms) {
    for (std::size_t i = 0; i < students.size(); ++i) students[i].room = rooms[i];
    return students;
}

// 一(1)班 of 30 split over 第1考场 (1-15) and 第2考场 (16-30, unless the second half is left for
// the operation), 一(2)班 of 25 in 第2考场, 一(3)班 of 20 in 第3考场, interleaved in roster order;
// every room with invigilators, 第1考场 and 第2考场 with a location.
void SeedPlannedExam(const fs::path& programFolder, bool secondHalfPlaced) {
    const std::vector<std::string> first =
        secondHalfPlaced ? test::RoomsOf(30, {{1, 15, "第1考场"}, {16, 30, "第2考场"}})
                         : test::RoomsOf(30, {{1, 15, "第1考场"}});
    test::SeedExam(programFolder, kExam,
                   test::Interleaved(
                       {InRooms(ImportableClass(1, 30), first),
                        InRooms(ImportableClass(2, 25), test::RoomsOf(25, {{1, 25, "第2考场"}})),
                        InRooms(ImportableClass(3, 20), test::RoomsOf(20, {{1, 20, "第3考场"}}))}));
    test::PlanRooms(programFolder, kExam,
                    {{"一(1)班,", "赵老师,钱老师,", "一(1)班"},
                     {secondHalfPlaced ? "一(1)班,一(2)班," : "一(2)班,", "孙老师,", "一(2)班"},
                     {"一(3)班,", "周老师,吴老师,", ""}},
                    secondHalfPlaced ? "一(1)班,一(2)班,一(3)班," : "一(2)班,一(3)班,");
}

void SeedHalfPlaced(const fs::path& programFolder) { SeedPlannedExam(programFolder, false); }

// The planned exam's roster corrected: in 一(1)班 student 3 renamed, student 5 gone and a late
// student at the end; in 一(2)班 student 2 renumbered; 一(3)班 as it was.
void SeedWithCorrectedRoster(const fs::path& programFolder) {
    SeedPlanned(programFolder);
    std::vector<test::SheetRow> rows = {{"年级", "班号", "姓名", "座号", "考号"}};
    for (const auto& [number, count] : {std::pair{1, 30}, std::pair{2, 25}, std::pair{3, 20}}) {
        for (Student s : ImportableClass(number, count)) {
            if (number == 1 && s.seat == "5") continue;
            if (number == 1 && s.seat == "3") s.name = "改名";
            if (number == 2 && s.seat == "2") s.examNumber = "9999";
            rows.push_back({"一", std::to_string(number), s.name, s.seat, s.examNumber});
        }
        if (number == 1) rows.push_back({"一", "1", "插班生", "31", "101031"});
    }
    test::WriteSheetRows(programFolder / kCorrectedRoster, 1, rows);
}

void SeedWithOldWorkbooks(const fs::path& programFolder) {
    SeedPlanned(programFolder);
    EXPECT_TRUE(WriteOldWorkbook(programFolder / kLabelWorkbook));
    EXPECT_TRUE(WriteOldWorkbook(programFolder / kRosterExport));
}

// The planned exam with a timetable of two sessions, six teachers and one place set by hand.
void SeedWithSchedule(const fs::path& programFolder) {
    SeedPlanned(programFolder);
    Exam exam(programFolder, kExam);
    const CellGrid timetable{{{"场次", "日期", "开始", "结束", "一"},
                              {"1", "2027-01-12", "8:00", "9:30", "语文"},
                              {"2", "2027-01-12", "10:00", "11:30", "数学"}}};
    const CellGrid teachers{
        {{"姓名", "学科"}, {"甲", "语文"}, {"乙", "数学"}, {"丙"}, {"丁"}, {"戊"}, {"己"}}};
    EXPECT_TRUE(SaveTimetable(exam, timetable).ok);
    EXPECT_TRUE(SaveTeacherList(exam, teachers).outcome.ok);
    EXPECT_TRUE(SetRotaPlace(exam, 1, "第3考场", {"丙", "丁"}, false).outcome.ok);
}

Outcome AssignDuties(Exam& exam) { return ApplyRotaAuto(exam, {}, true).outcome; }
// 一(1)班's second half placed by the automatic allocation, which keeps its undo record.
void SeedAutoAllocated(const fs::path& programFolder) {
    SeedHalfPlaced(programFolder);
    Exam exam(programFolder, kExam);
    EXPECT_TRUE(BringExamInLine(exam).ok);
    EXPECT_TRUE(ApplyAutoAllocation(exam, {}).outcome.ok);
}

Outcome AutoAllocate(Exam& exam) { return ApplyAutoAllocation(exam, {}).outcome; }

Outcome UndoAutoAllocate(Exam& exam) { return UndoAutoAllocation(exam); }

Outcome AssignSecondRange(Exam& exam) {
    return AssignRange(exam, {"第2考场", "一(1)班", "一(1)班", "16", "30"}).outcome;
}

Outcome ClearTwoClassRoom(Exam& exam) { return ClearRoom(exam, "第2考场"); }

Outcome SetInvigilatorsAndLocation(Exam& exam) {
    return SetInvigilation(exam, "第2考场", "郑老师", "王老师", "一(3)班");
}

Outcome ImportIntoFilledExam(Exam& exam) {
    if (Outcome prepared = PrepareRosterImport(exam); !prepared.ok) return prepared;
    return ImportRoster(exam, exam.ProgramFolder() / kImportedRoster).outcome;
}

Outcome UpdateRoster(Exam& exam) {
    const fs::path roster = exam.ProgramFolder() / kCorrectedRoster;
    const RosterUpdatePreview preview = PreviewRosterUpdate(exam, roster);
    if (!preview.outcome.ok) return preview.outcome;
    return ApplyRosterUpdate(exam, preview.plan, roster).outcome;
}

Outcome LabelWorkbook(Exam& exam) {
    const fs::path target = exam.ProgramFolder() / kLabelWorkbook;
    Progress silent;
    return WriteLabelWorkbook(exam, target, target.string(), silent);
}

Outcome RosterExport(Exam& exam) {
    const fs::path target = exam.ProgramFolder() / kRosterExport;
    Progress silent;
    return WriteRosterExport(exam, target, target.string(), silent);
}

}  // namespace

void SeedPlanned(const fs::path& programFolder) { SeedPlannedExam(programFolder, true); }

void SeedWithRosterToImport(const fs::path& programFolder) {
    SeedPlanned(programFolder);
    EXPECT_TRUE(WriteRosterWorkbook(programFolder / kImportedRoster, kImportedRows));
}

const std::vector<ExamScenario>& ExamScenarios() {
    static const std::vector<ExamScenario> scenarios = {
        {"AssignSecondRange", SeedHalfPlaced, AssignSecondRange, "", false, true},
        {"ClearTwoClassRoom", SeedPlanned, ClearTwoClassRoom, "", false, false},
        {"AutoAllocation", SeedHalfPlaced, AutoAllocate, "", false, true},
        {"UndoAutoAllocation", SeedAutoAllocated, UndoAutoAllocate, "", false, true},
        {"SetInvigilation", SeedPlanned, SetInvigilatorsAndLocation, "", false, false},
        {"ImportIntoFilledExam", SeedWithRosterToImport, ImportIntoFilledExam, "", true, false},
        {"UpdateRoster", SeedWithCorrectedRoster, UpdateRoster, "", false, false},
        {"LabelWorkbook", SeedWithOldWorkbooks, LabelWorkbook, kLabelWorkbook, false, false},
        {"RosterExport", SeedWithOldWorkbooks, RosterExport, kRosterExport, false, false},
        {"RotaAuto", SeedWithSchedule, AssignDuties, "", false, false, false},
    };
    return scenarios;
}

const ExamScenario* FindExamScenario(std::string_view name) {
    const std::vector<ExamScenario>& scenarios = ExamScenarios();
    const auto found = std::find_if(scenarios.begin(), scenarios.end(),
                                    [&](const ExamScenario& s) { return s.name == name; });
    return found == scenarios.end() ? nullptr : &*found;
}

}  // namespace quarnel::crash
