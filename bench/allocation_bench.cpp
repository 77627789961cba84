// Room allocation at school scale, through the real main window offscreen: 50 classes of 60
// students (3000 records). Each assignment of a whole class must feel instant.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Desktop.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/RosterStore.h"
#include "roster/ClassLabel.h"
#include "workspace/CommaList.h"
#include "workspace/ExamWorkspace.h"
#include "workspace/SettingsFile.h"

namespace quarnel {
namespace {

constexpr const char* kExam = "期中";
constexpr int kGrades = 5;
constexpr int kClassesPerGrade = 10;
constexpr int kClassSize = 60;

// No message is expected on the measured paths; one would abort the run.
class SilentDesktop final : public Desktop {
  public:
    void ShowMessage(QWidget*, const QString& text) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
        std::abort();
    }
    bool AskYesNo(QWidget*, const QString&) override { return false; }
    bool RunFileDialog(QWidget*, FileDialogState&) override { return false; }
    void OpenDocument(const QString&) override {}
    void PumpEvents() override {}
    void RunModal(QDialog&) override {}
};

std::filesystem::path MakeProgramFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quarnel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// The exam as the roster import leaves it, with ten rooms chosen.
void SeedExam(const std::filesystem::path& programFolder) {
    std::filesystem::create_directories(ExamWorkspace::Folder(programFolder, kExam));
    const auto database = ExamWorkspace::RosterDatabase(programFolder, kExam);
    RosterStore store;
    store.CreateDatabase(database);
    store.Connect(database);
    store.Execute(RosterStore::kCreateTableStatement);
    store.OpenTable(RosterStore::kTable);
    store.BeginBatch();
    std::string composition;
    for (int grade = 1; grade <= kGrades; ++grade) {
        for (int classNumber = 1; classNumber <= kClassesPerGrade; ++classNumber) {
            for (int n = 1; n <= kClassSize; ++n) {
                store.AddRecord();
                store.WriteInt("年级", grade);
                store.WriteInt("班号", classNumber);
                store.WriteText("姓名", "学生" + std::to_string(n));
                store.WriteText("座号", std::to_string(n));
            }
            composition =
                CommaList::Append(composition, ClassLabel(grade, std::to_string(classNumber)));
        }
    }
    store.Update();
    store.CommitBatch();
    const auto jilu = ExamWorkspace::JiluIni(programFolder);
    SettingsFile::WriteItem(jilu, "操作记录", "最后操作考试", kExam);
    SettingsFile::WriteItem(jilu, kExam, "班级组成", composition);
    ExamWorkspace::WriteSetting(programFolder, kExam, "班级设置", "班级数", "10");
}

class AllocationBench {
  public:
    AllocationBench() : folder_(MakeProgramFolder()) {
        SeedExam(folder_);
        window_ = std::make_unique<MainWindow>(desktop_, folder_);
        window_->RunOperation(&RunStartup);
        Select(window_->列表框1, 0);
    }
    ~AllocationBench() {
        window_.reset();
        std::filesystem::remove_all(folder_);
    }

    MainWindow& window() { return *window_; }

    // As a click on the item: selected anew even when it was selected already.
    static void Select(QListWidget* list, int row) {
        list->blockSignals(true);
        list->clearSelection();
        list->setCurrentRow(-1);
        list->blockSignals(false);
        list->setCurrentRow(row);
    }

    // Selects the first pending class with the range of the whole class; empties the room
    // first when every class is placed.
    void PrepareWholeClass() {
        if (window_->列表框2->count() == 0) window_->按钮4->click();
        Select(window_->列表框2, 0);
        window_->编辑框3->setText(QStringLiteral("1"));
        window_->编辑框4->setText(QString::number(kClassSize));
    }

  private:
    SilentDesktop desktop_;
    std::filesystem::path folder_;
    std::unique_ptr<MainWindow> window_;
};

void BM_AssignWholeClass(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.PrepareWholeClass();
        state.ResumeTiming();
        bench.window().按钮3->click();
    }
}
BENCHMARK(BM_AssignWholeClass)->Unit(benchmark::kMillisecond);

void BM_SelectPendingClass(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) AllocationBench::Select(bench.window().列表框2, 0);
}
BENCHMARK(BM_SelectPendingClass)->Unit(benchmark::kMillisecond);

// Clearing a room that holds two whole classes.
void BM_ClearRoomOfTwoClasses(benchmark::State& state) {
    AllocationBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 2; ++i) {
            bench.PrepareWholeClass();
            bench.window().按钮3->click();
        }
        state.ResumeTiming();
        bench.window().按钮4->click();
    }
}
BENCHMARK(BM_ClearRoomOfTwoClasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
