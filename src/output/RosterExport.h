#pragma once
// The 按钮7 operation: the roster workbook, one sheet per class.

namespace quarnel {

class MainWindow;

void ExportRoster(MainWindow& window);

}  // namespace quarnel
