#pragma once
// The invigilation window: location and invigilators of every room.

namespace quarnel {

class MainWindow;

// 按钮5: checks exam name, roster and rooms, then shows the window modally.
void OpenInvigilationWindow(MainWindow& window);
// Shows the window modally without checks (the label workbook uses it).
void ShowInvigilationWindow(MainWindow& window);

}  // namespace quarnel
