// SPDX-License-Identifier: GPL-3.0-or-later
// Room allocation at school scale, through the real main window offscreen: 50 classes of 60
// students (3000 records). Each assignment of a whole class must feel instant.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Bench.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamFixture.h"
#include "support/TestWindow.h"

namespace quarnel::bench {
namespace {

constexpr const char* kExam = "期中";
constexpr int kGrades = 5;
constexpr int kClassesPerGrade = 10;
constexpr int kClassSize = 60;

// The exam as the roster import leaves it, with ten rooms chosen, in a started window. No message
// is expected on the measured paths; one aborts the run.
class AllocationBench {
  public:
    AllocationBench() {
        std::vector<test::Student> students;
        for (int grade = 1; grade <= kGrades; ++grade) {
            for (int classNumber = 1; classNumber <= kClassesPerGrade; ++classNumber) {
                const auto members = test::MakeClass(grade, classNumber, kClassSize);
                students.insert(students.end(), members.begin(), members.end());
            }
        }
        test::SeedExam(tw.programFolder(), kExam, students);
        if (!(ExamWorkspace::WriteSetting(tw.programFolder(), kExam, "班级设置", "班级数", "10")))
            std::abort();
        tw.desktop.onMessage = [](const QString& text) {
            std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
            std::abort();
        };
        tw.Start();
        tw.Select(tw->列表框1, 0);
    }

    // Selects the first pending class with the range of the whole class; empties the room
    // first when it holds the two classes a room can take.
    void PrepareWholeClass() {
        if (tw->列表框3->count() >= 2) tw.Click(tw->按钮4);
        tw.Select(tw->列表框2, 0);
        tw->编辑框3->setText(QStringLiteral("1"));
        tw->编辑框4->setText(QString::number(kClassSize));
    }

    test::TestWindow tw;
};

void BM_AssignWholeClass(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.PrepareWholeClass();
        state.ResumeTiming();
        bench.tw.Click(bench.tw->按钮3);
    }
}
BENCHMARK(BM_AssignWholeClass)->Unit(benchmark::kMillisecond);

void BM_SelectPendingClass(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) bench.tw.Select(bench.tw->列表框2, 0);
}
BENCHMARK(BM_SelectPendingClass)->Unit(benchmark::kMillisecond);

// Clearing a room that holds two whole classes.
void BM_ClearRoomOfTwoClasses(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 2; ++i) {
            bench.PrepareWholeClass();
            bench.tw.Click(bench.tw->按钮3);
        }
        state.ResumeTiming();
        bench.tw.Click(bench.tw->按钮4);
    }
}
BENCHMARK(BM_ClearRoomOfTwoClasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
