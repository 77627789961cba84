// SPDX-License-Identifier: GPL-3.0-or-later
// The program the crash tests kill: one real operation on the files in a folder, run under their
// tracer. Exits 0 only when the operation reports success.
//   quarnel_crash_child settings <program folder> <generation>
//   quarnel_crash_child import <program folder> <roster workbook>
//   quarnel_crash_child save <workbook>
//   quarnel_crash_child exam <scenario> <program folder>
//   quarnel_crash_child cli <program folder> <command> <operands...>
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "CrashScenarios.h"
#include "ExamScenarios.h"
#include "base/ProgramFolderChoice.h"
#include "base/Today.h"
#include "child/StateChangeStops.h"
#include "cli/CommandLine.h"
#include "exam/Exam.h"
#include "store/SettingsFile.h"
#include "support/FixedToday.h"
#include "support/TestWindow.h"
#include "xls/SheetAutomation.h"

namespace {

using namespace quarnel;

int Settings(const std::filesystem::path& programFolder, int generation) {
    const std::vector<crash::SettingWrite> writes = crash::SettingWrites(programFolder, generation);
    if (!crash::StopBeforeEachStateChange()) return 2;
    for (const crash::SettingWrite& w : writes) {
        if (!SettingsFile::WriteItem(w.file, w.section, w.key, w.value)) return 1;
    }
    return 0;
}

// The 按钮1 import through the real main window, with the workbook chosen in the file dialog.
int Import(int& argc, char** argv, const std::filesystem::path& programFolder, const char* roster) {
    QApplication app(argc, argv);
    test::TestWindow t(programFolder);
    t.Start();
    t.TypeExamName(crash::kExam);
    t.desktop.choiceAnswers.push_back(1);  // 追加, when the exam has students already
    t.desktop.fileAnswers.push_back(QString::fromLocal8Bit(roster));
    if (!crash::StopBeforeEachStateChange()) return 2;
    t.Click(t->按钮1);
    if (t.desktop.messages == QStringList{"导入完毕!"}) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(t.desktop.messages.join('\n')));
    return 1;
}

int Save(const std::filesystem::path& target) {
    SheetAutomation sheets;
    sheets.StartApplication();
    sheets.BindWorkbook();
    sheets.NewWorkbook();
    crash::FillNewWorkbook(sheets);
    if (!crash::StopBeforeEachStateChange()) return 2;
    return sheets.SaveAs(target) ? 0 : 1;
}

// One exam operation (ExamScenarios.h) on the exam as the program opens it; opening it brings
// it in line before the calls are counted.
int ExamOperation(std::string_view scenarioName, const std::filesystem::path& programFolder) {
    const crash::ExamScenario* scenario = crash::FindExamScenario(scenarioName);
    if (scenario == nullptr) return 64;
    Exam exam(programFolder, crash::kExam);
    if (!crash::StopBeforeEachStateChange()) return 2;
    const Outcome outcome = scenario->run(exam);
    if (outcome.ok) return 0;
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
}

// One quarnel-cli command on the folder, whole: its start (the folder's checks, the lock, what
// earlier kills left) is counted too.
int Command(int argc, char** argv) {
    std::vector<std::string> arguments = {"--folder", argv[2]};
    arguments.insert(arguments.end(), argv + 3, argv + argc);
    const std::optional<CalendarDate> today = ParseIsoDate(test::kFixedTodayText);
    if (!today || !crash::StopBeforeEachStateChange()) return 2;
    return cli::RunCommandLine(arguments, ThisProgramPlace(), *today, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view scenario = argc > 2 ? argv[1] : "";
    if (scenario == "settings" && argc == 4) return Settings(argv[2], std::stoi(argv[3]));
    if (scenario == "import" && argc == 4) return Import(argc, argv, argv[2], argv[3]);
    if (scenario == "save" && argc == 3) return Save(argv[2]);
    if (scenario == "exam" && argc == 4) return ExamOperation(argv[2], argv[3]);
    if (scenario == "cli" && argc >= 4) return Command(argc, argv);
    std::fprintf(stderr, "usage: quarnel_crash_child settings|import|save|exam|cli <arguments>\n");
    return 64;
}
