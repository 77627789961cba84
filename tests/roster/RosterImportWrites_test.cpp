// SPDX-License-Identifier: GPL-3.0-or-later
// What an import writes into a new exam's database: the records in the file's order, many to a
// statement, and the class index that later class lookups go through, made once they are in.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "exam/Exam.h"
#include "roster/RosterImport.h"
#include "store/RosterStore.h"
#include "support/ExamSession.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

TEST(RosterImportWrites, RecordsInTheFilesOrderAndTheClassIndex) {
    constexpr std::array<const char*, 3> kGrades = {"三", "一", "二"};
    constexpr std::array<const char*, 5> kGiven = {"甲", "乙", "丙", "丁", "戊"};
    ExamSession s;
    // More rows than one statement takes, in classes that do not come in order.
    std::vector<SheetRow> rows = {{"年级", "班号", "姓名", "座号", "考号"}};
    std::vector<std::string> expected;
    for (int i = 0; i < 150; ++i) {
        const std::string grade = kGrades[i % 3];
        const std::string klass = std::to_string(i * 7 % 5 + 1);
        const std::string name = std::string("学") + kGiven[i % 5] + kGiven[i / 5 % 5];
        rows.push_back({grade, klass, name, "", std::to_string(20240001 + i)});
        expected.push_back(std::to_string(i % 3 == 0 ? 3 : i % 3) + "|" + klass + "|" + name);
    }
    const std::filesystem::path roster = s.folder / "名册.xls";
    WriteSheetRows(roster, 1, rows);

    Exam& exam = s.Reopen();
    ASSERT_TRUE(PrepareRosterImport(exam).ok);
    const RosterImported imported = ImportRoster(exam, roster);
    ASSERT_TRUE(imported.outcome.ok) << imported.outcome.message;
    EXPECT_EQ(imported.studentCount, 150);

    RosterStore stored;
    ASSERT_TRUE(stored.Connect(exam.Database()));
    EXPECT_TRUE(stored.HasClassIndex());
    stored.OpenTable(RosterStore::kTable);
    std::vector<std::string> read;
    ASSERT_TRUE(stored.MoveFirst());
    while (read.size() < static_cast<std::size_t>(stored.RecordCount())) {
        read.push_back(stored.ReadText(RecordField::Grade) + "|" +
                       stored.ReadText(RecordField::ClassNumber) + "|" +
                       stored.ReadText(RecordField::Name));
        ASSERT_TRUE(stored.MoveNext());
    }
    EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace quarnel::test
