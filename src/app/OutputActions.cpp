// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OutputActions.h"

#include <functional>
#include <optional>

#include "app/Controls.h"
#include "app/InvigilationDialog.h"
#include "app/MainWindow.h"
#include "app/ProgressLabel.h"
#include "app/RoomPackDialog.h"
#include "app/SaveDialog.h"
#include "exam/Invigilation.h"
#include "exam/PrintChecks.h"
#include "exam/WorkbookWriting.h"
#include "print/PdfFile.h"
#include "sheets/ExamChecks.h"
#include "sheets/LabelWorkbook.h"
#include "sheets/RosterExport.h"

namespace quarnel::actions {
namespace {

using WriteOutput =
    std::function<Outcome(Exam&, const std::filesystem::path&, std::string_view, Progress&)>;

// Asks for the target file (ChooseOutputFile). Cancel ends the export silently. Otherwise the
// window's controls are disabled and 标签17 shows the progress while the file is written; a saved
// file is announced and handed to the shell, a file that could not be saved gets a message
// saying so.
void WriteChosenFile(MainWindow& window, const OutputKind& kind, const WriteOutput& write) {
    const std::optional<QString> chosen =
        ChooseOutputFile(window, kind, QStringLiteral("请输入要导出的文件名"));
    if (!chosen) return;
    const QString target = *chosen;

    Outcome written;
    {
        // Window events run while the file is written; no other operation may start then.
        const MainWindow::BusyGuard busy(window);
        ProgressLabel progress(window);
        written = write(window.CurrentExam(), LocalPath(target), ShownPath(target), progress);
    }
    Message(window, written.message);
    if (written.ok) window.desktop.OpenDocument(target);
}

// The checks every printout makes, as the window shows them; false when they stop it.
[[nodiscard]] bool ReadyToPrint(MainWindow& window, const LabelWorkbookReadiness& ready) {
    if (ready.verdict == LabelWorkbookReadiness::Verdict::Ready) return true;
    Message(window, ready.message);
    if (ready.unlockRoomCount) UnlockRoomCount(window);
    if (ready.openInvigilation) ShowInvigilationWindow(window);
    return false;
}

std::function<bool(const std::string&)> AskingTheOperator(MainWindow& window) {
    return [&window](const std::string& question) {
        return window.desktop.AskYesNo(&window, Qs(question));
    };
}

// The pages drawn so far of all, as the progress caption; window events run after every page.
Outcome WritePack(Exam& exam, const RoomPackRequest& request, const std::filesystem::path& target,
                  std::string_view targetShown, Progress& progress) {
    return WriteRoomPack(exam, request, targetShown, [&](const PageDocument& document) {
        const std::string total = std::to_string(document.pages.size());
        return WritePdfFile(document, target, [&](std::size_t drawn) {
            progress.NextPart();
            progress.Caption(std::to_string(drawn) + "/" + total + "页");
            progress.LetEventsRun();
        });
    });
}

// The checks before printing: with warnings, the operator reads them and goes on only on Yes.
bool WarningsAccepted(MainWindow& window, const std::string& goOn) {
    const std::string text = WarningsText(ExamPrintWarnings(window.CurrentExam()), goOn);
    return text.empty() || window.desktop.AskYesNo(&window, Qs(text));
}

}  // namespace

void ExportRoster(MainWindow& window) {
    if (Outcome name = window.CurrentExam().CheckName(false); !name.ok) {
        Message(window, name.message);
        return;
    }
    if (!WarningsAccepted(window, "仍要导出名册吗?")) return;
    WriteChosenFile(window, kRosterExportFile, &WriteRosterExport);
}

void GenerateLabels(MainWindow& window) {
    if (!ReadyToPrint(window,
                      CheckLabelWorkbook(window.CurrentExam(), AskingTheOperator(window)))) {
        return;
    }
    if (!WarningsAccepted(window, "仍要生成标签吗?")) return;
    WriteChosenFile(window, kLabelWorkbookFile, &WriteLabelWorkbook);
}

void PrintRoomPack(MainWindow& window) {
    if (!ReadyToPrint(window, CheckRoomsToPrint(window.CurrentExam(), AskingTheOperator(window)))) {
        return;
    }
    // The choices are checked against the exam as it is read now.
    Exam& exam = window.CurrentExam();
    if (const Outcome printable = CheckPrintable(exam); !printable.ok) {
        Message(window, printable.message);
        return;
    }
    std::optional<PackExam> pack = ReadPackExam(exam);
    if (!pack) {
        Message(window, DamagedDatabaseMessage(exam));
        return;
    }
    RoomPackDialog choices(window, std::move(*pack));
    window.desktop.RunModal(choices);
    if (!choices.Request()) return;
    const RoomPackRequest request = *choices.Request();
    WriteChosenFile(window, kRoomPackFile,
                    [&request](Exam& packed, const std::filesystem::path& target,
                               std::string_view shown, Progress& progress) {
                        return WritePack(packed, request, target, shown, progress);
                    });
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
