// Glyphwright: builds the application, installs the Qt adapters and shows the main window.
#include <QApplication>
#include <QMainWindow>

#include "model/Version.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Version::ProductName);
    QApplication::setOrganizationName(Version::ProductName);
    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(Version::Title()));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
