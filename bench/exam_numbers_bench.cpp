// SPDX-License-Identifier: GPL-3.0-or-later
// 生成考号 for a whole school: every student of the seeded school (every one placed, rooms of two
// classes) numbered {年2}{考场3}{座号2}, planned alone and applied to the roster.
#include <filesystem>

#include "Bench.h"
#include "School.h"
#include "exam/Exam.h"
#include "roster/ExamNumbers.h"
#include "support/FixedToday.h"
#include "support/TempFolder.h"

namespace quarnel::bench {
namespace {

const ExamNumbersRequest kRequest{.pattern = "{年2}{考场3}{座号2}", .replaceAll = true};

void BM_PlanExamNumbers(benchmark::State& state) {
    const test::TempFolder folder;
    SeedSchool(folder.path(), static_cast<int>(state.range(0)));
    Exam exam(folder.path(), kSchoolExam);
    for (auto _ : state) {
        exam.Forget();  // each plan reads the exam afresh, as an operation does
        const ExamNumbersPlan plan = PlanExamNumbers(exam, kRequest, test::kFixedToday);
        if (!plan.outcome.ok) state.SkipWithError(plan.outcome.message.c_str());
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanExamNumbers)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ApplyExamNumbers(benchmark::State& state) {
    const test::TempFolder folder;
    SeedSchool(folder.path(), static_cast<int>(state.range(0)));
    Exam exam(folder.path(), kSchoolExam);
    for (auto _ : state) {
        exam.Forget();
        const ExamNumbersPlan plan = ApplyExamNumbers(exam, kRequest, test::kFixedToday);
        if (!plan.outcome.ok) state.SkipWithError(plan.outcome.message.c_str());
    }
}
BENCHMARK(BM_ApplyExamNumbers)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
