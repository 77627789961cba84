#include "app/OutputActions.h"

#include <functional>
#include <optional>

#include "app/Controls.h"
#include "app/InvigilationDialog.h"
#include "app/MainWindow.h"
#include "app/ProgressLabel.h"
#include "app/SaveDialog.h"
#include "exam/Invigilation.h"
#include "exam/LabelWorkbook.h"
#include "exam/RosterExport.h"

namespace quarnel::actions {
namespace {

using WriteOutput =
    std::function<Outcome(Exam&, const std::filesystem::path&, std::string_view, Progress&)>;

// Asks for the target file (ChooseOutputFile). Cancel ends the export silently. Otherwise the
// window's controls are disabled and 标签17 shows the progress while the workbook is written; a
// saved file is announced and handed to the shell, a file that could not be saved gets a message
// saying so.
void WriteChosenWorkbook(MainWindow& window, const OutputKind& kind, const WriteOutput& write) {
    const std::optional<QString> chosen =
        ChooseOutputFile(window, kind, QStringLiteral("请输入要导出的文件名"));
    if (!chosen) return;
    const QString target = *chosen;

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

}  // namespace

void ExportRoster(MainWindow& window) {
    if (const std::string refusal = window.CurrentExam().NameRefusal(false); !refusal.empty()) {
        Message(window, refusal);
        return;
    }
    WriteChosenWorkbook(window, kRosterExportFile, &WriteRosterExport);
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
    WriteChosenWorkbook(window, kLabelWorkbookFile, &WriteLabelWorkbook);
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
