// SPDX-License-Identifier: GPL-3.0-or-later
// A file the operator asked for that cannot be written is refused naming the cause where it is
// a full disk or a read-only file, with the file's path, and no earlier file of the name changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliSession.h"
#include "support/ImmutableFile.h"

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExam = "期中";

struct OutputCommand {
    const char* file;
    std::vector<std::string> (*arguments)(const std::string& target);
    const char* done;  // what it prints when it wrote the file
};

const OutputCommand kOutputs[] = {
    {"名册导出.xls",
     [](const std::string& t) -> std::vector<std::string> {
         return {"export", kExam, t};
     },
     "导出完毕\n"},
    {"标签.xls",
     [](const std::string& t) -> std::vector<std::string> {
         return {"labels", kExam, t, "--yes"};
     },
     "导出完毕\n"},
    {"考务材料.pdf",
     [](const std::string& t) -> std::vector<std::string> {
         return {"pack", kExam, t, "--yes"};
     },
     "导出完毕\n"},
    {"名册模板.xls",
     [](const std::string& t) -> std::vector<std::string> {
         return {"template", t};
     },
     ""},
    {"场次模板.xls",
     [](const std::string& t) -> std::vector<std::string> {
         return {"sessions-template", kExam, t};
     },
     ""},
    {"教师模板.xls",
     [](const std::string& t) -> std::vector<std::string> {
         return {"teachers-template", t};
     },
     ""},
};

// quarnel-cli as RunCli runs it, on a disk with room for a file of at most 1 KiB.
SeparateOutputs RunOnFullDisk(const CliSession& s, const std::vector<std::string>& arguments) {
    std::string line = "trap '' XFSZ; ulimit -f 1; exec '" + std::string(QUARNEL_CLI) +
                       "' --folder '" + s.programFolder.path().string() + "' --today '" +
                       kFixedTodayText + "'";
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

}  // namespace
}  // namespace quarnel::test
