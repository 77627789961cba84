#pragma once
// The output buttons: 导出名册 (the roster export) and 生成标签 (the label workbook), and
// 监考设置, which opens the invigilation window.
namespace quarnel {

class MainWindow;

namespace actions {

void ExportRoster(MainWindow& window);            // 按钮7
void GenerateLabels(MainWindow& window);          // 按钮2
void OpenInvigilationWindow(MainWindow& window);  // 按钮5
// Shows the invigilation window modally without checks (the label workbook uses it).
void ShowInvigilationWindow(MainWindow& window);

}  // namespace actions
}  // namespace quarnel
