// The label workbook (按钮2) and the roster export (按钮7) at school scale, through the real main
// window offscreen: classes of 30 split over rooms so that every room holds halves of two
// classes. The timed part runs from the answered save dialog to "导出完毕"; peak memory is the
// process's maximum resident size so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Desktop.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/RosterStore.h"
#include "roster/ClassLabel.h"
#include "workspace/ExamWorkspace.h"
#include "workspace/Gbk.h"
#include "workspace/SettingsFile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kExam = "期末";
constexpr int kClassSize = 30;

// Answers the save dialog with the target and notes when the dialog and the final message came.
class BenchDesktop : public quarnel::Desktop {
  public:
    void ShowMessage(QWidget*, const QString& text) override {
        finished = Clock::now();
        lastMessage = text;
    }
    bool AskYesNo(QWidget*, const QString&) override { return true; }
    bool RunFileDialog(QWidget*, quarnel::FileDialogState& dialog) override {
        dialog.fileName = target;
        answered = Clock::now();
        return true;
    }
    void OpenDocument(const QString&) override {}
    void PumpEvents() override { QCoreApplication::processEvents(); }
    void RunModal(QDialog&) override {}

    QString target;
    QString lastMessage;
    Clock::time_point answered, finished;
};

std::string ClassLabelOf(int c) {
    return quarnel::ClassLabel(1 + c / 20, std::to_string(1 + c % 20));
}

std::string RoomName(int r) { return "第" + std::to_string(r + 1) + "考场"; }

// Class c's first half sits in room c, its second half in room c + 1 (the last class's in room 0).
void SeedSchool(const std::filesystem::path& folder, int students) {
    const int classes = (students + kClassSize - 1) / kClassSize;
    std::filesystem::create_directories(quarnel::ExamWorkspace::Folder(folder, kExam));
    quarnel::RosterStore store;
    const auto database = quarnel::ExamWorkspace::RosterDatabase(folder, kExam);
    store.CreateDatabase(database);
    store.Connect(database);
    store.Execute(quarnel::RosterStore::kCreateTableStatement);
    store.OpenTable(quarnel::RosterStore::kTable);
    store.BeginBatch();
    std::string composition;
    for (int s = 0; s < students; ++s) {
        const int c = s / kClassSize, position = s % kClassSize;
        store.AddRecord();
        store.WriteInt("年级", 1 + c / 20);
        store.WriteInt("班号", 1 + c % 20);
        store.WriteText("姓名", "学生" + std::to_string(s));
        store.WriteText("考号", std::to_string(100000 + s));
        store.WriteText("考场", RoomName(position < kClassSize / 2 ? c : (c + 1) % classes));
        if (position == 0) composition += ClassLabelOf(c) + ",";
    }
    store.CommitBatch();

    const auto jilu = quarnel::ExamWorkspace::JiluIni(folder);
    quarnel::SettingsFile::WriteItem(jilu, "操作记录", "最后操作考试", kExam);
    quarnel::SettingsFile::WriteItem(jilu, kExam, "班级组成", composition);

    // set.ini written at once: one WriteItem per key would rewrite the file thousands of times.
    std::string rooms = "[考场设置]\r\n", teachers = "[监考设置]\r\n", places = "[考场地点]\r\n";
    for (int r = 0; r < classes; ++r) {
        rooms += RoomName(r) + "=" + ClassLabelOf((r + classes - 1) % classes) + "," +
                 ClassLabelOf(r) + ",\r\n";
        teachers += RoomName(r) + "老师=张老师" + std::to_string(r) + ",李老师,\r\n";
        places += RoomName(r) + "=" + ClassLabelOf(r) + "\r\n";
    }
    const std::string ini = "[班级设置]\r\n班级数=" + std::to_string(classes) + "\r\n" + rooms +
                            teachers + places + "[已编排班级]\r\n所有已编排班级=" + composition +
                            "\r\n";
    std::ofstream(quarnel::ExamWorkspace::SetIni(folder, kExam), std::ios::binary)
        << *quarnel::Utf8ToGbk(ini);
}

long PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Clicks the button of one operation against a seeded school and times dialog -> "导出完毕".
void RunExport(benchmark::State& state, QPushButton* quarnel::MainWindow::*button) {
    const int students = static_cast<int>(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("quarnel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(students));
    SeedSchool(folder, students);
    BenchDesktop desktop;
    desktop.target = QString::fromStdString((folder / "out.xls").string());
    {
        quarnel::MainWindow window(desktop, folder);
        window.RunOperation(&quarnel::RunStartup);
        for (auto _ : state) {
            (window.*button)->click();
            if (desktop.lastMessage != QStringLiteral("导出完毕")) {
                state.SkipWithError("the export did not finish");
                break;
            }
            state.SetIterationTime(
                std::chrono::duration<double>(desktop.finished - desktop.answered).count());
        }
    }
    state.counters["students"] = students;
    state.counters["file_KB"] =
        static_cast<double>(std::filesystem::file_size(folder / "out.xls")) / 1024;
    state.counters["peak_RSS_MB"] = static_cast<double>(PeakResidentMegabytes());
    std::filesystem::remove_all(folder);
}

void BM_LabelWorkbook(benchmark::State& state) { RunExport(state, &quarnel::MainWindow::按钮2); }
void BM_RosterExport(benchmark::State& state) { RunExport(state, &quarnel::MainWindow::按钮7); }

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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
