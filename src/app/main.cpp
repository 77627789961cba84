// Process start: the program folder's lock, the main window, its window-created steps, then the
// event loop until the operator closes the window.
#include <QApplication>
#include <QIcon>

#include "app/ChineseQtTexts.h"
#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "app/QtDesktop.h"
#include "base/FreedMemoryReuse.h"
#include "base/ProgramFolderLock.h"
#include "exam/ExamTexts.h"

int main(int argc, char** argv) {
    quarnel::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel2.0"));
    QApplication::setWindowIcon(QIcon(QApplication::applicationDirPath() + "/quarnel.png"));
    const quarnel::ChineseQtTexts chineseQtTexts;
    if (!chineseQtTexts.Loaded()) {
        qWarning(
            "Qt's Chinese translations (qt6-translations-l10n) are missing: "
            "the dialogs' own buttons stay English.");
    }
    quarnel::QtDesktop desktop;
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    // Held until the process ends. A folder that cannot hold the lock file cannot hold the
    // settings either; the program then runs and says so at the first write.
    const quarnel::ProgramFolderLock lock(programFolder);
    if (lock.state() == quarnel::ProgramFolderLock::State::HeldByAnother) {
        desktop.ShowMessage(nullptr, QString::fromUtf8(quarnel::exam::kProgramAlreadyOpen));
        return 1;
    }
    quarnel::MainWindow window(desktop, programFolder);
    window.show();
    window.RunOperation(&quarnel::RunStartup);
    return app.exec();
}
