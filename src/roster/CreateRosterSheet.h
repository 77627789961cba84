#pragma once
// The 按钮6 operation: save the blank roster template under a name the operator chooses.

namespace quarnel {

class MainWindow;

void CreateRosterSheet(MainWindow& window);

}  // namespace quarnel
