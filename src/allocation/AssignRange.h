#pragma once
// The 按钮3 operation: place a range of one class's students into the selected room.

namespace quarnel {

class MainWindow;

void AssignRange(MainWindow& window);

}  // namespace quarnel
