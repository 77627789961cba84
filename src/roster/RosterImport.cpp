#include "roster/RosterImport.h"

namespace quarnel {

void ImportRoster(MainWindow&) {}

}  // namespace quarnel
