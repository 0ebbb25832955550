// Entry point of the Qt test suites: one QApplication for the whole run, on the offscreen
// platform unless the caller chose another.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Glyphwright");
    QApplication::setOrganizationName("Glyphwright");
    return RUN_ALL_TESTS();
}
