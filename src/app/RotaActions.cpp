// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RotaActions.h"

#include "app/Controls.h"
#include "app/Desktop.h"
#include "app/MainWindow.h"
#include "app/RotaDialog.h"
#include "rota/RotaEdits.h"

namespace quarnel::actions {

// Drops misfitting places from the current exam, passes on the outcome's message, and runs the
// rota window only if that succeeded and the dialog's Open returns true.
void OpenRotaWindow(MainWindow& window) {
    const Outcome dropped = DropMisfittingPlaces(window.CurrentExam());
    Message(window, dropped.message);
    if (!dropped.ok) return;
    RotaDialog dialog(window);
    if (!dialog.Open()) return;
    window.desktop.RunModal(dialog);
}

}  // namespace quarnel::actions
