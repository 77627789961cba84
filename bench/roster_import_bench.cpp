// SPDX-License-Identifier: GPL-3.0-or-later
// The roster import at school scale, through the real main window (offscreen): the time from
// the file chosen in the dialog to the "导入完毕!" message, for 1,000 to 50,000 rows of 45
// students a class (an .xls holds no more), and the process's peak memory. The .xls is our
// writer's; the .xlsx and .ods of 20,000 and 50,000 rows are LibreOffice's conversions of it.
// Taller rosters are timed as whole processes by run-commands.sh.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "app/MainWindow.h"
#include "app/RosterActions.h"
#include "exam/ClassLabel.h"
#include "support/ExternalTools.h"
#include "support/SheetRows.h"
#include "support/TestWindow.h"

namespace quarnel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::Q;

// A header and 45 students a class; grades 一..九 with up to 50 classes each; names without digits.
std::vector<test::SheetRow> RosterRows(int students) {
    constexpr std::array<const char*, 12> kSurnames = {"张", "王", "李", "赵", "刘", "陈",
                                                       "杨", "黄", "周", "吴", "徐", "孙"};
    constexpr std::array<const char*, 10> kGiven = {"伟", "芳", "娜", "敏", "静",
                                                    "丽", "强", "磊", "洋", "艳"};
    std::vector<test::SheetRow> rows = {{"年级", "班号", "姓名", "座号", "考号"}};
    for (int i = 0; i < students; ++i) {
        const int classIndex = i / 45;
        rows.push_back(
            {GradeNumeral(classIndex / 50 % 9 + 1) + "年级", std::to_string(classIndex % 50 + 1),
             std::string(" ") + kSurnames[i % kSurnames.size()] + " " +
                 kGiven[i / kSurnames.size() % kGiven.size()] + kGiven[i % kGiven.size()],
             std::to_string(i % 45 + 1), std::to_string(20240000 + i)});
    }
    return rows;
}

// The same students as a school's own list writes them: a title row, the header in row 2 with
// other names in another order (学生姓名, 行政班 with the grade in it, 准考证号, 座位号), and with
// extraColumns also 性别, which the import passes over.
std::vector<test::SheetRow> SchoolListRows(int students, bool extraColumns) {
    const std::vector<test::SheetRow> template_ = RosterRows(students);
    std::vector<test::SheetRow> rows = {{"2026届学生名单"}};
    rows.push_back(extraColumns ? test::SheetRow{"准考证号", "学生姓名", "性别", "行政班", "座位号"}
                                : test::SheetRow{"准考证号", "学生姓名", "行政班", "座位号"});
    for (std::size_t i = 1; i < template_.size(); ++i) {
        const test::SheetRow& t = template_[i];
        const std::string classText =
            t[0].substr(0, t[0].size() - std::string("年级").size()) + "年级(" + t[1] + ")班";
        if (extraColumns) {
            rows.push_back({t[4], t[2], i % 2 ? "男" : "女", classText, t[3]});
        } else {
            rows.push_back({t[4], t[2], classText, t[3]});
        }
    }
    return rows;
}

// Imports roster into a fresh exam per iteration; the time is from the file answer to the message.
void ImportRepeatedly(benchmark::State& state, test::TestWindow& tw,
                      const std::filesystem::path& roster, int students) {
    Clock::time_point fileChosen, messageShown;
    tw.desktop.onFileAnswered = [&] { fileChosen = Clock::now(); };
    tw.desktop.onMessage = [&](const QString&) { messageShown = Clock::now(); };
    tw.Start();
    int run = 0;
    for (auto _ : state) {
        // A fresh exam every time, so each import starts from an empty roster.
        tw.TypeExamName("考试" + std::to_string(++run));
        tw.desktop.messages.clear();
        tw.desktop.fileAnswers.push_back(QString::fromStdString(roster.string()));
        tw->RunOperation(&actions::ImportRoster);
        const QStringList& shown = tw.desktop.messages;
        if (shown.isEmpty() || !shown.back().startsWith(Q("导入完毕!"))) {
            state.SkipWithError(shown.isEmpty() ? "no message"
                                                : shown.back().toStdString().c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(messageShown - fileChosen).count());
    }
    state.SetItemsProcessed(state.iterations() * students);
    ReportPeakMemory(state);
}

void BM_ImportRoster(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    test::TestWindow tw;
    const std::filesystem::path roster = tw.programFolder() / "名册.xls";
    test::WriteSheetRows(roster, 1, RosterRows(students));
    ImportRepeatedly(state, tw, roster, students);
}

// range(1): 0 for .xlsx, 1 for .ods.
void BM_ImportRosterSavedByLibreOffice(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    test::TestWindow tw;
    const std::filesystem::path xls = tw.programFolder() / "名册.xls";
    test::WriteSheetRows(xls, 1, RosterRows(students));
    const std::filesystem::path outDir = tw.programFolder() / "converted";
    std::filesystem::create_directory(outDir);
    const std::filesystem::path roster =
        test::ConvertWithLibreOffice(xls, state.range(1) == 0 ? "xlsx" : "ods", outDir);
    if (roster.empty()) {
        state.SkipWithError("LibreOffice did not convert the roster");
        return;
    }
    state.SetLabel(roster.extension().string());
    ImportRepeatedly(state, tw, roster, students);
}
// A school's own list of the same students, saved as .xlsx by LibreOffice; range(1): 1 with the
// extra columns. Compare with BM_ImportRosterSavedByLibreOffice/20000/0.
void BM_ImportSchoolListSavedByLibreOffice(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    test::TestWindow tw;
    const std::filesystem::path xls = tw.programFolder() / "名单.xls";
    test::WriteSheetRows(xls, 1, SchoolListRows(students, state.range(1) == 1));
    const std::filesystem::path outDir = tw.programFolder() / "converted";
    std::filesystem::create_directory(outDir);
    const std::filesystem::path roster = test::ConvertWithLibreOffice(xls, "xlsx", outDir);
    if (roster.empty()) {
        state.SkipWithError("LibreOffice did not convert the roster");
        return;
    }
    ImportRepeatedly(state, tw, roster, students);
}
BENCHMARK(BM_ImportSchoolListSavedByLibreOffice)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportRosterSavedByLibreOffice)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportRoster)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
