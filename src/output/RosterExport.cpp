#include "output/RosterExport.h"

namespace quarnel {

void ExportRoster(MainWindow&) {}

}  // namespace quarnel
