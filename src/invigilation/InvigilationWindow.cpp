#include "invigilation/InvigilationWindow.h"

namespace quarnel {

void OpenInvigilationWindow(MainWindow&) {}
void ShowInvigilationWindow(MainWindow&) {}

}  // namespace quarnel
