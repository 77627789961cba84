// SPDX-License-Identifier: GPL-3.0-or-later
// A withdrawal that cannot be written is refused, never reported done: the first withdrawal of
// an exam, which adds the status column to the roster's table, on a disk that fills up, beside an
// immutable database and in an immutable exam folder; a student withdrawn by hand and one an
// update's list no longer has alike.
#include <gtest/gtest.h>

#include "cli/CliSession.h"
#include "support/ImmutableFile.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期中";

struct Withdrawal {
    const char* name;
    std::vector<std::string> (*arguments)(const CliSession& s);
    const char* done;  // what it says when it wrote the withdrawal, and never else
};

const Withdrawal kWithdrawals[] = {
    {"by hand",
     [](const CliSession&) -> std::vector<std::string> {
         return {"student", kExam, "withdraw", "一(1)班", "2"};
     },
     "李四已退出考试"},
    {"by an update",
     [](const CliSession& s) -> std::vector<std::string> {
         std::vector<SheetRow> rows = kSmallRoster;
         rows.erase(rows.begin() + 3);  // 李四
         const std::filesystem::path file = s.files / "更新.xls";
         WriteSheetRows(file, 1, rows);
         return {"import", kExam, file.string(), "--update"};
     },
     "名册更新完毕"},
};

std::string Database(const CliSession& s) {
    return ExamWorkspace::RosterDatabase(s.programFolder.path(), kExam).string();
}

// The names of the files whose bytes differ between two snapshots of the program folder.
std::vector<std::string> Changed(const std::map<std::string, std::string>& now,
                                 const std::map<std::string, std::string>& before) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : now) {
        if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        if (!now.contains(name)) changed.push_back(name);
    }
    return changed;
}

// quarnel-cli as RunCli runs it, with files limited to blocks KiB.
SeparateOutputs RunWithRoomFor(const CliSession& s, int blocks,
                               const std::vector<std::string>& arguments) {
    std::string line = "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec '" +
                       std::string(QUARNEL_CLI) + "' --folder '" + s.programFolder.path().string() +
                       "' --today '" + kFixedTodayText + "'";
    for (const std::string& argument : arguments) line += " '" + argument + "'";
    return RunCommandApart({"/bin/sh", "-c", line});
}

// From a disk with room for nothing to one with room for all: every run either writes the
// withdrawal and says so, or refuses and leaves the exam's files as they were.
TEST(CliWithdrawFailures, AFillingDiskRefusesTheWithdrawalOrWritesIt) {
    for (const Withdrawal& w : kWithdrawals) {
        SCOPED_TRACE(w.name);
        int refused = 0, written = 0;
        for (const int blocks : {1, 4, 8, 16, 24, 32, 48, 64, 128, 1024}) {
            SCOPED_TRACE(blocks);
            CliSession s;
            s.ImportAndPlaceSmallRoster(kExam);
            const std::vector<std::string> arguments = w.arguments(s);
            const auto before = SnapshotTree(s.programFolder.path());
            const SeparateOutputs run = RunWithRoomFor(s, blocks, arguments);
            if (run.exitCode == 0) {
                ++written;
                EXPECT_NE(run.out.find(w.done), std::string::npos) << run.out;
                EXPECT_NE(Changed(SnapshotTree(s.programFolder.path()), before),
                          std::vector<std::string>());
                EXPECT_NE(s.Call({"status", kExam}).out.find("另有退出考试 1 人"),
                          std::string::npos);
                continue;
            }
            ++refused;
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_EQ(run.out.find(w.done), std::string::npos) << run.out;
            EXPECT_NE(run.err, "");
            EXPECT_EQ(Changed(SnapshotTree(s.programFolder.path()), before),
                      std::vector<std::string>())
                << run.err;
            EXPECT_EQ(s.Call({"status", kExam}).out.find("退出"), std::string::npos);
        }
        EXPECT_GT(refused, 0);
        EXPECT_GT(written, 0);
    }
}

TEST(CliWithdrawFailures, AnImmutableDatabaseOrFolderRefusesTheWithdrawal) {
    for (const Withdrawal& w : kWithdrawals) {
        for (const bool lockFolder : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (lockFolder ? ", folder" : ", database"));
            CliSession s;
            s.ImportAndPlaceSmallRoster(kExam);
            const std::vector<std::string> arguments = w.arguments(s);
            const auto before = SnapshotTree(s.programFolder.path());
            SeparateOutputs run;
            {
                const ImmutableFile locked(
                    lockFolder ? ExamWorkspace::Folder(s.programFolder.path(), kExam)
                               : std::filesystem::path(Database(s)));
                if (!locked.Set()) GTEST_SKIP() << "the immutable flag cannot be set here";
                run = s.Call(arguments);
            }
            EXPECT_EQ(run.exitCode, 1) << run.out;
            EXPECT_EQ(run.out.find(w.done), std::string::npos) << run.out;
            EXPECT_NE(run.err, "");
            EXPECT_EQ(Changed(SnapshotTree(s.programFolder.path()), before),
                      std::vector<std::string>())
                << run.err;
        }
    }
}

}  // namespace
}  // namespace quarnel::test
