#include "app/OutputActions.h"

#include <functional>

#include "app/Controls.h"
#include "app/InvigilationDialog.h"
#include "app/MainWindow.h"
#include "app/ProgressLabel.h"
#include "exam/ExamChecks.h"
#include "exam/Invigilation.h"
#include "exam/LabelWorkbook.h"
#include "exam/PrintChecks.h"
#include "exam/RosterExport.h"

namespace quarnel::actions {
namespace {

using WriteOutput =
    std::function<Outcome(Exam&, const std::filesystem::path&, std::string_view, Progress&)>;

// Asks for the target file (通用对话框1 as a save dialog; its folder and file name stay as the
// previous use left them). Cancel ends the export silently. Otherwise the window's controls are
// disabled and 标签17 shows the progress while the workbook is written; a saved file is
// announced and handed to the shell, a file that could not be saved gets a message saying so.
void WriteChosenWorkbook(MainWindow& window, const WriteOutput& write) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Save;
    dialog.filter = QStringLiteral("*.xls|*.xls");
    dialog.title = QStringLiteral("请输入要导出的文件名");
    if (!window.desktop.RunFileDialog(&window, dialog)) return;
    const QString target = dialog.fileName;

    Outcome written;
    {
        // Window events run while the sheets are written; no other operation may start then.
        const MainWindow::BusyGuard busy(window);
        ProgressLabel progress(window);
        written = write(window.CurrentExam(), LocalPath(target), ShownPath(target), progress);
    }
    Message(window, written.message);
    if (written.ok) window.desktop.OpenDocument(target);
}

// The checks before printing: with warnings, the operator reads them and goes on only on Yes.
bool WarningsAccepted(MainWindow& window, const std::string& goOn) {
    const std::string text = WarningsText(ExamPrintWarnings(window.CurrentExam()), goOn);
    return text.empty() || window.desktop.AskYesNo(&window, Qs(text));
}

}  // namespace

void ExportRoster(MainWindow& window) {
    if (const std::string refusal = window.CurrentExam().NameRefusal(false); !refusal.empty()) {
        Message(window, refusal);
        return;
    }
    if (!WarningsAccepted(window, "仍要导出名册吗?")) return;
    WriteChosenWorkbook(window, &WriteRosterExport);
}

void GenerateLabels(MainWindow& window) {
    const LabelWorkbookReadiness ready =
        CheckLabelWorkbook(window.CurrentExam(), [&window](const std::string& question) {
            return window.desktop.AskYesNo(&window, Qs(question));
        });
    if (ready.verdict != LabelWorkbookReadiness::Verdict::Ready) {
        Message(window, ready.message);
        if (ready.unlockRoomCount) UnlockRoomCount(window);
        if (ready.openInvigilation) ShowInvigilationWindow(window);
        return;
    }
    if (!WarningsAccepted(window, "仍要生成标签吗?")) return;
    WriteChosenWorkbook(window, &WriteLabelWorkbook);
}

void OpenInvigilationWindow(MainWindow& window) {
    const InvigilationOpening opening = CheckInvigilationOpening(window.CurrentExam());
    if (!opening.outcome.ok) {
        Message(window, opening.outcome.message);
        if (opening.unlockRoomCount) UnlockRoomCount(window);
        return;
    }
    ShowInvigilationWindow(window);
}

void ShowInvigilationWindow(MainWindow& window) {
    InvigilationDialog dialog(window);
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel::actions
