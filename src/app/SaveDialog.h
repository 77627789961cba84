// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an output is saved: 通用对话框1 as a save dialog, proposing the output's own name in the
// folder last saved to, and the chosen name completed and checked before anything is written.
#include <QString>
#include <optional>

class QWidget;

#include "exam/OutputFile.h"

namespace quarnel {

class MainWindow;

// Shows the save dialog with the title, proposing ProposedOutputName in the folder of the last
// save (before any, the folder of the roster last imported into the exam, else the home folder).
// The chosen name is checked by CheckOutputFile: a refusal is shown; a name that got its
// extension added and then names an existing file is asked about first. The file to write, or
// nullopt when the operator cancelled, was refused or did not want the file replaced.
// Messages and the question show over parent (the main window when none is given).
std::optional<QString> ChooseOutputFile(MainWindow& window, const OutputKind& kind,
                                        const QString& title, QWidget* parent = nullptr);

}  // namespace quarnel
