// SPDX-License-Identifier: GPL-3.0-or-later
// The promise that a roster is never lost, tested by killing the real operations (SIGKILL) in a
// child program just before each of their writes, renames, flushes and removals in turn: settings
// writes, the 按钮1 roster import and SaveAs over an existing workbook. After every kill the files
// must read back as they were or as the operation leaves them, and after all of them one uncut
// run over what the kills left behind (temporary files, a hot journal) must succeed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CrashScenarios.h"
#include "FileChecks.h"
#include "TracedChild.h"
#include "base/WholeFile.h"
#include "exam/ExamWorkspace.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"
#include "xls/SheetAutomation.h"

namespace quarnel::crash {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Kill points per operation. Each costs one start of the child (about 0.1 s under the sanitizers,
// 0.3 s for the import with its window); 24 keep the three tests within 30 s on two cores while
// reaching every call of SaveAs, the start and end of each commit and rename, and a spread between.
constexpr int kKillPoints = 24;

// Counts the calls of an uncut run, which must succeed.
int StateChangesOf(const std::vector<std::string>& arguments) {
    const ChildRun run = RunChild(arguments, 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GT(run.stateChanges, 0);
    return run.stateChanges;
}

int FilesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) n += entry.is_regular_file();
    return n;
}

void Report(const char* operation, int total, int points, int killed, int filesLeft) {
    std::printf("%s: %d state changes, %d kill points, %d runs killed, %d files at the end\n",
                operation, total, points, killed, filesLeft);
}

// --- settings

using Values = std::map<std::string, std::string>;  // "<file>|<section>|<key>" -> value

std::string Name(const SettingWrite& w) {
    return w.file.filename().string() + "|" + w.section + "|" + w.key;
}

Values ReadValues(const fs::path& programFolder) {
    Values values;
    for (const SettingWrite& w : SettingWrites(programFolder, 0)) {
        values[Name(w)] = SettingsFile::ReadItem(w.file, w.section, w.key);
    }
    return values;
}

// Whether after is before with the first n writes applied, for some n.
bool AfterSomeWrites(Values before, const std::vector<SettingWrite>& writes, const Values& after) {
    if (before == after) return true;
    for (const SettingWrite& w : writes) {
        before[Name(w)] = w.value;
        if (before == after) return true;
    }
    return false;
}

TEST(KilledChild, SettingsKeepTheOldOrTheNewValueOfEveryKey) {
    TempFolder scratch, program;
    const fs::path jilu = ExamWorkspace::JiluIni(program.path());
    const fs::path set = ExamWorkspace::SetIni(program.path(), kExam);
    for (const TempFolder* folder : {&scratch, &program}) {
        fs::create_directories(ExamWorkspace::Folder(folder->path(), kExam));
    }
    ASSERT_TRUE(SettingsFile::WriteItem(jilu, "操作记录", "最后操作考试", kExam));
    ASSERT_TRUE(SettingsFile::WriteItem(set, "考场设置", "考场数", "12"));

    const int total = StateChangesOf({"settings", scratch.path().string(), "1"});
    const std::vector<int> points = KillPoints(total, kKillPoints);
    Values values = ReadValues(program.path());
    int generation = 1, killed = 0;
    for (const int point : points) {
        SCOPED_TRACE(point);
        ++generation;
        killed += RunChild({"settings", program.path().string(), std::to_string(generation)}, point)
                      .killed;
        ExpectWholeLines(jilu);
        ExpectWholeLines(set);
        const Values after = ReadValues(program.path());
        EXPECT_TRUE(AfterSomeWrites(values, SettingWrites(program.path(), generation), after));
        values = after;
    }

    ++generation;
    EXPECT_EQ(
        RunChild({"settings", program.path().string(), std::to_string(generation)}, 0).exitCode, 0);
    for (const SettingWrite& w : SettingWrites(program.path(), generation))
        values[Name(w)] = w.value;
    EXPECT_EQ(ReadValues(program.path()), values);
    EXPECT_EQ(SettingsFile::ReadItem(jilu, "操作记录", "最后操作考试"), kExam);
    EXPECT_EQ(SettingsFile::ReadItem(set, "考场设置", "考场数"), "12");
    Report("settings", total, static_cast<int>(points.size()), killed, FilesIn(program.path()));
}

// --- roster import

// The roster as the next start of the program finds it: a copy of the database with its journal,
// opened (which rolls a hot journal back), checked and counted. No database or one without the
// table holds no student; -1 when it does not open or fails the integrity check.
int RecordsAfterRecovery(const fs::path& programFolder, const fs::path& checkFolder) {
    const fs::path database = ExamWorkspace::RosterDatabase(programFolder, kExam);
    if (!fs::exists(database)) return 0;
    fs::remove_all(checkFolder);
    fs::create_directories(checkFolder);
    const fs::path copy = checkFolder / database.filename();
    fs::copy_file(database, copy);
    const fs::path journal = database.string() + "-journal";
    if (fs::exists(journal)) fs::copy_file(journal, copy.string() + "-journal");

    sqlite3* db = nullptr;
    int records = -1;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        SqlValue(db, "PRAGMA integrity_check") == "ok") {
        const bool hasTable =
            SqlValue(db, "SELECT count(*) FROM sqlite_schema WHERE name='基本情况'") == "1";
        records = hasTable ? std::stoi(SqlValue(db, "SELECT count(*) FROM 基本情况")) : 0;
    }
    sqlite3_close(db);
    return records;
}

TEST(KilledChild, RosterImportAddsEveryStudentOrNone) {
    TempFolder files, scratch, program;
    const fs::path roster = files / "名册.xls";
    ASSERT_TRUE(WriteRosterWorkbook(roster, kRosterRows));
    const int total = StateChangesOf({"import", scratch.path().string(), roster.string()});
    const std::string composition =
        SettingsFile::ReadItem(ExamWorkspace::JiluIni(scratch.path()), kExam, "班级组成");
    ASSERT_FALSE(composition.empty());

    const std::vector<int> points = KillPoints(total, kKillPoints);
    int records = 0, killed = 0;
    for (const int point : points) {
        SCOPED_TRACE(point);
        killed += RunChild({"import", program.path().string(), roster.string()}, point).killed;
        const int now = RecordsAfterRecovery(program.path(), files / "check");
        EXPECT_TRUE(now == records || now == records + kRosterRows) << now << " after " << records;
        const std::string recorded =
            SettingsFile::ReadItem(ExamWorkspace::JiluIni(program.path()), kExam, "班级组成");
        EXPECT_TRUE(recorded.empty() || recorded == composition) << recorded;
        if (now >= 0) records = now;
    }

    EXPECT_EQ(RunChild({"import", program.path().string(), roster.string()}, 0).exitCode, 0);
    EXPECT_EQ(RecordsAfterRecovery(program.path(), files / "check"), records + kRosterRows);
    Report("import", total, static_cast<int>(points.size()), killed, FilesIn(program.path()));
}

// --- SaveAs over an existing workbook

struct SavedBook {
    OpenResult opened;
    std::string first;  // A1 of Sheet1
    std::string last;   // the last cell of Sheet3
};

SavedBook ReadBack(const fs::path& file) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    SavedBook book{sheets.OpenWorkbook(file), {}, {}};
    sheets.SelectSheet(1);
    sheets.SetRange("A1", "A1");
    book.first = sheets.Value();
    if (sheets.SheetCount() == 3) {
        sheets.SelectSheet(3);
        // Inserted, not concatenated: GCC 12 warns falsely (-Wrestrict) on "E" + text.
        std::string cell = std::to_string(kSavedRows);
        cell.insert(cell.begin(), 'E');
        sheets.SetRange(cell, cell);
        book.last = sheets.Value();
    }
    return book;
}

TEST(KilledChild, SaveAsLeavesTheOldOrTheNewWorkbook) {
    TempFolder scratch, folder;
    const fs::path target = folder / "考场安排.xls";
    ASSERT_TRUE(WriteOldWorkbook(target));
    const std::string oldBytes = test::ReadFileBytes(target);
    const fs::path fresh = scratch / "新.xls";
    const int total = StateChangesOf({"save", fresh.string()});
    const std::string newBytes = test::ReadFileBytes(fresh);
    ASSERT_EQ(ReadBack(fresh).last, NewCellText(3, kSavedRows, 5));

    const std::vector<int> points = KillPoints(total, kKillPoints);
    int killed = 0;
    for (const int point : points) {
        SCOPED_TRACE(point);
        killed += RunChild({"save", target.string()}, point).killed;
        const std::string bytes = test::ReadFileBytes(target);
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes.size() << " bytes";
        const SavedBook book = ReadBack(target);
        EXPECT_EQ(book.opened, OpenResult::Opened);
        EXPECT_TRUE(book.first == "旧" || book.last == NewCellText(3, kSavedRows, 5)) << book.first;
    }

    EXPECT_EQ(RunChild({"save", target.string()}, 0).exitCode, 0);
    EXPECT_EQ(test::ReadFileBytes(target), newBytes);
    Report("save", total, static_cast<int>(points.size()), killed, FilesIn(folder.path()));
}

}  // namespace
}  // namespace quarnel::crash
