// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as a view of the exam named in 编辑框1: what start-up shows, what a change of the
// name shows, and the parts of it that operations refresh.
namespace quarnel {

class MainWindow;

// The window-created steps: the last exam's name, the 100 room-count choices, then that exam.
void RunStartup(MainWindow& window);
// 编辑框1 changed: the window shows the exam of the new name. A name that cannot be an exam
// leaves the window as it is; every operation refuses it.
void SwitchExam(MainWindow& window);
// The whole exam anew, as after a change of the name: the room count and its lock, the rooms, the
// pending classes, the roster status line, with no room or class selected.
void ShowWholeExam(MainWindow& window);
// The pending classes into 列表框2.
void RefreshPendingClasses(MainWindow& window);
// The exams of the program folder, which 编辑框1 offers as a name is typed.
void RefreshExamNames(MainWindow& window);
// The roster status line 标签16 for the exam's roster as it stands.
void ShowRosterCount(MainWindow& window);

}  // namespace quarnel
