#include "output/LabelWorkbook.h"

namespace quarnel {

void GenerateLabels(MainWindow&) {}

}  // namespace quarnel
