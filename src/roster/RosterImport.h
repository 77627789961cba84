#pragma once
// The 按钮1 operation: a filled-in roster workbook becomes the exam's roster.

namespace quarnel {

class MainWindow;

void ImportRoster(MainWindow& window);

}  // namespace quarnel
