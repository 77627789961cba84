// Process start: the main window, its window-created steps, then the event loop until the
// operator closes the window.
#include <QApplication>
#include <QIcon>

#include "app/ExamView.h"
#include "app/MainWindow.h"
#include "app/QtDesktop.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel2.0"));
    QApplication::setWindowIcon(QIcon(QApplication::applicationDirPath() + "/quarnel.png"));
    quarnel::QtDesktop desktop;
    quarnel::MainWindow window(desktop, QApplication::applicationDirPath().toStdString());
    window.show();
    window.RunOperation(&quarnel::RunStartup);
    return app.exec();
}
