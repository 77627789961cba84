// SPDX-License-Identifier: GPL-3.0-or-later
// An import into an exam whose classes are already placed: a class that gains students is no
// longer completely placed, and is pending again until its new students get a range.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exam/Exam.h"
#include "roster/RosterImport.h"
#include "support/ExamSession.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

// Seeds an exam whose class 一(1)班 is fully placed, imports a roster workbook into it and reads the
// stored settings and rooms back. PrepareRosterImport runs on the reopened exam before
// ImportRoster. One case adds a student to the placed class, which drops it from the placed list
// and makes it pending beside the new class; the other adds a new class and leaves the placed one
// alone.
TEST(AppendingImport, AClassThatGainsStudentsIsPendingAgain) {
    const struct {
        const char* name;
        std::vector<SheetRow> rows;
        std::string placedAfter;
        std::vector<std::string> pendingAfter;
    } cases[] = {
        {"a late student of the placed class",
         {{"一", "1", "丁", "", "104"}, {"一", "2", "戊", "", "201"}},
         "",
         {"一(1)班", "一(2)班"}},
        {"a new class only", {{"一", "2", "戊", "", "201"}}, "一(1)班,", {"一(2)班"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExamSession s;
        std::vector<Student> placed = MakeClass(1, 1, 3);
        for (Student& student : placed) student.room = "第1考场";
        s.Seed(placed, 2);
        s.StoreSetting("已编排班级", "所有已编排班级", "一(1)班,");
        const std::filesystem::path roster = s.folder / "名册.xls";
        std::vector<SheetRow> rows = {{"年级", "班号", "姓名", "座号", "考号"}};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        WriteSheetRows(roster, 1, rows);

        Exam& exam = s.Reopen();
        ASSERT_TRUE(PrepareRosterImport(exam).ok);
        const RosterImported imported = ImportRoster(exam, roster);
        EXPECT_TRUE(imported.outcome.ok) << imported.outcome.message;
        EXPECT_EQ(imported.classes, c.pendingAfter);
        EXPECT_EQ(s.Setting("已编排班级", "所有已编排班级"), c.placedAfter);
        // The range already given stays stored in both cases, so a class that is pending again
        // keeps its first three students in their room.
        EXPECT_EQ(s.Setting("考场分配", "一(1)班"), "第1考场|1-3,");
        // Three seeded students, plus 丁 in the case that empties the placed list.
        EXPECT_EQ(s.Rooms(1, 1).size(), c.placedAfter.empty() ? 4u : 3u);
        EXPECT_EQ(s.Rooms(1, 1).front(), "第1考场");
    }
}

}  // namespace
}  // namespace quarnel::test
