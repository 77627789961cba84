// The roster import at school scale, through the real main window (offscreen): the time from
// the file chosen in the dialog to the "导入完毕!" message, for 1,000, 5,000 and 20,000 rows of
// 45 students a class, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Desktop.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/SheetAutomation.h"
#include "roster/ClassLabel.h"
#include "roster/RosterImport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Chooses the prepared file at once and notes when the dialog closed and the last message came.
class BenchDesktop : public quarnel::Desktop {
  public:
    void ShowMessage(QWidget*, const QString& text) override {
        messageShown = Clock::now();
        lastMessage = text;
    }
    bool AskYesNo(QWidget*, const QString&) override { return false; }
    bool RunFileDialog(QWidget*, quarnel::FileDialogState& dialog) override {
        dialog.fileName = file;
        fileChosen = Clock::now();
        return true;
    }
    void OpenDocument(const QString&) override {}
    void PumpEvents() override {}
    void RunModal(QDialog&) override {}

    QString file;
    QString lastMessage;
    Clock::time_point fileChosen;
    Clock::time_point messageShown;
};

std::filesystem::path MakeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quarnel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void SetCell(quarnel::SheetAutomation& sheets, char column, int row, const std::string& text) {
    const std::string cell = column + std::to_string(row);
    sheets.SetRange(cell, cell);
    sheets.SetValue(text);
}

// 45 students a class; grades 一..九 with up to 50 classes each; names without digits.
void WriteRoster(const std::filesystem::path& file, int students) {
    constexpr std::array<const char*, 12> kSurnames = {"张", "王", "李", "赵", "刘", "陈",
                                                       "杨", "黄", "周", "吴", "徐", "孙"};
    constexpr std::array<const char*, 10> kGiven = {"伟", "芳", "娜", "敏", "静",
                                                    "丽", "强", "磊", "洋", "艳"};
    quarnel::SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    sheets.SelectSheet(1);
    const std::array<const char*, 5> header = {"年级", "班号", "姓名", "座号", "考号"};
    for (int c = 0; c < 5; ++c) SetCell(sheets, static_cast<char>('A' + c), 1, header[c]);
    for (int i = 0; i < students; ++i) {
        const int row = i + 2;
        const int classIndex = i / 45;
        SetCell(sheets, 'A', row, quarnel::GradeNumeral(classIndex / 50 % 9 + 1) + "年级");
        SetCell(sheets, 'B', row, std::to_string(classIndex % 50 + 1));
        SetCell(sheets, 'C', row,
                std::string(" ") + kSurnames[i % kSurnames.size()] + " " +
                    kGiven[i / kSurnames.size() % kGiven.size()] + kGiven[i % kGiven.size()]);
        SetCell(sheets, 'D', row, std::to_string(i % 45 + 1));
        SetCell(sheets, 'E', row, std::to_string(20240000 + i));
    }
    if (!sheets.SaveAs(file)) std::abort();
    sheets.CloseWorkbook();
    sheets.ReleaseWorkbook();
    sheets.QuitApplication();
    sheets.ReleaseApplication();
}

void BM_ImportRoster(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path roster = folder / "名册.xls";
    WriteRoster(roster, students);

    BenchDesktop desktop;
    desktop.file = QString::fromStdString(roster.string());
    quarnel::MainWindow window(desktop, folder);
    window.RunOperation(&quarnel::RunStartup);
    int run = 0;
    for (auto _ : state) {
        // A fresh exam every time, so each import starts from an empty roster.
        window.编辑框1->setText(QStringLiteral("考试%1").arg(++run));
        window.RunOperation(&quarnel::ImportRoster);
        if (desktop.lastMessage != QStringLiteral("导入完毕!")) {
            state.SkipWithError(desktop.lastMessage.toStdString().c_str());
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(desktop.messageShown - desktop.fileChosen).count());
    }
    state.SetItemsProcessed(state.iterations() * students);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ImportRoster)
    ->Arg(1000)
    ->Arg(5000)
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
