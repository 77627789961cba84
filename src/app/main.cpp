// SPDX-License-Identifier: GPL-3.0-or-later
// Process start: the program folder (from --folder or the default one), its lock, the main window,
// its window-created steps, then the event loop until the operator closes the window.
#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/ChineseQtTexts.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "app/ProgramFolderStart.h"
#include "app/QtDesktop.h"
#include "base/FreedMemoryReuse.h"
#include "base/ProgramFolderLock.h"
#include "exam/ExamTexts.h"

int main(int argc, char** argv) {
    quarnel::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName(QStringLiteral("Quarnel2.0"));
    // The icon theme's (an installed package), else the one beside the program (its own folder).
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("quarnel"), QIcon(QApplication::applicationDirPath() + "/quarnel.png")));
    const quarnel::ChineseQtTexts chineseQtTexts;
    if (!chineseQtTexts.Loaded()) {
        qWarning(
            "Qt's Chinese translations (qt6-translations-l10n) are missing: "
            "the dialogs' own buttons stay English.");
    }
    quarnel::QtDesktop desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::optional<quarnel::OpenedProgramFolder> opened =
        quarnel::ChooseWindowProgramFolder(desktop, arguments, quarnel::ThisProgramPlace());
    if (!opened) return 1;
    // Held until the process ends.
    const quarnel::ProgramFolderLock lock(opened->folder);
    if (lock.state() == quarnel::ProgramFolderLock::State::HeldByAnother) {
        desktop.ShowMessage(nullptr, QString::fromUtf8(quarnel::exam::kProgramAlreadyOpen));
        return 1;
    }
    quarnel::MainWindow window(desktop, opened->folder);
    quarnel::ShowProgramFolder(window, *opened);
    window.show();
    window.RunOperation(&quarnel::RunStartup);
    return app.exec();
}
