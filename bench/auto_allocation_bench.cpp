// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic allocation of a whole school: classes of 40 to 50 in three grades, nothing
// placed yet, 30 per room, two classes side by side. Planned alone, previewed on the exam (its
// classes gathered from the roster and the settings) and applied to the exam.
#include <vector>

#include "Bench.h"
#include "exam/AutoAllocation.h"
#include "exam/AutoAllocationApply.h"
#include "exam/ClassLabel.h"
#include "exam/ExamWorkspace.h"
#include "support/ExamSession.h"

namespace {

using namespace quarnel;

// About 45 a class (5,000 students make 111 classes), sizes spread by up to four either way in
// pairs so the total stays exact; the first third of the classes is grade 1, and so on.
std::vector<ClassToPlace> School(int students) {
    const int classCount = students / 45;
    std::vector<ClassToPlace> classes;
    for (int i = 0; i < classCount; ++i) {
        const int spread = (i / 2) % 5 * (i % 2 == 0 ? 1 : -1);
        const bool lastOfOddCount = i == classCount - 1 && classCount % 2 == 1;
        const int headCount = students / classCount + (i < students % classCount ? 1 : 0) +
                              (lastOfOddCount ? 0 : spread);
        const std::int64_t grade = i * 3 / classCount + 1;
        classes.push_back(
            {ClassLabel(grade, std::to_string(i + 1)), grade, headCount, {{1, headCount}}});
    }
    return classes;
}

void BM_PlanSchool(benchmark::State& state) {
    const std::vector<ClassToPlace> classes = School(static_cast<int>(state.range(0)));
    const AutoAllocationOptions options;
    std::size_t rooms = 0;
    for (auto _ : state) {
        auto plan = PlanAutoAllocation(classes, {}, 0, options);
        rooms = plan ? plan->rooms.size() : 0;
        benchmark::DoNotOptimize(plan);
    }
    state.counters["classes"] = static_cast<double>(classes.size());
    state.counters["rooms"] = static_cast<double>(rooms);
}
BENCHMARK(BM_PlanSchool)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The school as the roster import leaves it, students of all classes interleaved.
class SchoolExam {
  public:
    explicit SchoolExam(int students) {
        std::vector<std::vector<test::Student>> members;
        for (const ClassToPlace& c : School(students)) {
            members.push_back(test::MakeClass(c.grade, members.size() + 1, c.headCount));
        }
        session.Seed(test::Interleaved(members), 0);
    }
    test::ExamSession session;
};

void BM_PreviewSchool(benchmark::State& state) {
    SchoolExam school(static_cast<int>(state.range(0)));
    const AutoAllocationOptions options;
    for (auto _ : state) {
        auto plan = PreviewAutoAllocation(school.session.exam(), options);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PreviewSchool)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Each round applies the plan to the unplaced school; the undo between rounds is not measured.
void BM_ApplySchool(benchmark::State& state) {
    SchoolExam school(static_cast<int>(state.range(0)));
    const AutoAllocationOptions options;
    for (auto _ : state) {
        const AutoAllocationApplied applied = ApplyAutoAllocation(school.session.exam(), options);
        state.PauseTiming();
        if (!applied.outcome.ok || !UndoAutoAllocation(school.session.exam()).ok) {
            state.SkipWithError("not applied");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplySchool)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
