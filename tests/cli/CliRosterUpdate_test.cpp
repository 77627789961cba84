// SPDX-License-Identifier: GPL-3.0-or-later
// A corrected roster imported into a planned exam with --update: a renamed, a renumbered, a
// withdrawn and a late student. Every placed student keeps his room and desk, the withdrawn one's
// desk stays empty on the seat labels and out of the door label's count, the export lists him as
// withdrawn, and the late student waits at the end of his class for a room.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ExamFixture.h"
#include "support/ExternalTools.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const char* const kExam = "期中";

// kSmallRoster corrected: 张三 is 张叁 now, 李四's 考号 changed, 王五 left, 刘九 came late.
const std::vector<SheetRow> kCorrected = {
    {"年级", "班号", "姓名", "座号", "考号"}, {"一", "1", "张叁", "1", "2024101"},
    {"一", "2", "周甲", "1", "2024201"},      {"一", "1", "李四", "2", "2024199"},
    {"二", "1", "冯丁", "1", "2024301"},      {"一", "1", "赵六", "4", "2024104"},
    {"一", "2", "吴乙", "2", "2024202"},      {"二", "1", "陈戊", "2", "2024302"},
    {"一", "1", "钱七", "5", "2024105"},      {"一", "2", "郑丙", "3", "2024203"},
    {"一", "1", "孙八", "6", "2024106"},      {"一", "1", "刘九", "7", "2024107"},
};

const char* const kPreview =
    "新增 1 人:\n  一(1)班 刘九\n"
    "退出 1 人:\n  一(1)班 王五\n"
    "修改 2 人:\n  一(1)班 张叁(姓名 张三→张叁)\n  一(1)班 李四(考号 2024102→2024199)\n";

class CliRosterUpdate : public ::testing::Test, public CliSession {
  protected:
    void SetUp() override {
        ImportAndPlaceSmallRoster(kExam);
        ExpectDone({"invigilate", kExam, "1", "一(1)班", "张老师"}, "设置成功\n");
        ExpectDone({"invigilate", kExam, "2", "一(2)班", "李老师,王老师"}, "设置成功\n");
        corrected = (files / "更正名册.xls").string();
        WriteSheetRows(corrected, 1, kCorrected);
    }
    std::vector<std::string> Rooms(std::int64_t grade, std::int64_t number) const {
        return RoomsOfClass(programFolder.path(), kExam, grade, number);
    }

    std::string corrected;
};

TEST_F(CliRosterUpdate, TheDryRunShowsWhatChangesAndChangesNothing) {
    const auto before = SnapshotTree(programFolder.path());
    ExpectDone({"import", kExam, corrected, "--update", "--dry-run"}, kPreview);
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
}

TEST_F(CliRosterUpdate, PlacedStudentsKeepTheirDesksAndThePrintsShowWhoSits) {
    ExpectDone(
        {"import", kExam, corrected, "--update"},
        std::string(kPreview) +
            "名册更新完毕!新增1人,退出1人,修改2人.\n全校共有学生 11 人(另有退出考试 1 人)\n");
    const std::vector<Student> roster = ReadRoster(programFolder.path(), kExam);
    ASSERT_EQ(roster.size(), 12u);
    EXPECT_EQ(roster.front().name, "张叁");
    EXPECT_EQ(roster.back().name, "刘九");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(7, {{1, 6, "第1考场"}}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(3, {{1, 3, "第2考场"}}));
    EXPECT_EQ(Setting(kExam, "已编排班级", "所有已编排班级"), "一(2)班,二(1)班,");
    // Running it again finds nothing more to change.
    ExpectDone({"import", kExam, corrected, "--update", "--dry-run"},
               "新增 0 人\n退出 0 人\n修改 0 人\n");

    const fs::path labels = files / "标签.xls";
    ExpectDone({"labels", kExam, labels.string(), "--yes"}, "导出完毕\n");
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(labels);
    ASSERT_EQ(sheets.size(), 4u);
    const SheetTexts& seats = sheets[0];
    EXPECT_EQ(seats.At("B2"), "张叁");
    EXPECT_EQ(seats.At("C5"), "2024199");
    EXPECT_EQ(seats.At("B8"), "");  // 王五's desk, empty
    EXPECT_EQ(seats.At("B9"), "");
    EXPECT_EQ(seats.At("B11"), "赵六");  // at his desk, the fourth
    EXPECT_EQ(seats.At("B12"), "第1考场04");
    const SheetTexts& door = sheets[2];
    EXPECT_EQ(door.Row(4),
              (std::vector<std::string>{"一(1)班", "5", "2024101 - 2024106", "张老师", "", ""}));

    const fs::path exported = files / "导出.xls";
    ExpectDone({"export", kExam, exported.string()}, "导出完毕\n");
    const SheetTexts first = ReadTextsWithXlrd(exported).front();
    EXPECT_EQ(first.Row(3),
              (std::vector<std::string>{"1", "一(1)班", "张叁", "2024101", "第1考场", "一(1)班"}));
    EXPECT_EQ(first.Row(5),
              (std::vector<std::string>{"3", "一(1)班", "赵六", "2024104", "第1考场", "一(1)班"}));
    EXPECT_EQ(first.Row(8), (std::vector<std::string>{"6", "一(1)班", "刘九", "2024107", "", ""}));
    EXPECT_EQ(first.Row(9),
              (std::vector<std::string>{"", "一(1)班", "王五", "2024103", "已退出考试", ""}));

    // The room pack prints him nowhere either.
    const fs::path pdf = files / "考务.pdf";
    ExpectDone({"pack", kExam, pdf.string(), "--yes"}, "导出完毕\n");
    const std::string text = PdfText(pdf);
    EXPECT_EQ(text.find("王五"), std::string::npos);
    EXPECT_EQ(text.find("2024103"), std::string::npos);
    EXPECT_NE(text.find("张叁"), std::string::npos);
}

TEST_F(CliRosterUpdate, BadRostersAreRefusedAndChangeNothing) {
    struct Case {
        std::size_t row, column;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {4, 2, "冯丁2", "导入的表格有错误,第5行中姓名不能含有阿拉伯数字!"},
        // 周甲 given 张叁's 考号: matched by it, 张叁 would be renamed and 周甲 withdrawn.
        {2, 4, "2024101",
         "第2行和第3行的考号都是2024101,更新名册时每个考号只能属于一名学生,请改正后重新导入!"},
        {11, 4, "2024105",
         "第9行和第12行的考号都是2024105,更新名册时每个考号只能属于一名学生,请改正后重新导入!"},
    };
    const auto before = SnapshotTree(programFolder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = files / "有错的名册.xls";
        std::vector<SheetRow> rows = kCorrected;
        rows[c.row][c.column] = c.text;
        WriteSheetRows(file, 1, rows);
        ExpectRefused({"import", kExam, file.string(), "--update", "--dry-run"}, c.message);
        ExpectRefused({"import", kExam, file.string(), "--update"}, c.message);
        EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
    }
}

}  // namespace
}  // namespace quarnel::test
