// SPDX-License-Identifier: GPL-3.0-or-later
// Settings reads and writes on a school-sized set.ini, and the roster store at import and
// placement scale.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Bench.h"
#include "exam/ClassLabel.h"
#include "store/RosterStore.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

namespace {

using namespace quarnel;

std::string Room(int n) { return "第" + std::to_string(n) + "考场"; }

// 100 rooms and 110 classes (11 per grade 1..9 and 11 more of grade 1), fully allocated.
void WriteSchoolSetIni(const std::filesystem::path& ini) {
    if (!(SettingsFile::WriteItem(ini, "班级设置", "班级数", "100"))) std::abort();
    std::string placed;
    for (int c = 0; c < 110; ++c) {
        const std::string label = ClassLabel(c / 12 + 1, std::to_string(c % 12 + 1));
        const int room = c * 100 / 110 + 1;
        if (!(SettingsFile::WriteItem(ini, "考场分配", label,
                                      Room(room) + "|1-30," + Room(room + 1) + "|31-45,")))
            std::abort();
        placed += label + ",";
    }
    if (!(SettingsFile::WriteItem(ini, "已编排班级", "所有已编排班级", placed))) std::abort();
    for (int r = 1; r <= 100; ++r) {
        if (!(SettingsFile::WriteItem(ini, "考场设置", Room(r), "一(1)班,一(2)班,"))) std::abort();
        if (!(SettingsFile::WriteItem(ini, "考场地点", Room(r), "一(" + std::to_string(r) + ")班")))
            std::abort();
        if (!(SettingsFile::WriteItem(ini, "监考设置", Room(r) + "老师", "张老师,李老师,")))
            std::abort();
    }
}

void BM_ReadSetting(benchmark::State& state) {
    test::TempFolder folder;
    const auto ini = folder.path() / "set.ini";
    WriteSchoolSetIni(ini);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SettingsFile::ReadItem(ini, "监考设置", "第100考场老师"));
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(ini));
}
BENCHMARK(BM_ReadSetting)->Unit(benchmark::kMicrosecond);

void BM_WriteSetting(benchmark::State& state) {
    test::TempFolder folder;
    const auto ini = folder.path() / "set.ini";
    WriteSchoolSetIni(ini);
    int n = 0;
    for (auto _ : state) {
        if (!(SettingsFile::WriteItem(ini, "考场设置", "第50考场",
                                      "一(" + std::to_string(++n) + ")班,")))
            std::abort();
    }
}
BENCHMARK(BM_WriteSetting)->Unit(benchmark::kMicrosecond);

std::filesystem::path EmptyRoster(const std::filesystem::path& folder) {
    const auto path = folder / "mingce.mdb";
    std::filesystem::remove(path);
    RosterStore store;
    if (!(store.CreateDatabase(path))) std::abort();
    if (!(store.Connect(path))) std::abort();
    if (!(store.Execute(RosterStore::kCreateTableStatement))) std::abort();
    return path;
}

void AddStudents(RosterStore& store, int count) {
    for (int i = 0; i < count; ++i) {
        if (!store.AddRecord()) std::abort();
        store.WriteInt(RecordField::Grade, i / 600 + 1);
        store.WriteInt(RecordField::ClassNumber, i / 60 % 10 + 1);
        store.WriteText(RecordField::Name, "学生" + std::to_string(i));
        store.WriteText(RecordField::Seat, std::to_string(i % 60 + 1));
        store.WriteText(RecordField::ExamNumber, std::to_string(100000 + i));
    }
}

void BM_AddRecordsInOneBatch(benchmark::State& state) {
    test::TempFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        RosterStore store;
        if (!(store.Connect(EmptyRoster(folder.path())))) std::abort();
        store.OpenTable(RosterStore::kTable);
        state.ResumeTiming();
        if (!(store.BeginBatch())) std::abort();
        AddStudents(store, 5000);
        if (!(store.Update())) std::abort();
        if (!(store.CommitBatch())) std::abort();
    }
}
BENCHMARK(BM_AddRecordsInOneBatch)->Unit(benchmark::kMillisecond);

void BM_PlaceClassOfSixty(benchmark::State& state) {
    test::TempFolder folder;
    RosterStore store;
    if (!(store.Connect(EmptyRoster(folder.path())))) std::abort();
    store.OpenTable(RosterStore::kTable);
    if (!(store.BeginBatch())) std::abort();
    AddStudents(store, 5000);
    if (!(store.CommitBatch())) std::abort();
    int n = 0;
    for (auto _ : state) {
        store.OpenWhere(RosterStore::kTable, ClassCondition("三(4)班"));
        if (!store.Skip(0)) std::abort();
        const std::string room = Room(++n % 100 + 1);
        for (int i = 0; i < 60; ++i) {
            store.WriteText(RecordField::Room, room);
            if (!store.MoveNext()) std::abort();
        }
        if (!(store.Update())) std::abort();
    }
}
BENCHMARK(BM_PlaceClassOfSixty)->Unit(benchmark::kMicrosecond);

}  // namespace
