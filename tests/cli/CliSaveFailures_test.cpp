// SPDX-License-Identifier: GPL-3.0-or-later
// A file the operator asked for that cannot be written is refused naming the cause where it is
// a full disk or a read-only file, with the file's path, and no earlier file of the name changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliSession.h"
#include "exam/ExamWorkspace.h"
#include "support/ImmutableFile.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExam = "期中";
// Where an output command names the file it writes.
constexpr const char* kTarget = "{file}";

struct OutputCommand {
    const char* file;
    std::vector<std::string> line;  // the command line, the file written where kTarget stands
    const char* done;               // what it prints when it wrote the file

    std::vector<std::string> arguments(const std::string& target) const {
        std::vector<std::string> given = line;
        for (std::string& argument : given) {
            if (argument == kTarget) argument = target;
        }
        return given;
    }
};

const OutputCommand kOutputs[] = {
    {"名册导出.xls", {"export", kExam, kTarget}, "导出完毕\n"},
    {"标签.xls", {"labels", kExam, kTarget, "--yes"}, "导出完毕\n"},
    {"考务材料.pdf", {"pack", kExam, kTarget, "--yes"}, "导出完毕\n"},
    {"名册模板.xls", {"template", kTarget}, ""},
    {"场次模板.xls", {"sessions-template", kExam, kTarget}, ""},
    {"教师模板.xls", {"teachers-template", kTarget}, ""},
};

// quarnel-cli as RunCli runs it, on a disk with room for a file of at most `kibibytes` KiB.
SeparateOutputs RunOnFullDisk(const CliSession& s, const std::vector<std::string>& arguments,
                              int kibibytes = 1) {
    std::string line = "trap '' XFSZ; ulimit -f " + std::to_string(kibibytes) + "; exec '" +
                       std::string(QUARNEL_CLI) + "' --folder '" + s.programFolder.path().string() +
                       "' --today '" + kFixedTodayText + "'";
    for (const std::string& argument : arguments) line += " '" + argument + "'";
    return RunCommandApart({"/bin/bash", "-c", line});
}

TEST(CliSaveFailures, AFullDiskIsNamedWithTheFile) {
    CliSession s;
    s.ImportAndPlaceSmallRoster(kExam);
    for (const OutputCommand& output : kOutputs) {
        const std::string target = (s.files / output.file).string();
        SCOPED_TRACE(target);
        WriteFileBytes(target, "earlier");
        const SeparateOutputs run = RunOnFullDisk(s, output.arguments(target));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "无法保存文件" + target + ",磁盘已满!\n");
        EXPECT_EQ(ReadFileBytes(target), "earlier");
        // With room on the disk the same command writes it.
        s.ExpectDone(output.arguments(target), output.done);
    }
}

TEST(CliSaveFailures, AReadOnlyFileIsNamedAndKept) {
    CliSession s;
    s.ImportAndPlaceSmallRoster(kExam);
    for (const OutputCommand& output : kOutputs) {
        const std::string target = (s.files / output.file).string();
        SCOPED_TRACE(target);
        WriteFileBytes(target, "earlier");
        const ImmutableFile locked(target);
        if (!locked.Set()) GTEST_SKIP() << "the immutable flag cannot be set here";
        s.ExpectRefused(output.arguments(target), "无法保存文件" + target + ",文件只读!");
        EXPECT_EQ(ReadFileBytes(target), "earlier");
    }
}

// The commands that write a settings file of the exam (set.ini) or of the program folder
// (jilu.ini), with what the refusal says the operation left.
struct SettingsCommand {
    std::vector<std::string> arguments;
    bool programFolderFile;   // jilu.ini, else the exam's set.ini
    const char* consequence;  // after "无法保存文件FILE,CAUSE!"
};

std::vector<SettingsCommand> SettingsCommands(const CliSession& s) {
    const std::string laterRoster = (s.files / "三年级.xls").string();
    WriteSheetRows(laterRoster, 1,
                   {{"年级", "班号", "姓名", "座号", "考号"}, {"三", "1", "林一", "1", "2024401"}});
    return {
        {{"rooms", kExam, "3"}, false, "本次操作没有保存."},
        {{"clear", kExam, "1"}, false, "本次操作没有保存."},
        {{"invigilate", kExam, "1", "一楼", "张老师"}, false, "本次操作没有保存."},
        {{"import", kExam, laterRoster, "--append"}, true, "本次导入的学生已全部撤销,请重新导入!"},
        {{"remove-exam", kExam, "--yes"}, true, "考试没有删除!"},
    };
}

fs::path SettingsFileOf(const CliSession& s, const SettingsCommand& command) {
    return command.programFolderFile ? ExamWorkspace::JiluIni(s.programFolder.path())
                                     : ExamWorkspace::SetIni(s.programFolder.path(), kExam);
}

TEST(CliSaveFailures, AReadOnlySettingsFileIsNamedAndNothingChanges) {
    CliSession s;
    s.ImportAndPlaceSmallRoster(kExam);
    for (const SettingsCommand& command : SettingsCommands(s)) {
        const fs::path file = SettingsFileOf(s, command);
        SCOPED_TRACE(Shown(command.arguments));
        const std::string before = ReadFileBytes(file);
        const std::string statusBefore = s.Call({"status", kExam}).out;
        {
            const ImmutableFile locked(file);
            if (!locked.Set()) GTEST_SKIP() << "the immutable flag cannot be set here";
            s.ExpectRefused(command.arguments,
                            "无法保存文件" + file.string() + ",文件只读!" + command.consequence);
        }
        EXPECT_EQ(ReadFileBytes(file), before);
        EXPECT_EQ(s.Call({"status", kExam}).out, statusBefore);
    }
}

TEST(CliSaveFailures, ASettingsWriteOnAFullDiskIsNamedAndNothingChanges) {
    CliSession s;
    s.ImportAndPlaceSmallRoster(kExam);
    for (const SettingsCommand& command : SettingsCommands(s)) {
        if (command.programFolderFile) continue;  // those commands write other files first
        const fs::path file = SettingsFileOf(s, command);
        SCOPED_TRACE(Shown(command.arguments));
        // Larger than the disk's room, which the message itself still fits in.
        WriteFileBytes(
            file, ReadFileBytes(file) + "[Padding]\r\nText=" + std::string(2048, 'x') + "\r\n");
        const std::string before = ReadFileBytes(file);
        const SeparateOutputs run = RunOnFullDisk(s, command.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "无法保存文件" + file.string() + ",磁盘已满!" + command.consequence + "\n");
        EXPECT_EQ(ReadFileBytes(file), before);
    }
}

}  // namespace
}  // namespace quarnel::test
