#pragma once
// The steps the roster export and the label workbook share around writing their sheets: the save
// dialog, the progress label 标签17, letting window events run, the workbook's lifecycle, saving,
// and telling the operator how it went.
#include <QString>
#include <functional>

namespace quarnel {

class MainWindow;
class SheetAutomation;

// What the sheet writing of one export reaches while it runs.
class WorkbookRun {
  public:
    explicit WorkbookRun(MainWindow& window);

    SheetAutomation& Sheets();
    // Lets pending window events run, so that the progress label repaints.
    void PumpEvents();
    // 255 (red) becomes 16711680 (blue); any other colour becomes red.
    void ToggleProgressColour();
    void SetProgressCaption(const QString& caption);

  private:
    MainWindow& window_;
};

// Asks for the target file (通用对话框1 as a save dialog; its folder and file name stay as the
// previous use left them). Cancel ends the export silently. Otherwise the window's controls are
// disabled, 标签17 is shown, a new workbook of three sheets is started and writeSheets fills it;
// the workbook is then saved over the target, the spreadsheet component shut down, 标签17 hidden
// and the controls enabled again. A saved file is announced with "导出完毕" and handed to the
// shell; a file that could not be saved gets a message saying so instead.
void RunWorkbookExport(MainWindow& window, const std::function<void(WorkbookRun&)>& writeSheets);

}  // namespace quarnel
