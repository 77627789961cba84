// SPDX-License-Identifier: GPL-3.0-or-later
// The invigilation schedule of a school: three grades, one class a room, each grade sitting a
// subject in every session over three days, teachers of one subject and two classes, some with
// a cap or a session they do not invigilate; two invigilators a room. The plan alone, and the
// schedule workbook's bytes for it.
#include <string>
#include <vector>

#include "Bench.h"
#include "rota/RotaExport.h"
#include "rota/RotaPlanner.h"
#include "rota/RotaSchedule.h"
#include "xls/BiffWorkbookWriter.h"
#include "xls/SheetAutomation.h"
#include "xls/SpreadsheetSession.h"

namespace {

using namespace quarnel;

const char* const kSubjects[] = {"语文", "数学", "英语", "物理", "化学", "生物", "历史", "地理"};
constexpr int kSubjectCount = 8;

RotaProblem School(int teachers, int rooms, int sessions) {
    RotaProblem problem;
    std::vector<std::string> labels;
    for (int r = 0; r < rooms; ++r) {
        const int grade = 1 + r * 3 / rooms;
        const std::string label = std::to_string(grade) + "(" + std::to_string(r + 1) + ")班";
        labels.push_back(label);
        problem.rooms.push_back({"第" + std::to_string(r + 1) + "考场", "", {label}, {grade}});
    }
    const int perDay = (sessions + 2) / 3;
    for (int s = 0; s < sessions; ++s) {
        TimetableSession session{s + 1,
                                 "2027-01-1" + std::to_string(2 + s / perDay),
                                 480 + 120 * (s % perDay),
                                 570 + 120 * (s % perDay),
                                 {}};
        for (int grade = 1; grade <= 3; ++grade) {
            session.subjects[grade] = kSubjects[(s + grade) % kSubjectCount];
        }
        problem.sessions.push_back(session);
    }
    for (int t = 0; t < teachers; ++t) {
        Teacher teacher{
            "教师" + std::to_string(t + 1), {kSubjects[t % kSubjectCount]}, {}, {}, {}, {}};
        teacher.classes = {labels[t % rooms], labels[(t * 7 + 3) % rooms]};
        if (t % 9 == 0) teacher.excludedSessions.push_back(1 + t % sessions);
        if (t % 13 == 0) teacher.cap = 2;
        problem.teachers.push_back(std::move(teacher));
    }
    return problem;
}

void BM_PlanDuties(benchmark::State& state) {
    const RotaProblem problem =
        School(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    std::size_t places = 0, missing = 0;
    for (auto _ : state) {
        RotaPlan plan = PlanDuties(problem);
        places = plan.places.size();
        missing = plan.missing.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["places"] = static_cast<double>(places);
    state.counters["rooms_short"] = static_cast<double>(missing);
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_PlanDuties)
    ->Args({150, 60, 12})
    ->Args({600, 200, 20})
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::WithRange);

void BM_RotaWorkbookBytes(benchmark::State& state) {
    const RotaProblem problem = School(150, 60, 12);
    RotaState schedule;
    schedule.exam.rooms = problem.rooms;
    schedule.records.sessions = problem.sessions;
    schedule.records.teachers = problem.teachers;
    schedule.records.places = PlanDuties(problem).places;
    std::size_t bytes = 0;
    for (auto _ : state) {
        SpreadsheetSession session;
        WriteRotaSheets(session.sheets, schedule, "期末");
        bytes = XlsFileBytes(*session.sheets.CurrentWorkbook()).value_or(std::string()).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RotaWorkbookBytes)->Unit(benchmark::kMillisecond)->Apply(bench::WithRange);

}  // namespace
