#pragma once
// The window-created steps and the pending-class list they share with clearing a room.

namespace quarnel {

class MainWindow;

void RunStartup(MainWindow& window);
// Adds the exam's classes that are not completely placed to 列表框2.
void RefreshPendingClasses(MainWindow& window);

}  // namespace quarnel
