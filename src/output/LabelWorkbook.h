#pragma once
// The 按钮2 operation: the label workbook, a seat sheet and a door sheet per room.

namespace quarnel {

class MainWindow;

void GenerateLabels(MainWindow& window);

}  // namespace quarnel
