#include "allocation/RoomCount.h"

namespace quarnel {

void SetRoomCount(MainWindow&) {}
void ApplyRoomCountLock(MainWindow&) {}

}  // namespace quarnel
