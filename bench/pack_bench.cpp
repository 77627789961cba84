// SPDX-License-Identifier: GPL-3.0-or-later
// The room pack of a school as one PDF, as quarnel-cli pack writes it: the exam read, the forms
// built as pages and the pages drawn into the file. Every form, and the desk labels alone (the
// form with the most texts). Each run in a process of its own gives its peak memory:
//   bench_pack_bench --benchmark_filter=BM_RoomPack/5000
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Bench.h"
#include "School.h"
#include "exam/Exam.h"
#include "pack/RoomPack.h"
#include "print/PdfFile.h"
#include "support/TempFolder.h"

namespace quarnel::bench {
namespace {

// The school as an import leaves it: with the roster's class index, which the seeded database
// lacks.
void SeedImportedSchool(const std::filesystem::path& folder, int students) {
    SeedSchool(folder, students);
    Exam exam(folder, kSchoolExam);
    if (!exam.CreateRosterDatabase()) std::abort();
}

RoomPackRequest Request(bool deskLabelsOnly) {
    RoomPackRequest request;
    if (deskLabelsOnly) {
        request.forms = {PackForm::DeskLabels};
    } else {
        for (const PackFormName& form : PackForms()) request.forms.push_back(form.form);
    }
    return request;
}

void RunPack(benchmark::State& state, bool deskLabelsOnly) {
    const int students = static_cast<int>(state.range(0));
    test::TempFolder folder;
    SeedImportedSchool(folder.path(), students);
    const std::filesystem::path target = folder / "考务材料.pdf";
    const RoomPackRequest request = Request(deskLabelsOnly);
    std::size_t pages = 0;
    for (auto _ : state) {
        Exam exam(folder.path(), kSchoolExam);
        const Outcome written =
            WriteRoomPack(exam, request, target.string(), [&](const PageDocument& document) {
                pages = document.pages.size();
                return WritePdfFile(document, target);
            });
        if (!written.ok) {
            state.SkipWithError(written.message.c_str());
            break;
        }
    }
    state.counters["students"] = students;
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(target)) / 1024;
    ReportPeakMemory(state);
}

// Building the pages alone, without drawing them.
void BM_RoomPackPages(benchmark::State& state) {
    test::TempFolder folder;
    SeedImportedSchool(folder.path(), static_cast<int>(state.range(0)));
    const RoomPackRequest request = Request(false);
    for (auto _ : state) {
        Exam exam(folder.path(), kSchoolExam);
        const RoomPackBuilt built =
            BuildRoomPack(ReadPackExam(exam).value(), ReadSittings(exam), request);
        benchmark::DoNotOptimize(built.document.pages.data());
    }
}

void BM_RoomPack(benchmark::State& state) { RunPack(state, false); }
void BM_DeskLabels(benchmark::State& state) { RunPack(state, true); }

BENCHMARK(BM_RoomPack)->Apply(WithRange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskLabels)->Apply(WithRange)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomPackPages)->Apply(WithRange)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel::bench
