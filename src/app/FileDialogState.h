// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's one common file dialog (通用对话框1): its title, filter, initial folder and
// file name persist from one use to the next, and each use sets only what it needs.
#include <QString>

namespace quarnel {

struct FileDialogState {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter = QStringLiteral("*.xls|*.xls");  // description|pattern pairs
    QString initialFolder;
    QString fileName;    // the file last chosen; kept when a later use is cancelled
    QString saveFolder;  // the folder of the file last saved, where the next save starts
};

}  // namespace quarnel
