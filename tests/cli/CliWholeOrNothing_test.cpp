// SPDX-License-Identifier: GPL-3.0-or-later
// Reading commands read and nothing else, whoever holds the program folder; a writing command
// that is refused, by its checks or by a disk that fills up on the way, leaves every file as it
// was; damage is named instead of printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/ProgramFolderLock.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "exam/ExamTexts.h"
#include "support/PdfPages.h"
#include "support/SheetRows.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExam = "期中";

// An exam with 一(1)班 1-4 in 第1考场, 一(2)班 in 第2考场 and invigilators in both rooms.
void MakeExam(const CliSession& s) {
    s.ExpectDone({"import", kExam, s.WriteSmallRoster("名册.xls")},
                 "导入完毕!\n全校共有学生 11 人\n");
    s.ExpectDone({"rooms", kExam, "3"});
    s.ExpectDone({"assign", kExam, "1", "一(1)班", "1", "4"});
    s.ExpectDone({"assign", kExam, "2", "一(2)班", "1", "3"});
    s.ExpectDone({"invigilate", kExam, "1", "", "张老师"}, "设置成功\n");
    s.ExpectDone({"invigilate", kExam, "2", "", "李老师"}, "设置成功\n");
    s.ExpectDone({"invigilate", kExam, "3", "", "王老师"}, "设置成功\n");
}

// What a kill between the two writes of `assign 3 一(1)班 5 6` leaves: the range in set.ini, the
// room list and the students' rooms not yet.
void LeaveOutOfLine(const CliSession& s) {
    ASSERT_TRUE(ExamWorkspace::WriteSetting(s.programFolder.path(), kExam, "考场分配", "一(1)班",
                                            "第1考场|1-4,第3考场|5-6,"));
}

std::vector<std::string> RoomColumn(const fs::path& exportFile, int students) {
    const std::vector<SheetTexts> sheets = ReadTextsWithXlrd(exportFile);
    std::vector<std::string> rooms;
    if (sheets.empty()) return rooms;
    for (int row = 3; row < 3 + students; ++row)
        rooms.push_back(sheets.front().At("E" + std::to_string(row)));
    return rooms;
}

TEST(CliWholeOrNothing, ReadingCommandsAnswerFromThePlanAndWriteNothingBesideALockHolder) {
    CliSession s;
    MakeExam(s);
    LeaveOutOfLine(s);
    const auto before = SnapshotTree(s.programFolder.path());
    {
        const ProgramFolderLock window(s.programFolder.path());
        ASSERT_EQ(window.state(), ProgramFolderLock::State::Held);

        const SeparateOutputs status = s.Call({"status", kExam});
        EXPECT_EQ(status.exitCode, 0) << status.err;
        EXPECT_NE(status.out.find("第3考场  考场地点: 未设置  监考老师: 王老师\n    一(1)班 5-6\n"),
                  std::string::npos)
            << status.out;
        EXPECT_NE(status.out.find("一(1)班  人数 6  已排 6  第1考场 1-4, 第3考场 5-6"),
                  std::string::npos)
            << status.out;
        EXPECT_NE(status.out.find("下一个写入的命令会将其整理一致"), std::string::npos);

        const fs::path exported = s.files / "名册导出.xls";
        s.ExpectDone({"export", kExam, exported.string()}, "导出完毕\n");
        EXPECT_EQ(RoomColumn(exported, 6),
                  (std::vector<std::string>{"第1考场", "第1考场", "第1考场", "第1考场", "第3考场",
                                            "第3考场"}));
        s.ExpectDone({"labels", kExam, (s.files / "标签.xls").string(), "--yes"}, "导出完毕\n");
        EXPECT_EQ(ReadTextsWithXlrd(s.files / "标签.xls")[2].name, "第3考场");
        const fs::path pack = s.files / "座位表.pdf";
        s.ExpectDone({"pack", kExam, pack.string(), "--forms", "座位表", "--yes"}, "导出完毕\n");
        const std::vector<PdfPage> plans = ReadPdfPages(pack);
        ASSERT_EQ(plans.size(), 3u);
        EXPECT_NE(plans[2].text.find("第3考场 座位表 (共2人)"), std::string::npos) << plans[2].text;
        EXPECT_EQ(plans[2].WordsReading("2024105").size(), 1u);
        EXPECT_EQ(plans[2].WordsReading("2024106").size(), 1u);
        const SeparateOutputs dryRun = s.Call({"auto", kExam, "--per-room", "30", "--dry-run"});
        EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;

        // A writing command waits for nobody: it is refused and changes nothing either.
        s.ExpectRefused({"rooms", kExam, "3"}, cli::FolderInUseMessage(s.programFolder.path()));
        EXPECT_EQ(SnapshotTree(s.programFolder.path()), before);
    }
    // Free again, the next writer brings the exam in line before its own change.
    s.ExpectDone({"rooms", kExam, "3"});
    EXPECT_EQ(s.Setting(kExam, "考场设置", "第3考场"), "一(1)班,");
    EXPECT_EQ(s.Setting(kExam, "已编排班级", "所有已编排班级"), "一(2)班,一(1)班,");
    const SeparateOutputs status = s.Call({"status", kExam});
    EXPECT_EQ(status.out.find("下一个写入的命令会将其整理一致"), std::string::npos);
}

// The writing commands with a disk that fills after 1, 2, … kilobytes of any file: each either
// does its whole change or, refused, leaves the program folder byte for byte as it was.
TEST(CliWholeOrNothing, ANearlyFullDiskRefusesWithNothingChanged) {
    CliSession made;
    MakeExam(made);
    made.ExpectDone({"clear", kExam, "2"});
    const std::string extraRoster = made.WriteSmallRoster("补充.xls");
    const struct {
        const char* title;
        std::vector<std::string> arguments;
    } commands[] = {
        {"assign", {"assign", kExam, "2", "一(2)班", "1", "3"}},
        {"clear", {"clear", kExam, "1"}},
        {"auto", {"auto", kExam, "--per-room", "4"}},
        {"import", {"import", kExam, extraRoster}},
    };
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::recursive_directory_iterator(made.programFolder.path())) {
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    }
    const int blocks = static_cast<int>(largest / 1024) + 4;
    for (const auto& command : commands) {
        int refused = 0;
        for (int limit = 1; limit <= blocks; ++limit) {
            SCOPED_TRACE(std::string(command.title) + " within " + std::to_string(limit) + " KiB");
            TempFolder folder;
            fs::copy(made.programFolder.path(), folder.path(), fs::copy_options::recursive);
            const auto before = SnapshotTree(folder.path());
            std::string line = "trap '' XFSZ; ulimit -f " + std::to_string(limit) + "; exec '" +
                               std::string(QUARNEL_CLI) + "' --folder '" + folder.path().string() +
                               "'";
            for (const std::string& argument : command.arguments) line += " '" + argument + "'";
            const SeparateOutputs run = RunCommandApart({"/bin/bash", "-c", line});
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
            if (run.exitCode == 1) {
                ++refused;
                EXPECT_EQ(SnapshotTree(folder.path()), before) << run.err;
            }
        }
        EXPECT_GT(refused, 0) << command.title << ": no limit was tight enough to refuse it";
    }
}

TEST(CliWholeOrNothing, DamageIsNamedAndNothingIsWrittenFromIt) {
    CliSession s;
    MakeExam(s);
    const fs::path database = ExamWorkspace::RosterDatabase(s.programFolder.path(), kExam);
    const fs::path target = s.files / "名册导出.xls";
    const std::string damaged =
        std::string(exam::kDamagedDatabase) + database.string() + exam::kDamagedDatabaseEnd;

    // Pages overwritten in the middle of the file: SQLite's check finds it.
    std::string bytes = ReadFileBytes(database);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = static_cast<char>(0x5A);
    WriteFileBytes(database, bytes);
    s.ExpectRefused({"export", kExam, target.string()}, damaged);
    s.ExpectRefused({"labels", kExam, target.string(), "--yes"}, damaged);
    const fs::path pack = s.files / "考务材料.pdf";
    s.ExpectRefused({"pack", kExam, pack.string(), "--yes"}, damaged);
    s.ExpectRefused({"status", kExam}, damaged);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(pack));

    // A file that is not a database at all.
    WriteFileBytes(database, "Standard Jet DB");
    s.ExpectRefused({"export", kExam, target.string()}, damaged);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadFileBytes(database), "Standard Jet DB");
}

TEST(CliWholeOrNothing, AnEndlessSettingsFileIsDamageNotAReadUntilMemoryRunsOut) {
    CliSession s;
    MakeExam(s);
    const fs::path setIni = ExamWorkspace::SetIni(s.programFolder.path(), kExam);
    fs::remove(setIni);
    fs::create_symlink("/dev/zero", setIni);
    const std::string damaged =
        std::string(exam::kUnreadableFile) + setIni.string() + exam::kUnreadableFileEnd;
    s.ExpectRefused({"status", kExam}, damaged);
    s.ExpectRefused({"export", kExam, (s.files / "名册导出.xls").string()}, damaged);
    s.ExpectRefused({"clear", kExam, "1"}, damaged);
    EXPECT_TRUE(fs::is_symlink(setIni));
}

TEST(CliWholeOrNothing, RefusedCommandsLeaveNoTrace) {
    CliSession s;
    const auto empty = SnapshotTree(s.programFolder.path());

    // A truncated workbook makes no exam and leaves the last exam as it was.
    const std::string roster = s.WriteSmallRoster("名册.xls");
    const std::string whole = ReadFileBytes(roster);
    WriteFileBytes(s.files / "坏.xls", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(s.Call({"import", kExam, (s.files / "坏.xls").string()}).exitCode, 1);
    EXPECT_FALSE(fs::exists(ExamWorkspace::Folder(s.programFolder.path(), kExam)));
    EXPECT_EQ(fs::exists(s.programFolder / "jilu.ini"), false);

    // A template that cannot be saved where chosen is not written beside the program either.
    EXPECT_EQ(s.Call({"template", (s.files / "没有的文件夹" / "名册.xls").string()}).exitCode, 1);
    EXPECT_FALSE(fs::exists(s.programFolder / "名册模板.xls"));

    // A room size no room has is refused, not cut down to another number.
    MakeExam(s);
    const auto made = SnapshotTree(s.programFolder.path());
    s.ExpectRefused({"auto", kExam, "--per-room", "99999999999"},
                    "每考场人数超出范围,最多为2147483647!");
    EXPECT_EQ(SnapshotTree(s.programFolder.path()), made);
    EXPECT_NE(made, empty);
}

TEST(CliWholeOrNothing, UndoingAPlanOnAnExamWithoutSettingsLeavesNoSettingsFile) {
    CliSession s;
    s.ExpectDone({"import", kExam, s.WriteSmallRoster("名册.xls")},
                 "导入完毕!\n全校共有学生 11 人\n");
    const fs::path setIni = ExamWorkspace::SetIni(s.programFolder.path(), kExam);
    ASSERT_FALSE(fs::exists(setIni));
    EXPECT_EQ(s.Call({"auto", kExam, "--per-room", "4"}).exitCode, 0);
    ASSERT_TRUE(fs::exists(setIni));
    s.ExpectDone({"undo-auto", kExam},
                 "已撤销自动编排:第1考场,第2考场,第3考场,第4考场的安排已恢复,考场数为0,"
                 "监考老师和考场地点已保留.\n");
    EXPECT_FALSE(fs::exists(setIni));
    const SeparateOutputs status = s.Call({"status", kExam});
    EXPECT_NE(status.out.find("考场数: 0"), std::string::npos) << status.out;
}

TEST(CliWholeOrNothing, AKilledWritersTemporaryFileGoesWithTheNextWriteOfItsOutput) {
    CliSession s;
    MakeExam(s);
    // A process that has ended: its id is no one's now.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path target = s.files / "名册导出.xls";
    const fs::path leftover = s.files / (".名册导出.xls.tmp-" + std::to_string(gone) + "-0");
    const fs::path otherOutput = s.files / (".标签.xls.tmp-" + std::to_string(gone) + "-0");
    WriteFileBytes(leftover, "half a workbook");
    WriteFileBytes(otherOutput, "half a workbook");
    s.ExpectDone({"export", kExam, target.string()}, "导出完毕\n");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(otherOutput));  // another output's: not this write's to take
}

}  // namespace
}  // namespace quarnel::test
