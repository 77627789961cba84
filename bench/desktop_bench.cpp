// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the operator meets it on a real X display (run it under Xvfb with the xcb
// platform, see run-desktop.sh): the real main window shown, the save dialog answered through the
// Desktop seam (the answer stamps the time), the "导出完毕" box a real QMessageBox whose mapping
// (its first expose) stamps the end. Also the start-up of a shown window with the exam restored
// and placing a class. The counter accessible says whether Qt's accessibility bridge was active.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Bench.h"
#include "RunBenchmarks.h"
#include "School.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::Q;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs window events until the widget's window is on the screen (waiting, not spinning).
void WaitUntilExposed(QWidget& widget) {
    while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Shows the started window and waits until it is on the screen.
void ShowWindow(test::TestWindow& tw) {
    tw->show();
    WaitUntilExposed(tw.window());
}

void ReportAccessibility(benchmark::State& state) {
    state.counters["accessible"] = QAccessible::isActive() ? 1 : 0;
}

void RunExport(benchmark::State& state, QPushButton* MainWindow::*button) {
    const int students = static_cast<int>(state.range(0));
    test::TestWindow tw;
    SeedSchool(tw.programFolder(), students);
    const std::filesystem::path target = tw.programFolder() / "out.xls";
    Clock::time_point answered, shown;
    tw.desktop.onFileAnswered = [&] { answered = Clock::now(); };
    tw.desktop.onPumpEvents = [] { QCoreApplication::processEvents(); };
    tw.desktop.onMessage = [&](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                        QMessageBox::Ok, &tw.window());
        box.show();
        WaitUntilExposed(box);
        shown = Clock::now();
    };
    tw.Start();
    ShowWindow(tw);
    for (auto _ : state) {
        tw.desktop.messages.clear();
        tw.desktop.fileAnswers.push_back(Q(target.string()));
        tw.Click(tw.window().*button);
        if (tw.desktop.messages != QStringList{QStringLiteral("导出完毕")}) {
            state.SkipWithError("the export did not finish");
            break;
        }
        state.SetIterationTime(Seconds(shown - answered));
        QCoreApplication::processEvents();  // the box's closing, as the operator's OK would
    }
    state.counters["students"] = students;
    ReportAccessibility(state);
    ReportPeakMemory(state);
}

void BM_LabelWorkbook(benchmark::State& state) { RunExport(state, &MainWindow::按钮2); }
void BM_RosterExport(benchmark::State& state) { RunExport(state, &MainWindow::按钮7); }

// From creating the window to its first expose, the 5,000-student exam restored on the way.
void BM_Startup(benchmark::State& state) {
    test::TestWindow tw;
    SeedSchool(tw.programFolder(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Clock::time_point started = Clock::now();
        tw.Start();
        ShowWindow(tw);
        state.SetIterationTime(Seconds(Clock::now() - started));
    }
    ReportAccessibility(state);
}

// Adding a whole class of 30 to a room (按钮3) in an exam of 5,000 students with nothing placed,
// until the window has repainted; the room is cleared again between runs.
void BM_PlaceClass(benchmark::State& state) {
    test::TestWindow tw;
    SeedSchool(tw.programFolder(), static_cast<int>(state.range(0)));
    // Only the roster and the room count: every class pending.
    std::filesystem::remove(ExamWorkspace::SetIni(tw.programFolder(), kSchoolExam));
    if (!(ExamWorkspace::WriteSetting(tw.programFolder(), kSchoolExam, "班级设置", "班级数",
                                      "200")))
        std::abort();
    tw.Start();
    ShowWindow(tw);
    tw.Select(tw->列表框1, 0);
    for (auto _ : state) {
        tw.Select(tw->列表框2, 0);
        tw->编辑框3->setText(QStringLiteral("1"));
        tw->编辑框4->setText(QStringLiteral("30"));
        QCoreApplication::processEvents();
        const Clock::time_point started = Clock::now();
        tw.Click(tw->按钮3);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(Clock::now() - started));
        if (!tw.desktop.messages.isEmpty()) {
            state.SkipWithError(tw.desktop.messages.front().toStdString().c_str());
            break;
        }
        tw.Click(tw->按钮4);
    }
    ReportAccessibility(state);
}

BENCHMARK(BM_LabelWorkbook)
    ->Apply(WithRange)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterExport)
    ->Apply(WithRange)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup)->Apply(WithRange)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceClass)
    ->Apply(WithRange)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench

// The platform is the caller's (xcb on a display): the window is meant to be really shown.
// "--seed FOLDER STUDENTS" only seeds the school into FOLDER, for the peer script to read.
int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--seed") {
        quarnel::bench::SeedSchool(argv[2], std::atoi(argv[3]));
        return 0;
    }
    return quarnel::bench::RunWindowBenchmarks(argc, argv);
}
