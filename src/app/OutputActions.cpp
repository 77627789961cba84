#include "app/OutputActions.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "app/Controls.h"
#include "app/InvigilationDialog.h"
#include "app/MainWindow.h"
#include "app/ProgressLabel.h"
#include "app/RoomPackDialog.h"
#include "exam/Invigilation.h"
#include "exam/LabelWorkbook.h"
#include "exam/RosterExport.h"
#include "exam/WorkbookWriting.h"
#include "print/PdfFile.h"

namespace quarnel::actions {
namespace {

using WriteOutput =
    std::function<Outcome(Exam&, const std::filesystem::path&, std::string_view, Progress&)>;

// Asks for the target file (通用对话框1 as a save dialog for files of the suffix given; its
// folder and file name stay as the previous use left them, the name with that suffix). Cancel ends
// the export silently. Otherwise the window's controls are disabled and 标签17 shows the progress
// while the file is written; a saved file is announced and handed to the shell, a file that could
// not be saved gets a message saying so.
void WriteChosenFile(MainWindow& window, const QString& suffix, const WriteOutput& write) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Save;
    dialog.filter = QStringLiteral("*.%1|*.%1").arg(suffix);
    // The name chosen last is proposed with this file's suffix: a PDF is not offered as 标签.xls.
    if (const QFileInfo last(dialog.fileName);
        !dialog.fileName.isEmpty() && last.suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        dialog.fileName = last.dir().filePath(last.completeBaseName() + u'.' + suffix);
    }
    dialog.title = QStringLiteral("请输入要导出的文件名");
    if (!window.desktop.RunFileDialog(&window, dialog)) return;
    const QString target = dialog.fileName;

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

void WriteChosenWorkbook(MainWindow& window, const WriteOutput& write) {
    WriteChosenFile(window, QStringLiteral("xls"), write);
}

// The checks every printout makes, as the window shows them; false when they stop it.
bool ReadyToPrint(MainWindow& window, const LabelWorkbookReadiness& ready) {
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

}  // namespace

void ExportRoster(MainWindow& window) {
    if (const std::string refusal = window.CurrentExam().NameRefusal(false); !refusal.empty()) {
        Message(window, refusal);
        return;
    }
    WriteChosenWorkbook(window, &WriteRosterExport);
}

void GenerateLabels(MainWindow& window) {
    if (!ReadyToPrint(window,
                      CheckLabelWorkbook(window.CurrentExam(), AskingTheOperator(window)))) {
        return;
    }
    WriteChosenWorkbook(window, &WriteLabelWorkbook);
}

void PrintRoomPack(MainWindow& window) {
    if (!ReadyToPrint(window, CheckRoomsToPrint(window.CurrentExam(), AskingTheOperator(window)))) {
        return;
    }
    // The choices are checked against the exam as it is read now.
    Exam& exam = window.CurrentExam();
    if (const std::string damage = UnprintableExam(exam); !damage.empty()) {
        Message(window, damage);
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
    WriteChosenFile(window, QStringLiteral("pdf"),
                    [&request](Exam& exam, const std::filesystem::path& target,
                               std::string_view shown, Progress& progress) {
                        return WritePack(exam, request, target, shown, progress);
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
