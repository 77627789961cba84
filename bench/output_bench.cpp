// SPDX-License-Identifier: GPL-3.0-or-later
// The label workbook (按钮2) and the roster export (按钮7) at school scale, through the real main
// window offscreen: classes of 30 split over rooms so that every room holds halves of two
// classes. The timed part runs from the answered save dialog to "导出完毕".
#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <filesystem>

#include "Bench.h"
#include "School.h"
#include "support/TestWindow.h"

namespace quarnel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::Q;

// Clicks the button of one operation against a seeded school and times dialog -> "导出完毕".
void RunExport(benchmark::State& state, QPushButton* MainWindow::*button) {
    const int students = static_cast<int>(state.range(0));
    test::TestWindow tw;
    SeedSchool(tw.programFolder(), students);
    const std::filesystem::path target = tw.programFolder() / "out.xls";
    Clock::time_point answered, finished;
    tw.desktop.onFileAnswered = [&] { answered = Clock::now(); };
    tw.desktop.onMessage = [&](const QString&) { finished = Clock::now(); };
    tw.desktop.onPumpEvents = [] { QCoreApplication::processEvents(); };
    tw.Start();
    for (auto _ : state) {
        tw.desktop.messages.clear();
        tw.desktop.fileAnswers.push_back(QString::fromStdString(target.string()));
        tw.Click(tw.window().*button);
        const QStringList& shown = tw.desktop.messages;
        if (shown.isEmpty() || shown.back() != Q("导出完毕")) {
            state.SkipWithError("the export did not finish");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(finished - answered).count());
    }
    state.counters["students"] = students;
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(target)) / 1024;
    ReportPeakMemory(state);
}

void BM_LabelWorkbook(benchmark::State& state) { RunExport(state, &MainWindow::按钮2); }
void BM_RosterExport(benchmark::State& state) { RunExport(state, &MainWindow::按钮7); }

BENCHMARK(BM_LabelWorkbook)
    ->Apply(WithRange)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterExport)
    ->Apply(WithRange)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
