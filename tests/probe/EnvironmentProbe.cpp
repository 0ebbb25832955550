// Tells what a Glyphwright process started in the caller's environment sees of it: the screen's
// scale factor, the window's size text and the C library's thousands separator (the locale), and
// the settings store with the code page and smoothing the window would use. Tests run it beside
// glyphwright-cli to show that each condition they set really takes effect.
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>

#include "model/Version.h"
#include "platform/CodePageSetting.h"
#include "platform/PreviewSettings.h"
#include "ui/FontSizeText.h"

namespace {

char ThousandsSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).thousands_sep();
    } catch (const std::runtime_error&) {
        return '?';  // the environment names a locale the system lacks
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(Version::ProductName);
    QApplication::setOrganizationName(Version::ProductName);
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, Version::ProductName,
                          Version::ProductName);
    std::printf("scale %g\n", QGuiApplication::primaryScreen()->devicePixelRatio());
    std::printf("size %s\n", FontSizeText::Format(9.75f).toUtf8().constData());
    std::printf("thousands %c\n", ThousandsSeparator());
    std::printf("store %s\n", store.fileName().toUtf8().constData());
    std::printf("codepage %d\n", CodePageSetting::Stored());
    std::printf("smoothing %s\n",
                PreviewSettings::SmoothingName(PreviewSettings::StoredSmoothing()));
    return 0;
}
