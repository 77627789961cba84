// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a corrected roster into a placed exam with 更新名册: the time from the file chosen
// to the update written (reading the workbook, matching every row, one transaction), for 1,000,
// 5,000 and 20,000 students of 45 a class, every one placed by 自动编排. The corrected roster
// renames one student in a hundred, leaves one in a hundred out and adds one in a hundred.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "roster/RosterImport.h"
#include "roster/RosterUpdate.h"
#include "support/SheetRows.h"
#include "support/TempFolder.h"

namespace quarnel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kExam = "期末";

std::string Name(int i) {
    constexpr std::array<const char*, 12> kSurnames = {"张", "王", "李", "赵", "刘", "陈",
                                                       "杨", "黄", "周", "吴", "徐", "孙"};
    constexpr std::array<const char*, 10> kGiven = {"伟", "芳", "娜", "敏", "静",
                                                    "丽", "强", "磊", "洋", "艳"};
    return std::string(kSurnames[i % kSurnames.size()]) +
           kGiven[i / kSurnames.size() % kGiven.size()] + kGiven[i % kGiven.size()];
}

test::SheetRow Row(int i, const std::string& name) {
    const int classIndex = i / 45;
    return {GradeNumeral(classIndex / 50 % 9 + 1), std::to_string(classIndex % 50 + 1), name,
            std::to_string(i % 45 + 1), std::to_string(20240000 + i)};
}

std::vector<test::SheetRow> Roster(int students, bool corrected) {
    std::vector<test::SheetRow> rows = {{"年级", "班号", "姓名", "座号", "考号"}};
    for (int i = 0; i < students; ++i) {
        if (corrected && i % 100 == 50) continue;                                  // left
        rows.push_back(Row(i, corrected && i % 100 == 7 ? "改名" : Name(i)));      // renamed
        if (corrected && i % 100 == 99) rows.push_back(Row(i, "插班" + Name(i)));  // late
    }
    return rows;
}

void BM_UpdateRoster(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    test::TempFolder pristine;
    const std::filesystem::path roster = pristine / "名册.xls";
    const std::filesystem::path corrected = pristine / "更正名册.xls";
    test::WriteSheetRows(roster, 1, Roster(students, false));
    test::WriteSheetRows(corrected, 1, Roster(students, true));
    {
        Exam exam(pristine.path(), kExam);
        if (!ImportRoster(exam, roster).outcome.ok ||
            !ApplyAutoAllocation(exam, AutoAllocationOptions{}).outcome.ok) {
            state.SkipWithError("the exam could not be made");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        test::TempFolder program;
        std::filesystem::copy(pristine.path(), program.path(),
                              std::filesystem::copy_options::recursive);
        Exam exam(program.path(), kExam);
        state.ResumeTiming();
        const Clock::time_point started = Clock::now();
        const std::filesystem::path update = program / "更正名册.xls";
        const RosterUpdatePreview preview = PreviewRosterUpdate(exam, update);
        const RosterImported updated = ApplyRosterUpdate(exam, preview.plan, update);
        const Clock::time_point done = Clock::now();
        if (!preview.outcome.ok || !updated.outcome.ok) {
            state.SkipWithError("the update was refused");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(done - started).count());
    }
    state.SetItemsProcessed(state.iterations() * students);
    ReportPeakMemory(state);
}

BENCHMARK(BM_UpdateRoster)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithRange);

}  // namespace
}  // namespace quarnel::bench
