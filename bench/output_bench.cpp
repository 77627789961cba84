// The label workbook (按钮2) and the roster export (按钮7) at school scale, through the real main
// window offscreen: classes of 30 split over rooms so that every room holds halves of two
// classes. The timed part runs from the answered save dialog to "导出完毕".
#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "exam/ClassLabel.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::Q;
constexpr const char* kExam = "期末";
constexpr int kClassSize = 30;
constexpr int kClassesPerGrade = 20;

std::string ClassLabelOf(int c) {
    return ClassLabel(1 + c / kClassesPerGrade, std::to_string(1 + c % kClassesPerGrade));
}

std::string RoomName(int r) { return "第" + std::to_string(r + 1) + "考场"; }

// Class c's first half sits in room c, its second half in room c + 1 (the last class's in room 0);
// room r holds the second half of class r - 1 and the first half of class r.
void SeedSchool(const std::filesystem::path& folder, int students) {
    const int classes = (students + kClassSize - 1) / kClassSize;
    std::vector<test::Student> roster;
    std::string placed;
    for (int s = 0; s < students; ++s) {
        const int c = s / kClassSize, position = s % kClassSize;
        roster.push_back({.grade = 1 + c / kClassesPerGrade,
                          .classNumber = 1 + c % kClassesPerGrade,
                          .name = "学生" + std::to_string(s),
                          .examNumber = std::to_string(100000 + s),
                          .seat = {},
                          .room = RoomName(position < kClassSize / 2 ? c : (c + 1) % classes)});
        if (position == 0) placed += ClassLabelOf(c) + ",";
    }
    test::SeedExam(folder, kExam, roster);
    std::vector<test::PlannedRoom> rooms;
    for (int r = 0; r < classes; ++r) {
        rooms.push_back({ClassLabelOf((r + classes - 1) % classes) + "," + ClassLabelOf(r) + ",",
                         "张老师" + std::to_string(r) + ",李老师,", ClassLabelOf(r)});
    }
    test::PlanRooms(folder, kExam, rooms, placed);
}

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
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterExport)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
