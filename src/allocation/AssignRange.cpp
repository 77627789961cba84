#include "allocation/AssignRange.h"

namespace quarnel {

void AssignRange(MainWindow&) {}

}  // namespace quarnel
