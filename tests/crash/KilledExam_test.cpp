// SPDX-License-Identifier: GPL-3.0-or-later
// An exam stays consistent through any crash: each exam operation is killed (SIGKILL) in a child
// program just before every one of its disk-changing calls in turn, each time on a freshly seeded
// exam. After each kill every file must read (settings files of whole lines, a database that
// passes the integrity check, a workbook that is the old file or the whole new one); the next
// start of the window must remove the temporary files of killed writes and, opening the exam,
// leave it consistent (ExamConsistency.h); and the operation, run again, must end as an uncut run
// does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CrashScenarios.h"
#include "ExamConsistency.h"
#include "ExamScenarios.h"
#include "FileChecks.h"
#include "TracedChild.h"
#include "base/WholeFile.h"
#include "exam/Exam.h"
#include "exam/ExamWorkspace.h"
#include "store/RotaStore.h"
#include "store/SettingsFile.h"
#include "support/ExamFixture.h"
#include "support/TempFolder.h"
#include "support/TestWindow.h"

namespace quarnel::crash {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using ::testing::IsEmpty;

std::vector<std::string> ChildArguments(const ExamScenario& scenario, const fs::path& program) {
    return {"exam", scenario.name, program.string()};
}

int TemporaryFilesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        n += IsReplacementTemporaryName(entry.path().filename().string());
    }
    return n;
}

// The invigilation schedule's places as the exam's database holds them.
std::vector<RotaPlace> SchedulePlaces(const fs::path& program) {
    ExamDatabase database;
    if (!database.Open(ExamWorkspace::RosterDatabase(program, kExam))) return {};
    const std::optional<RotaRecords> records = RotaStore(database).Load();
    EXPECT_TRUE(records.has_value());
    return records ? records->places : std::vector<RotaPlace>();
}

// What the operator placed, which the lists follow from in a consistent exam: every range, room
// location and invigilator, the room of every student, and the invigilation schedule.
struct Plan {
    std::map<std::string, std::string> settings;  // "<section>|<key>" -> value
    std::vector<std::string> students;  // 考号, 姓名, 考场 and 考试状态, in roster order
    std::vector<RotaPlace> duties;
    bool operator==(const Plan&) const = default;
};

Plan PlanOf(const fs::path& program) {
    Plan plan;
    const SettingsFile::Snapshot settings(ExamWorkspace::SetIni(program, kExam));
    for (const char* section : {"考场分配", "考场地点", "监考设置"}) {
        for (const std::string& key : settings.Keys(section)) {
            if (key != "已经设置")
                plan.settings[section + ("|" + key)] = settings.Read(section, key);
        }
    }
    for (const test::Student& s : test::ReadRoster(program, kExam)) {
        plan.students.push_back(s.examNumber + " " + s.name + " " + s.room + " " + s.status);
    }
    plan.duties = SchedulePlaces(program);
    return plan;
}

// The checks of the files as they are right after a kill; true when the exam they hold was
// consistent even before the next start (checked on a copy, as reading the roster rolls its
// journal back).
bool CheckFilesAfterKill(const ExamScenario& scenario, const fs::path& program,
                         const std::string& oldBook, const std::string& newBook,
                         const std::vector<RotaPlace>& oldDuties,
                         const std::vector<RotaPlace>& newDuties) {
    ExpectWholeLines(ExamWorkspace::JiluIni(program));
    ExpectWholeLines(ExamWorkspace::SetIni(program, kExam));
    if (*scenario.workbook != '\0') {
        const std::string bytes = test::ReadFileBytes(program / scenario.workbook);
        EXPECT_TRUE(bytes == oldBook || bytes == newBook) << bytes.size() << " bytes";
    }
    TempFolder copy;
    fs::copy(program, copy.path(), fs::copy_options::recursive);
    EXPECT_TRUE(DatabaseIsWhole(ExamWorkspace::RosterDatabase(copy.path(), kExam)));
    // The schedule is whole: as before the operation or as it leaves it.
    const std::vector<RotaPlace> duties = SchedulePlaces(copy.path());
    EXPECT_TRUE(duties == oldDuties || duties == newDuties) << duties.size() << " places";
    return Inconsistencies(copy.path(), kExam).empty();
}

// The next start of the program: the real window started over the folder, which removes the
// killed writes' temporary files and opens the last exam, bringing it in line.
void StartAgain(const fs::path& program) {
    test::TestWindow window(program);
    window.Start();
    ASSERT_EQ(window->CurrentExam().Name(), kExam);
}

}  // namespace

// Test names and failures name the scenario, not its bytes.
void PrintTo(const ExamScenario& scenario, std::ostream* os) { *os << scenario.name; }

namespace {

class KilledExam : public ::testing::TestWithParam<ExamScenario> {};

TEST_P(KilledExam, EveryKillLeavesWhatTheNextStartMakesConsistent) {
    const ExamScenario& scenario = GetParam();
    TempFolder uncut;
    scenario.seed(uncut.path());
    ASSERT_THAT(Inconsistencies(uncut.path(), kExam), IsEmpty()) << "the seed";
    const int seeded = static_cast<int>(test::ReadRoster(uncut.path(), kExam).size());
    const ChildRun run = RunChild(ChildArguments(scenario, uncut.path()), 0);
    ASSERT_EQ(run.exitCode, 0);
    const int total = run.stateChanges;
    ASSERT_GT(total, 0);
    EXPECT_THAT(Inconsistencies(uncut.path(), kExam), IsEmpty()) << "after an uncut run";
    const Plan done = PlanOf(uncut.path());
    Plan seededPlan;
    {
        TempFolder seededOnly;
        scenario.seed(seededOnly.path());
        seededPlan = PlanOf(seededOnly.path());
    }
    const int added = static_cast<int>(done.students.size()) - seeded;
    const std::string newBook =
        *scenario.workbook != '\0' ? test::ReadFileBytes(uncut / scenario.workbook) : "";

    int killed = 0, inconsistentBefore = 0, inconsistentAfter = 0, temporaryLeft = 0;
    for (int point = 1; point <= total; ++point) {
        SCOPED_TRACE("killed before call " + std::to_string(point));
        TempFolder program;
        scenario.seed(program.path());
        const std::string oldBook =
            *scenario.workbook != '\0' ? test::ReadFileBytes(program / scenario.workbook) : "";
        const std::vector<RotaPlace> oldDuties = SchedulePlaces(program.path());
        killed += RunChild(ChildArguments(scenario, program.path()), point).killed;
        temporaryLeft += TemporaryFilesIn(program.path()) > 0;
        inconsistentBefore += !CheckFilesAfterKill(scenario, program.path(), oldBook, newBook,
                                                   oldDuties, done.duties);

        StartAgain(program.path());
        EXPECT_EQ(TemporaryFilesIn(program.path()), 0);
        EXPECT_TRUE(DatabaseIsWhole(ExamWorkspace::RosterDatabase(program.path(), kExam)));
        const std::vector<std::string> after = Inconsistencies(program.path(), kExam);
        EXPECT_THAT(after, IsEmpty());
        inconsistentAfter += !after.empty();
        // Whole or not at all: the next start finds the exam as before the run or as after it.
        const Plan started = PlanOf(program.path());
        EXPECT_TRUE(started == seededPlan || started == done ||
                    (scenario.adds && started.settings == done.settings));

        // The operator tries again.
        const int retried = RunChild(ChildArguments(scenario, program.path()), 0).exitCode;
        EXPECT_TRUE(retried == 0 || (retried == 1 && scenario.refusedOnceDone)) << retried;
        EXPECT_THAT(Inconsistencies(program.path(), kExam), IsEmpty()) << "after trying again";
        Plan plan = PlanOf(program.path());
        if (scenario.adds && plan.students.size() == done.students.size() + added) {
            // Killed after its commit, the import run again adds its rows once more.
            plan.students.resize(done.students.size());
        }
        EXPECT_EQ(plan, done);
        if (*scenario.workbook != '\0') {
            EXPECT_EQ(test::ReadFileBytes(program / scenario.workbook), newBook);
        }
    }
    EXPECT_EQ(killed, total);
    if (scenario.replacesFiles) {
        EXPECT_GT(temporaryLeft, 0) << "no kill left a temporary file for the start to remove";
    }
    std::printf(
        "%s: %d disk-changing calls, %d runs killed, %d left temporary files, %d inconsistent "
        "before the next start, %d after it\n",
        scenario.name, total, killed, temporaryLeft, inconsistentBefore, inconsistentAfter);
}

INSTANTIATE_TEST_SUITE_P(Operations, KilledExam, ::testing::ValuesIn(ExamScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarnel::crash
