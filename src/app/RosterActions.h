#pragma once
// The roster buttons: 创建学生名册表 (the blank roster template) and 导入名册... (the import).
namespace quarnel {

class MainWindow;

namespace actions {

void CreateRosterSheet(MainWindow& window);  // 按钮6
void ImportRoster(MainWindow& window);       // 按钮1
void OpenRosterWindow(MainWindow& window);   // 按钮9: 名册管理

}  // namespace actions
}  // namespace quarnel
