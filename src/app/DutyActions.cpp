#include "app/DutyActions.h"

#include "app/Controls.h"
#include "app/Desktop.h"
#include "app/DutyDialog.h"
#include "app/MainWindow.h"
#include "rota/DutyEdits.h"

namespace quarnel::actions {

void OpenDutyWindow(MainWindow& window) {
    const Outcome dropped = DropMisfittingPlaces(window.CurrentExam());
    Message(window, dropped.message);
    if (!dropped.ok) return;
    DutyDialog dialog(window);
    if (!dialog.Open()) return;
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel::actions
