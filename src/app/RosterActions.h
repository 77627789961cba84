// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster buttons: 创建学生名册表 (the blank roster template), 导入名册... (the import) and
// 生成考号 (the exam numbers window).
namespace quarnel {

class MainWindow;

namespace actions {

void CreateRosterSheet(MainWindow& window);  // 按钮6
void ImportRoster(MainWindow& window);       // 按钮1
// 按钮10: the exam numbers window, once the exam has a name and a roster.
void OpenExamNumbersWindow(MainWindow& window);
void OpenRosterWindow(MainWindow& window);  // 按钮12: 名册管理

}  // namespace actions
}  // namespace quarnel
