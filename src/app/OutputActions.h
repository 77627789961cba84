// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output buttons: 导出名册 (the roster export), 生成标签 (the label workbook), 打印考务材料
// (the room pack as a PDF), and 监考设置, which opens the invigilation window.
namespace quarnel {

class MainWindow;

namespace actions {

void ExportRoster(MainWindow& window);            // 按钮7
void GenerateLabels(MainWindow& window);          // 按钮2
void PrintRoomPack(MainWindow& window);           // 按钮9
void OpenInvigilationWindow(MainWindow& window);  // 按钮5
// Shows the invigilation window modally without checks (the label workbook uses it).
void ShowInvigilationWindow(MainWindow& window);

}  // namespace actions
}  // namespace quarnel
