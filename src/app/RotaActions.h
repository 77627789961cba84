// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's button 监考安排 (按钮11).
namespace quarnel {

class MainWindow;

namespace actions {

// Opens the invigilation schedule window once the exam has a name and a roster, after saving
// the schedule without the places that no longer fit the exam and saying which were dropped.
void OpenRotaWindow(MainWindow& window);

}  // namespace actions
}  // namespace quarnel
