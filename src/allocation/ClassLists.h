#pragma once
// Selections in the room list and the two class lists, which prepare an assignment.

namespace quarnel {

class MainWindow;

void ShowRoomClasses(MainWindow& window);
void ShowPendingClass(MainWindow& window);
void ShowPlacedClass(MainWindow& window);

}  // namespace quarnel
