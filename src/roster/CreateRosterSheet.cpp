#include "roster/CreateRosterSheet.h"

namespace quarnel {

void CreateRosterSheet(MainWindow&) {}

}  // namespace quarnel
