// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room area's events: the room count and its lock, the selections in the three lists, 添加,
// 清除 and 自动编排. Each maps the controls to the exam's operation and shows what it returns.
namespace quarnel {

class MainWindow;

namespace actions {

void SetRoomCount(MainWindow& window);        // 组合框1 item chosen
void ApplyRoomCountLock(MainWindow& window);  // 选择框1 clicked (after it toggled)
void ShowRoomClasses(MainWindow& window);     // 列表框1 item selected
void ShowPendingClass(MainWindow& window);    // 列表框2 item selected
void ShowPlacedClass(MainWindow& window);     // 列表框3 item selected
void AssignRange(MainWindow& window);         // 按钮3
void ClearRoom(MainWindow& window);           // 按钮4
// 按钮8: the automatic allocation window, once the exam has a name and a roster.
void OpenAutoAllocationWindow(MainWindow& window);

}  // namespace actions
}  // namespace quarnel
