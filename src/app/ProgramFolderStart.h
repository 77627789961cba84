// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's program folder, from its command line (quarnel [--folder DIR]), by the rule that
// quarnel-cli follows too.
#include <optional>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "base/ProgramFolderChoice.h"

namespace quarnel {

class MainWindow;

// The program folder the window is to work on, from the arguments after the program's name (Qt's
// own options taken out): the default one, made on the first start, or the one --folder names,
// made after a Yes to the question when it does not exist. nullopt when the start ends here: a
// command line that is not one or a folder that cannot be used (after a message saying why),
// --help (after the usage), or the question answered No.
std::optional<OpenedProgramFolder> ChooseWindowProgramFolder(
    Desktop& desktop, const std::vector<std::string>& arguments, const ProgramPlace& place);

// Names the program folder in the window's title when it is not the default one, so that the
// operator sees which exams the window shows.
void ShowProgramFolder(MainWindow& window, const OpenedProgramFolder& opened);

}  // namespace quarnel
