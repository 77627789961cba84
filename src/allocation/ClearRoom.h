#pragma once
// The 按钮4 operation: empty the selected room.

namespace quarnel {

class MainWindow;

void ClearRoom(MainWindow& window);

}  // namespace quarnel
