// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of quarnel-cli killed (SIGKILL) just before each of their disk-changing calls, the
// command's start included (the folder's checks, the lock): after every kill, and once the next
// writing command has started, the program folder is exactly as before the command or exactly as
// an uncut run leaves it, with no file besides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CrashScenarios.h"
#include "ExamScenarios.h"
#include "TracedChild.h"
#include "base/ProgramFolderLock.h"
#include "exam/Exam.h"
#include "exam/ImportedRosters.h"
#include "support/ExamFixture.h"
#include "support/TempFolder.h"

namespace quarnel::crash {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Tree = std::map<std::string, std::string>;

ChildRun RunCommand(const fs::path& program, std::vector<std::string> command, int killBefore) {
    command.insert(command.begin(), {"cli", program.string()});
    return RunChild(command, killBefore);
}

// A writing command that changes nothing of the exam (there is no automatic allocation to
// undo), so that what its start puts right is all it does.
void StartNextWriter(const fs::path& program) {
    EXPECT_EQ(RunCommand(program, {"undo-auto", kExam}, 0).exitCode, 1);
}

// The folder's files, their bytes with the folder's own path (which 导入的名册.txt holds) shown as
// <folder>, so that two folders compare. SQLite's rollback journal is left out: a kill as SQLite
// begins one leaves an empty journal, which SQLite ignores and keeps until its next write; the
// database beside it is compared. So are empty folders: a first import killed before its
// database is in place leaves the exam's folder, empty, which holds no exam.
Tree Snapshot(const fs::path& program) {
    Tree tree = test::SnapshotTree(program);
    std::erase_if(tree, [](const auto& file) { return file.first.ends_with("-journal"); });
    std::erase_if(tree, [&](const auto& file) {
        return file.second == "<folder>" && fs::is_empty(program / file.first);
    });
    const std::string path = program.string();
    for (auto& [name, bytes] : tree) {
        for (std::size_t at = bytes.find(path); at != std::string::npos;
             at = bytes.find(path, at)) {
            bytes.replace(at, path.size(), "<folder>");
        }
    }
    return tree;
}

// The names of a tree that are in neither of two others.
std::vector<std::string> StrayFiles(const Tree& tree, const Tree& before, const Tree& after) {
    std::vector<std::string> stray;
    for (const auto& [name, bytes] : tree) {
        if (!before.contains(name) && !after.contains(name)) stray.push_back(name);
    }
    return stray;
}

// The names of two trees whose bytes differ, or that only one of them has.
std::vector<std::string> ChangedFiles(const Tree& tree, const Tree& other) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : tree) {
        const auto found = other.find(name);
        if (found == other.end() || found->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : other) {
        if (!tree.contains(name)) changed.push_back(name);
    }
    return changed;
}

// Readers right after a kill: each reads the exam (none takes it for damaged), and none changes
// a byte, not even to roll back a journal the kill left, which is the next writer's to complete.
void ExpectReadersChangeNothing(const fs::path& program) {
    const Tree killed = test::SnapshotTree(program);
    EXPECT_EQ(RunCommand(program, {"exams"}, 0).exitCode, 0);
    if (fs::exists(ExamWorkspace::Folder(program, kExam))) {
        EXPECT_EQ(RunCommand(program, {"status", kExam}, 0).exitCode, 0);
    }
    EXPECT_EQ(ChangedFiles(test::SnapshotTree(program), killed), std::vector<std::string>());
}

struct KilledCommand {
    const char* name;
    void (*seed)(const fs::path& programFolder);
    std::vector<std::string> (*command)(const fs::path& programFolder);
};

void PrintTo(const KilledCommand& c, std::ostream* os) { *os << c.name; }

class KilledCommands : public ::testing::TestWithParam<KilledCommand> {};

TEST_P(KilledCommands, EveryKillLeavesTheFolderAsBeforeOrAsAfterOnceTheNextWriterStarts) {
    const KilledCommand& c = GetParam();
    TempFolder uncut;
    c.seed(uncut.path());
    const Tree before = Snapshot(uncut.path());
    const ChildRun run = RunCommand(uncut.path(), c.command(uncut.path()), 0);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GT(run.stateChanges, 0);
    StartNextWriter(uncut.path());
    const Tree after = Snapshot(uncut.path());
    ASSERT_NE(before, after);

    int killed = 0, asBefore = 0, asAfter = 0;
    for (int point = 1; point <= run.stateChanges; ++point) {
        SCOPED_TRACE("killed before call " + std::to_string(point));
        TempFolder program;
        c.seed(program.path());
        killed += RunCommand(program.path(), c.command(program.path()), point).killed;
        ExpectReadersChangeNothing(program.path());

        StartNextWriter(program.path());
        const Tree started = Snapshot(program.path());
        EXPECT_TRUE(started == before || started == after)
            << "stray: " << ::testing::PrintToString(StrayFiles(started, before, before))
            << " missing or changed against the uncut run: "
            << ::testing::PrintToString(StrayFiles(after, started, started));
        asBefore += started == before;
        asAfter += started == after;
    }
    EXPECT_EQ(killed, run.stateChanges);
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asAfter, 0);
    std::printf("%s: %d disk-changing calls, %d as before, %d as after\n", c.name, run.stateChanges,
                asBefore, asAfter);
}

std::vector<std::string> RemoveExam(const fs::path&) { return {"remove-exam", kExam, "--yes"}; }

std::vector<std::string> AppendRoster(const fs::path& program) {
    return {"import", kExam, (program / kImportedRoster).string(), "--append"};
}

INSTANTIATE_TEST_SUITE_P(Commands, KilledCommands,
                         ::testing::Values(KilledCommand{"RemoveExam", SeedPlanned, RemoveExam},
                                           KilledCommand{"AppendRoster", SeedWithRosterToImport,
                                                         AppendRoster}),
                         [](const auto& test) { return std::string(test.param.name); });

// The exam's first import killed at each of its disk-changing calls: the readers read what the
// kill left, and the same import run again makes the exam as the uncut run does, or finds it made
// (a kill after the commit) and asks how to add to it.
TEST(KilledFirstImport, EveryKillLeavesAnExamTheReadersReadAndTheSameImportCompletes) {
    constexpr int kRows = 45;
    TempFolder uncut;
    const auto import = [](const fs::path& program) {
        return std::vector<std::string>{"import", kExam, (program / kImportedRoster).string()};
    };
    ASSERT_TRUE(WriteRosterWorkbook(uncut / kImportedRoster, kRows));
    const ChildRun run = RunCommand(uncut.path(), import(uncut.path()), 0);
    ASSERT_EQ(run.exitCode, 0);
    StartNextWriter(uncut.path());
    const Tree after = Snapshot(uncut.path());

    int killed = 0, importedAgain = 0, foundMade = 0;
    for (int point = 1; point <= run.stateChanges; ++point) {
        SCOPED_TRACE("killed before call " + std::to_string(point));
        TempFolder program;
        ASSERT_TRUE(WriteRosterWorkbook(program / kImportedRoster, kRows));
        killed += RunCommand(program.path(), import(program.path()), point).killed;
        ExpectReadersChangeNothing(program.path());
        const int again = RunCommand(program.path(), import(program.path()), 0).exitCode;
        EXPECT_TRUE(again == 0 || again == 1) << again;
        importedAgain += again == 0;
        foundMade += again == 1;
        StartNextWriter(program.path());
        EXPECT_EQ(Snapshot(program.path()), after);
    }
    EXPECT_EQ(killed, run.stateChanges);
    EXPECT_GT(importedAgain, 0);
    EXPECT_GT(foundMade, 0);
}

}  // namespace
}  // namespace quarnel::crash
