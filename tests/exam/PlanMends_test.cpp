// SPDX-License-Identifier: GPL-3.0-or-later
// Every student keeps a seat in the plan: a class is placed only when its ranges cover all of
// it, a room takes two classes at most, and an exam whose settings and roster disagree (an older
// file, a crash between the two writes) is brought back in line when it is opened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "exam/Progress.h"
#include "pack/RoomPack.h"

#include "sheets/RosterExport.h"

#include "exam/PlanSync.h"

#include "exam/AssignRange.h"
#include "exam/ClassLists.h"
#include "exam/ClearRoom.h"
#include "exam/ExamTexts.h"
#include "exam/ExamWorkspace.h"
#include "roster/RosterImport.h"
#include "sheets/LabelWorkbook.h"
#include "support/ExamSession.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

using Labels = std::vector<std::string>;

RangeRequest Range(const char* room, const char* label, const char* start, const char* end) {
    return {room, label, label, start, end};
}

// One statement run on the exam's roster by another program (or an earlier version).
void ByOtherProgram(const ExamSession& s, const std::filesystem::path& programFolder,
                    const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ExamWorkspace::RosterDatabase(programFolder, s.name).c_str(), &db),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

bool AsksAboutPendingClasses(Exam& exam) {
    bool asked = false;
    CheckLabelWorkbook(exam, [&](const std::string& question) {
        asked = question == "一(1)班未设置完考场,确定要导出吗?";
        return false;
    });
    return asked;
}

TEST(PlanMends, ClassWithStudentsOutsideEveryRangeStaysPending) {
    ExamSession s;
    Exam& exam = s.Seed(MakeClass(1, 1, 10), 2);
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "1", "3")).outcome.ok);
    const RangePlaced second = AssignRange(exam, Range("第2考场", "一(1)班", "8", "10"));
    ASSERT_TRUE(second.outcome.ok);
    EXPECT_FALSE(second.classComplete);
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "");
    EXPECT_EQ(exam.PendingClasses(), Labels{"一(1)班"});
    const ClassView shown = ShowPendingClass(exam, "一(1)班");
    EXPECT_EQ(shown.proposedStart, "4");
    EXPECT_EQ(shown.proposedEnd, "7");
    EXPECT_EQ(shown.placed, "6");
    EXPECT_TRUE(AsksAboutPendingClasses(exam));

    // A class goes into a room once: the rest needs a room of its own.
    EXPECT_FALSE(AssignRange(exam, Range("第2考场", "一(1)班", "4", "7")).outcome.ok);
    EXPECT_FALSE(AssignRange(exam, Range("第1考场", "一(1)班", "4", "7")).outcome.ok);
    s.StoreSetting("班级设置", "班级数", "3");
    const RangePlaced completing = AssignRange(s.Reopen(), Range("第3考场", "一(1)班", "4", "7"));
    EXPECT_TRUE(completing.classComplete);
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "一(1)班,");
    EXPECT_EQ(s.Rooms(1, 1),
              RoomsOf(10, {{1, 3, "第1考场"}, {4, 7, "第3考场"}, {8, 10, "第2考场"}}));
}

TEST(PlanMends, ClearingOnePartOfASplitClassMakesItPendingAgain) {
    ExamSession s;
    Exam& exam = s.Seed(MakeClass(1, 1, 10), 2);
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "1", "5")).outcome.ok);
    ASSERT_TRUE(AssignRange(exam, Range("第2考场", "一(1)班", "6", "10")).classComplete);
    ASSERT_TRUE(ClearRoom(exam, "第1考场").ok);
    EXPECT_EQ(s.Setting("考场分配", "一(1)班"), "第2考场|6-10,");
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "");
    EXPECT_EQ(exam.PendingClasses(), Labels{"一(1)班"});
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(10, {{6, 10, "第2考场"}}));
}

TEST(PlanMends, ThirdClassInARoomIsRefused) {
    ExamSession s;
    Exam& exam =
        s.Seed(Interleaved({MakeClass(1, 1, 3), MakeClass(1, 2, 3), MakeClass(1, 3, 3)}), 1);
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "1", "3")).outcome.ok);
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(2)班", "1", "3")).outcome.ok);
    const std::string before = s.SetIniBytes();
    const RangePlaced third = AssignRange(exam, Range("第1考场", "一(3)班", "1", "3"));
    EXPECT_FALSE(third.outcome.ok);
    EXPECT_EQ(third.outcome.message, "第1考场已安排一(1)班和一(2)班,每个考场最多安排两个班级!");
    EXPECT_EQ(s.SetIniBytes(), before);
    EXPECT_EQ(s.Rooms(1, 3), RoomsOf(3, {}));
}

// A room of an older file with three classes: the label workbook would drop the third class's
// students, so it is refused with the room named.
TEST(PlanMends, LabelWorkbookRefusesARoomOfThreeClasses) {
    ExamSession s;
    std::vector<Student> students =
        Interleaved({MakeClass(1, 1, 2), MakeClass(1, 2, 2), MakeClass(1, 3, 2)});
    for (Student& student : students) student.room = "第2考场";
    s.Seed(students, 0);
    PlanRooms(s.folder.path(), s.name, {{"", "甲,", ""}, {"一(1)班,一(2)班,一(3)班,", "乙,", ""}},
              "一(1)班,一(2)班,一(3)班,");
    Exam& exam = s.Reopen();
    const LabelWorkbookReadiness ready =
        CheckLabelWorkbook(exam, [](const std::string&) { return true; });
    EXPECT_EQ(ready.verdict, LabelWorkbookReadiness::Verdict::Refused);
    EXPECT_EQ(ready.message,
              "第2考场安排了3个班级,每个考场最多安排两个班级!请先清除第2考场后重新安排.");
}

// 0(1)班 ends 10(1)班: whole entries keep them apart, so the grade-0 class can be placed.
TEST(PlanMends, ListsCompareWholeEntries) {
    ExamSession s;
    Exam& exam = s.Seed(Interleaved({MakeClass(10, 1, 2), MakeClass(0, 1, 2)}), 2);
    ASSERT_EQ(exam.Classes(), (Labels{"10(1)班", "0(1)班"}));
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "10(1)班", "1", "2")).classComplete);
    EXPECT_EQ(exam.PendingClasses(), Labels{"0(1)班"});
    ASSERT_TRUE(AssignRange(exam, Range("第2考场", "0(1)班", "1", "2")).classComplete);
    EXPECT_EQ(exam.PendingClasses(), Labels{});
    EXPECT_EQ(s.Rooms(0, 1), RoomsOf(2, {{1, 2, "第2考场"}}));
}

TEST(PlanMends, AppendingImportKeepsTheEarlierClassesFirst) {
    ExamSession s;
    Exam& exam = s.Seed(Interleaved({MakeClass(2, 1, 2), MakeClass(1, 1, 2)}), 0);
    const std::filesystem::path roster = s.folder / "补充.xls";
    WriteSheetRows(roster, 1,
                   {{"年级", "班号", "姓名", "座号", "考号"},
                    {"三", "1", "甲", "", "1"},
                    {"一", "1", "乙", "", "2"}});
    ASSERT_TRUE(PrepareRosterImport(exam).ok);
    const RosterImported imported = ImportRoster(exam, roster);
    ASSERT_TRUE(imported.outcome.ok) << imported.outcome.message;
    EXPECT_EQ(s.exam().Classes(), (Labels{"二(1)班", "一(1)班", "三(1)班"}));
    EXPECT_EQ(imported.classes, (Labels{"二(1)班", "一(1)班", "三(1)班"}));
    EXPECT_EQ(HeadCount(exam, "一(1)班"), 3);
}

TEST(PlanMends, DamagedRoomCountListsNoRooms) {
    ExamSession s;
    s.Seed(MakeClass(1, 1, 2), 0);
    for (const char* count : {"99999999", "10000"}) {
        SCOPED_TRACE(count);
        s.StoreSetting("班级设置", "班级数", count);
        EXPECT_EQ(s.Reopen().RoomCount(), 0);
        EXPECT_TRUE(Exam::RoomNames(s.exam().RoomCount()).empty());
    }
    s.StoreSetting("班级设置", "班级数", "9999");
    EXPECT_EQ(s.Reopen().RoomCount(), 9999);
}

// What a crash between the settings write and the roster write, or an earlier version, leaves
// behind: opening the exam reads it as its ranges say and writes nothing; bringing it in line
// writes exactly that.
TEST(PlanMends, OpeningReadsThePlanAndBringingInLineWritesIt) {
    ExamSession s;
    s.Seed(Interleaved({MakeClass(1, 1, 6), MakeClass(1, 2, 4)}), 2);
    s.StoreSetting("考场分配", "一(1)班", "第1考场|1-3,第2考场|4-6,");  // roster not yet written
    s.StoreSetting("考场设置", "第1考场", "一(2)班,");                  // no range of 一(2)班
    s.StoreSetting("已编排班级", "所有已编排班级", "一(2)班,");
    s.StoreSetting("考场地点", "第1考场", "一(1)班");
    s.StoreSetting("考场地点", "已经设置", "一(1)班,二(9)班,");
    ASSERT_TRUE(
        ExamWorkspace::WriteExamRecord(s.folder.path(), s.name, "班级组成", "三(3)班,一(2)班,"));
    const std::string jiluBefore = ReadFileBytes(ExamWorkspace::JiluIni(s.folder.path()));
    const std::string settingsBefore = s.SetIniBytes();
    const std::string databaseBefore =
        ReadFileBytes(ExamWorkspace::RosterDatabase(s.folder.path(), s.name));

    Exam& exam = s.Reopen();
    const auto expectThePlan = [&] {
        EXPECT_EQ(exam.Classes(), (Labels{"一(2)班", "一(1)班"}));
        EXPECT_EQ(exam.Settings().Read("已编排班级", "所有已编排班级"), "一(1)班,");
        EXPECT_EQ(exam.Settings().Read("考场设置", "第1考场"), "一(1)班,");
        EXPECT_EQ(exam.Settings().Read("考场设置", "第2考场"), "一(1)班,");
        EXPECT_EQ(exam.Settings().Read("考场地点", "已经设置"), "一(1)班,");
        EXPECT_EQ(exam.PendingClasses(), Labels{"一(2)班"});
    };
    expectThePlan();
    EXPECT_TRUE(ExamOutOfLine(exam));
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::JiluIni(s.folder.path())), jiluBefore);
    EXPECT_EQ(s.SetIniBytes(), settingsBefore);
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::RosterDatabase(s.folder.path(), s.name)),
              databaseBefore);

    ASSERT_TRUE(BringExamInLine(exam).ok);
    expectThePlan();
    EXPECT_FALSE(ExamOutOfLine(exam));
    EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), "一(1)班,");
    EXPECT_EQ(s.Setting("考场设置", "第1考场"), "一(1)班,");
    EXPECT_EQ(s.Setting("考场设置", "第2考场"), "一(1)班,");
    EXPECT_EQ(s.Setting("考场地点", "已经设置"), "一(1)班,");
    EXPECT_EQ(ExamWorkspace::ReadExamRecord(s.folder.path(), s.name, "班级组成"),
              "一(2)班,一(1)班,");
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(6, {{1, 3, "第1考场"}, {4, 6, "第2考场"}}));
    EXPECT_EQ(s.Rooms(1, 2), RoomsOf(4, {}));

    // An exam in line is left byte for byte as it is.
    const std::string settings = s.SetIniBytes();
    const std::string database =
        ReadFileBytes(ExamWorkspace::RosterDatabase(s.folder.path(), s.name));
    ASSERT_TRUE(BringExamInLine(s.Reopen()).ok);
    EXPECT_EQ(s.SetIniBytes(), settings);
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::RosterDatabase(s.folder.path(), s.name)), database);
}

// The roster's summary spares a writer the read of every student's room only while it is true:
// rooms changed by another program, or ranges edited by hand, are found and brought in line.
TEST(PlanMends, RoomsChangedBehindTheSummaryAreStillBroughtInLine) {
    ExamSession s;
    Exam& exam = s.Seed(Interleaved({MakeClass(1, 1, 6), MakeClass(1, 2, 4)}), 2);
    ASSERT_TRUE(AssignRange(exam, Range("第1考场", "一(1)班", "1", "6")).outcome.ok);
    ASSERT_TRUE(AssignRange(exam, Range("第2考场", "一(2)班", "1", "4")).outcome.ok);
    ASSERT_TRUE(exam.Store().ReadSummary().has_value());
    const auto byOtherProgram = [&](const std::string& sql) {
        ByOtherProgram(s, s.folder.path(), sql);
    };
    byOtherProgram(
        "UPDATE 基本情况 SET 考场='第2考场' WHERE rowid=(SELECT MIN(rowid) FROM 基本情况)");
    EXPECT_TRUE(ExamOutOfLine(s.Reopen()));
    ASSERT_TRUE(BringExamInLine(s.exam()).ok);
    EXPECT_EQ(s.Rooms(1, 1), RoomsOf(6, {{1, 6, "第1考场"}}));

    s.StoreSetting("考场分配", "一(2)班", "第2考场|1-2,第1考场|3-4,");
    s.StoreSetting("考场设置", "第1考场", "一(1)班,一(2)班,");
    EXPECT_TRUE(ExamOutOfLine(s.Reopen()));
    ASSERT_TRUE(BringExamInLine(s.exam()).ok);
    EXPECT_FALSE(ExamOutOfLine(s.Reopen()));
    EXPECT_EQ(s.Rooms(1, 2), RoomsOf(4, {{1, 2, "第2考场"}, {3, 4, "第1考场"}}));
}

// Over random changes, by the program and behind its back, an exam reads as in line or not the
// same with the roster's summary as without it, and bringing it in line gives the same rooms.
TEST(PlanMends, TheSummaryNeverChangesWhatIsInLine) {
    ExamSession s;
    s.Seed(Interleaved({MakeClass(1, 1, 7), MakeClass(1, 2, 5), MakeClass(2, 1, 6)}), 4);
    const auto byOtherProgram = [&](const std::string& sql) {
        ByOtherProgram(s, s.folder.path(), sql);
    };
    const char* labels[] = {"一(1)班", "一(2)班", "二(1)班"};
    std::mt19937 random(28);
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        const std::string label = labels[random() % 3];
        const std::string room = "第" + std::to_string(1 + random() % 4) + "考场";
        const std::string first = std::to_string(1 + random() % 3);
        const std::string last = std::to_string(3 + random() % 3);
        switch (random() % 5) {
            case 0:
                (void)AssignRange(s.Reopen(),
                                  Range(room.c_str(), label.c_str(), first.c_str(), last.c_str()));
                break;
            case 1:
                (void)ClearRoom(s.Reopen(), room);
                break;
            case 2:
                byOtherProgram("UPDATE 基本情况 SET 考场='" + room +
                               "' WHERE rowid=(SELECT rowid FROM 基本情况 ORDER BY random() "
                               "LIMIT 1)");
                break;
            case 3:
                s.StoreSetting("考场分配", label, room + "|" + first + "-" + last + ",");
                break;
            default:
                byOtherProgram("INSERT INTO 基本情况(年级,班号,姓名) VALUES(1,2,'新生')");
                break;
        }
        if (!CheckRanges(s.Reopen()).ok) {
            s.StoreSetting("考场分配", label, "");  // a hand edit the program refuses to print
            continue;
        }
        // The same exam without its summary: the check reads every student's room.
        TempFolder without;
        std::filesystem::copy(s.folder.path(), without.path(),
                              std::filesystem::copy_options::recursive);
        ByOtherProgram(s, without.path(), "DROP TRIGGER IF EXISTS 名册核对_新增");
        Exam plain(without.path(), s.name);
        ASSERT_FALSE(plain.Store().ReadSummary().has_value());
        EXPECT_EQ(ExamOutOfLine(s.Reopen()), ExamOutOfLine(plain));
        ASSERT_TRUE(BringExamInLine(s.exam()).ok);
        ASSERT_TRUE(BringExamInLine(plain).ok);
        s.exam().Store().KeepNotedSummary();  // as a command that succeeded leaves it
        for (const auto& [grade, number] : {std::pair{1, 1}, {1, 2}, {2, 1}}) {
            EXPECT_EQ(s.Rooms(grade, number), RoomsOfClass(without.path(), s.name, grade, number));
        }
        EXPECT_FALSE(ExamOutOfLine(s.Reopen()));
    }
}

// Ranges a hand edit made overlap or reach past the class: nothing is printed from them, no
// workbook and no room pack.
TEST(PlanMends, DamagedRangesAreNamedAndNothingIsPrinted) {
    const struct {
        const char* ranges;
        const char* fault;
    } cases[] = {
        {"第1考场|1-4,第2考场|3-6,", "第1考场|1-4与第2考场|3-6重叠"},
        {"第1考场|1-7,", "第1考场|1-7超出该班的6名学生"},
        {"第1考场|0-6,", "第1考场|0-6超出该班的6名学生"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranges);
        ExamSession s;
        s.Seed(MakeClass(1, 1, 6), 2);
        s.StoreSetting("考场分配", "一(1)班", c.ranges);
        Exam& exam = s.Reopen();
        const std::string expected = std::string("考试设置文件中一(1)班的考场分配有误:") + c.fault +
                                     ",请清除有关考场后重新安排!没有写入任何文件.";
        const Outcome ranges = CheckRanges(exam);
        EXPECT_FALSE(ranges.ok);
        EXPECT_EQ(ranges.message, expected);
        Progress unwatched;
        const std::filesystem::path target = s.folder / "名册导出.xls";
        const Outcome written = WriteRosterExport(exam, target, "名册导出.xls", unwatched);
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.message, expected);
        EXPECT_FALSE(std::filesystem::exists(target));
        // Nor is the room pack drawn.
        bool drawn = false;
        const Outcome pack = WriteRoomPack(exam, {{PackForm::RoomList}, {}}, "考务材料.pdf",
                                           [&](const PageDocument&) {
                                               drawn = true;
                                               return WriteResult::Written();
                                           });
        EXPECT_EQ(pack.message, expected);
        EXPECT_FALSE(drawn);
    }
}

}  // namespace
}  // namespace quarnel::test
