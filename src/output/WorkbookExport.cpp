#include "output/WorkbookExport.h"

#include <QLabel>
#include <filesystem>

#include "app/Controls.h"
#include "app/MainWindow.h"
#include "store/RosterStore.h"
#include "xls/SheetAutomation.h"

namespace quarnel {

namespace {

constexpr int kRed = 255;
constexpr int kBlue = 16711680;

// 标签17 is visible for as long as this lives; it is emptied and hidden again at the end.
class ProgressLabelShown {
  public:
    explicit ProgressLabelShown(QLabel* label) : label_(label) { label_->setVisible(true); }
    ~ProgressLabelShown() {
        label_->setText(QString());
        label_->setVisible(false);
    }
    ProgressLabelShown(const ProgressLabelShown&) = delete;
    ProgressLabelShown& operator=(const ProgressLabelShown&) = delete;

  private:
    QLabel* label_;
};

// One use of the spreadsheet component: started with a new workbook of three sheets, sheet 1
// current; closed and quit at the end, also when the writing stops early.
class SpreadsheetSession {
  public:
    explicit SpreadsheetSession(SheetAutomation& sheets) : sheets_(sheets) {
        sheets_.StartApplication();
        sheets_.BindWorkbook();
        // The target is not opened into the workbook: an earlier file of that name is replaced
        // by the new workbook, so none of its sheets or cells can survive into the export.
        sheets_.NewWorkbook();
        sheets_.SelectSheet(1);
    }
    ~SpreadsheetSession() {
        sheets_.CloseWorkbook();
        sheets_.ReleaseWorkbook();
        sheets_.QuitApplication();
        sheets_.ReleaseApplication();
    }
    SpreadsheetSession(const SpreadsheetSession&) = delete;
    SpreadsheetSession& operator=(const SpreadsheetSession&) = delete;

  private:
    SheetAutomation& sheets_;
};

}  // namespace

WorkbookRun::WorkbookRun(MainWindow& window) : window_(window) {}

SheetAutomation& WorkbookRun::Sheets() { return window_.Excel程序1; }

void WorkbookRun::PumpEvents() { window_.desktop.PumpEvents(); }

void WorkbookRun::ToggleProgressColour() {
    window_.SetProgressColour(window_.ProgressColour() == kRed ? kBlue : kRed);
}

void WorkbookRun::SetProgressCaption(const QString& caption) { window_.标签17->setText(caption); }

void RunWorkbookExport(MainWindow& window, const std::function<void(WorkbookRun&)>& writeSheets) {
    FileDialogState& dialog = window.通用对话框1;
    dialog.mode = FileDialogState::Mode::Save;
    dialog.filter = QStringLiteral("*.xls|*.xls");
    dialog.title = QStringLiteral("请输入要导出的文件名");
    if (!window.desktop.RunFileDialog(&window, dialog)) return;
    const QString target = dialog.fileName;

    bool saved = false;
    {
        // Window events run while the sheets are written; no other operation may start then.
        const MainWindow::BusyGuard busy(window);
        const ProgressLabelShown progress(window.标签17);
        SpreadsheetSession session(window.Excel程序1);
        // The many class queries of one workbook share one read of the roster.
        const RosterStore::ReadScope reading(window.记录集1);
        WorkbookRun run(window);
        writeSheets(run);
        saved = window.Excel程序1.SaveAs(LocalPath(target));
    }

    if (!saved) {
        TellSaveFailed(window, target);
        return;
    }
    Message(window, "导出完毕");
    window.desktop.OpenDocument(target);
}

}  // namespace quarnel
