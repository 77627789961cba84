// The whole life of an exam through quarnel-cli, run as a separate program on a program folder:
// template, import, rooms, assignments with a split class and a clear, invigilators, status,
// labels with and without their question answered, and the roster export. Every step is checked
// in what the program prints, its exit status, the settings, the records and the workbooks.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "exam/RosterTemplate.h"
#include "support/ExamFixture.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

const char* const kExam = "期中";

std::vector<std::string> Head(std::vector<std::string> row, std::size_t n) {
    row.resize(n);
    return row;
}

class CliExamLife : public ::testing::Test, public CliSession {
  protected:
    std::vector<std::string> Rooms(std::int64_t grade, std::int64_t classNumber) const {
        return RoomsOfClass(programFolder.path(), kExam, grade, classNumber);
    }
    std::string Placed() const { return Setting(kExam, "已编排班级", "所有已编排班级"); }
};

TEST_F(CliExamLife, FromTheTemplateToBothWorkbooks) {
    const fs::path blank = files / "名册.xls";
    ExpectDone({"template", blank.string()});
    EXPECT_EQ(ReadFileBytes(blank), RosterTemplateBytes());
    EXPECT_EQ(ReadFileBytes(ExamWorkspace::TemplateFile(programFolder.path())),
              RosterTemplateBytes());

    const fs::path roster = files / "期中名册.xls";
    WriteSheetRows(roster, 2, {kSmallRoster.begin() + 1, kSmallRoster.end()}, blank);
    ExpectDone({"import", kExam, roster.string()}, "导入完毕!\n全校共有学生 11 人\n");
    EXPECT_EQ(ReadRoster(programFolder.path(), kExam).size(), 11u);

    // 一(1)班 split over both rooms; 第2考场 cleared once on the way.
    ExpectDone({"rooms", kExam, "2"});
    EXPECT_EQ(Setting(kExam, "班级设置", "班级数"), "2");
    ExpectDone({"assign", kExam, "第1考场", "一(1)班", "1", "4"});
    ExpectDone({"assign", kExam, "1", "一(2)班", "1", "3"});
    ExpectDone({"assign", kExam, "2", "二(1)班", "1", "2"});
    EXPECT_EQ(Placed(), "一(2)班,二(1)班,");

    // An empty location leaves the room's location as it is.
    ExpectDone({"invigilate", kExam, "第1考场", "一(1)班", "张老师,李老师"}, "设置成功\n");
    ExpectDone({"invigilate", kExam, "2", "", "王老师"}, "设置成功\n");
    EXPECT_EQ(Setting(kExam, "监考设置", "第1考场老师"), "张老师,李老师,");
    EXPECT_EQ(Setting(kExam, "监考设置", "第2考场老师"), "王老师,");
    EXPECT_EQ(Setting(kExam, "考场地点", "第1考场"), "一(1)班");
    EXPECT_EQ(Setting(kExam, "考场地点", "第2考场"), "");

    // 一(1)班 is still pending: the question stops the labels unless --yes answers it.
    const fs::path early = files / "早的标签.xls";
    Expect({"labels", kExam, early.string()}, 1, "", "未设置完考场,确定要导出吗?\n");
    EXPECT_FALSE(fs::exists(early));
    ExpectDone({"labels", kExam, early.string(), "--yes"}, "导出完毕\n");
    EXPECT_EQ(ReadTextsWithXlrd(early).size(), 4u);

    ExpectDone({"clear", kExam, "第2考场"});
    EXPECT_EQ(Placed(), "一(2)班,");
    EXPECT_EQ(Rooms(2, 1), RoomsOf(2, {}));
    ExpectDone({"assign", kExam, "2", "一(1)班", "5", "6"});
    ExpectDone({"assign", kExam, "2", "二(1)班", "1", "2"});
    ExpectDone({"invigilate", kExam, "2", "二(1)班", "王老师"}, "设置成功\n");
    EXPECT_EQ(Rooms(1, 1), RoomsOf(6, {{1, 4, "第1考场"}, {5, 6, "第2考场"}}));
    EXPECT_EQ(Rooms(1, 2), RoomsOf(3, {{1, 3, "第1考场"}}));
    EXPECT_EQ(Rooms(2, 1), RoomsOf(2, {{1, 2, "第2考场"}}));

    ExpectDone({"status", kExam},
               "考试名称: 期中\n"
               "全校共有学生 11 人\n"
               "考场数: 2\n"
               "第1考场  考场地点: 一(1)班  监考老师: 张老师,李老师\n"
               "    一(1)班 1-4\n"
               "    一(2)班 1-3\n"
               "第2考场  考场地点: 二(1)班  监考老师: 王老师\n"
               "    一(1)班 5-6\n"
               "    二(1)班 1-2\n"
               "班级: 3个\n"
               "    一(1)班  人数 6  已排 6  第1考场 1-4, 第2考场 5-6\n"
               "    一(2)班  人数 3  已排 3  第1考场 1-3\n"
               "    二(1)班  人数 2  已排 2  第2考场 1-2\n"
               "待选班级: 无\n");

    const fs::path exported = files / "名册导出.xls";
    ExpectDone({"export", kExam, exported.string()}, "导出完毕\n");
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(exported);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].Row(7),
              (std::vector<std::string>{"5", "一(1)班", "钱七", "2024105", "第2考场", "二(1)班"}));

    const fs::path labels = files / "标签.xls";
    ExpectDone({"labels", kExam, labels.string()}, "导出完毕\n");
    const std::vector<SheetTexts> book = ReadTextsWithXlrd(labels);
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book[3].name, "第2考场标签");
    EXPECT_EQ(Head(book[3].Row(4), 4),
              (std::vector<std::string>{"一(1)班", "2", "2024105 - 2024106", "王老师"}));
}

TEST_F(CliExamLife, StatusOfAnExamBeforeItsRoster) {
    ExpectDone({"status", "期末"},
               "考试名称: 期末\n没有学生名册\n考场数: 0\n班级: 无\n待选班级: 无\n");
}

// Without --folder the program folder is the one the program lies in, wherever it is started.
TEST_F(CliExamLife, WithoutFolderWorksOnTheFolderOfTheProgram) {
    SeedExam(programFolder.path(), kExam, MakeClass(1, 1, 3));
    const fs::path installed = programFolder / "quarnel-cli";
    fs::copy_file(QUARNEL_CLI, installed);
    const SeparateOutputs run = RunCommandApart({installed.string(), "status", kExam});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("考场数")), "考试名称: 期中\n全校共有学生 3 人\n");
}

}  // namespace
}  // namespace quarnel::test
