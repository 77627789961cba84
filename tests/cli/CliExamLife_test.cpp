// SPDX-License-Identifier: GPL-3.0-or-later
// The whole life of an exam through quarnel-cli, run as a separate program on a program folder:
// template, import, rooms, assignments with a split class and a clear, invigilators, status,
// labels with and without their question answered, and the roster export. Every step is checked
// in what the program prints, its exit status, the settings, the records and the workbooks.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "roster/RosterTemplate.h"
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

    // Labels before the rota: --yes answers both questions, and the door labels' invigilator
    // cells stay empty.
    const fs::path beforeRota = files / "监考前的标签.xls";
    Expect({"labels", kExam, beforeRota.string()}, 1, "", "一(1)班未设置完考场,确定要导出吗?\n");
    ExpectDone({"labels", kExam, beforeRota.string(), "--yes"}, "导出完毕\n");
    const std::vector<SheetTexts> withoutRota = ReadTextsWithXlrd(beforeRota);
    ASSERT_EQ(withoutRota.size(), 4u);
    EXPECT_EQ(withoutRota[2].name, "第1考场标签");
    EXPECT_EQ(Head(withoutRota[2].Row(4), 4),
              (std::vector<std::string>{"一(1)班", "4", "2024101 - 2024104", ""}));

    // An empty location leaves the room's location as it is.
    ExpectDone({"invigilate", kExam, "第1考场", "一(1)班", "张老师,李老师"}, "设置成功\n");
    ExpectDone({"invigilate", kExam, "2", "", "王老师"}, "设置成功\n");
    EXPECT_EQ(Setting(kExam, "监考设置", "第1考场老师"), "张老师,李老师,");
    EXPECT_EQ(Setting(kExam, "监考设置", "第2考场老师"), "王老师,");
    EXPECT_EQ(Setting(kExam, "考场地点", "第1考场"), "一(1)班");
    EXPECT_EQ(Setting(kExam, "考场地点", "第2考场"), "");

    // 一(1)班 is still pending: the question stops the labels unless --yes answers it.
    const fs::path early = files / "早的标签.xls";
    Expect({"labels", kExam, early.string()}, 1, "", "一(1)班未设置完考场,确定要导出吗?\n");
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

    // Named without its extension, the export gets it.
    const fs::path exported = files / "名册导出.xls";
    ExpectDone({"export", kExam, (files / "名册导出").string()}, "导出完毕\n");
    EXPECT_FALSE(fs::exists(files / "名册导出"));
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

    // Neither workbook is written over the roster imported, nor under another kind's extension.
    const std::string rosterBytes = ReadFileBytes(roster);
    for (const char* command : {"labels", "export"}) {
        ExpectRefused({command, kExam, roster.string()},
                      "不能保存为期中名册.xls,它是本次考试导入的学生名册,请换一个文件名!");
        ExpectRefused({command, kExam, (files / "输出.xlsx").string()},
                      "不能保存为输出.xlsx,导出的文件扩展名应为.xls,请重新输入文件名!");
    }
    EXPECT_EQ(ReadFileBytes(roster), rosterBytes);
    EXPECT_FALSE(fs::exists(files / "输出.xlsx"));
}

// Locations of many rooms are set before anyone knows who invigilates: --location-only sets the
// location alone and keeps the invigilators a room already has.
TEST_F(CliExamLife, ALocationIsSetWithoutInvigilators) {
    ImportAndPlaceSmallRoster(kExam);
    ExpectDone({"invigilate", kExam, "2", "", "王老师"}, "设置成功\n");
    ExpectDone({"invigilate", kExam, "1", "一(1)班", "--location-only"}, "设置成功\n");
    ExpectDone({"invigilate", kExam, "第2考场", "二(1)班", "--location-only"}, "设置成功\n");
    EXPECT_EQ(Setting(kExam, "监考设置", "第1考场老师"), "");
    EXPECT_EQ(Setting(kExam, "监考设置", "第2考场老师"), "王老师,");
    EXPECT_EQ(Setting(kExam, "考场地点", "第1考场"), "一(1)班");
    EXPECT_EQ(Setting(kExam, "考场地点", "第2考场"), "二(1)班");
    // Moving a room elsewhere frees its earlier location.
    ExpectDone({"invigilate", kExam, "1", "操场", "--location-only"}, "设置成功\n");
    EXPECT_EQ(Setting(kExam, "考场地点", "已经设置"), "二(1)班,操场,");

    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused({"invigilate", kExam, "1", "", "--location-only"}, "请填入考场地点!");
    ExpectRefused({"invigilate", kExam, "3", "三楼", "--location-only"},
                  "本次考试没有第3考场,共有2个考场!");
    const SeparateOutputs withNames =
        Call({"invigilate", kExam, "1", "三楼", "张老师", "--location-only"});
    EXPECT_EQ(withNames.exitCode, 2);
    EXPECT_TRUE(withNames.err.starts_with("invigilate 的参数应为: ")) << withNames.err;
    EXPECT_TRUE(SnapshotTree(programFolder.path()) == before);
}

TEST_F(CliExamLife, StatusOfAnExamThatDoesNotExistIsRefused) {
    const auto before = SnapshotTree(programFolder.path());
    ExpectRefused({"status", "期末"}, "没有名为期末的考试,请先导入该考试的学生名册!");
    EXPECT_EQ(SnapshotTree(programFolder.path()), before);
}

// An exam whose roster database was made but holds no student yet (an import never finished).
TEST_F(CliExamLife, StatusOfAnExamBeforeItsRoster) {
    SeedExam(programFolder.path(), "期末", {});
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
