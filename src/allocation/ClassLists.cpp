#include "allocation/ClassLists.h"

namespace quarnel {

void ShowRoomClasses(MainWindow&) {}
void ShowPendingClass(MainWindow&) {}
void ShowPlacedClass(MainWindow&) {}

}  // namespace quarnel
