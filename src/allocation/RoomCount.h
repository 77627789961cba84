#pragma once
// Choosing the room count (组合框1) and the room-count lock (选择框1).

namespace quarnel {

class MainWindow;

void SetRoomCount(MainWindow& window);
void ApplyRoomCountLock(MainWindow& window);

}  // namespace quarnel
