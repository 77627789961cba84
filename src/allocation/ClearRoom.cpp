#include "allocation/ClearRoom.h"

namespace quarnel {

void ClearRoom(MainWindow&) {}

}  // namespace quarnel
