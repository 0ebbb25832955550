// Glyphwright: answers --help and --version, or builds the application, installs the Qt
// adapters, shows the main window and opens the file named on the command line.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "model/InterruptCleanup.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "platform/QtFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

// Words from the command line or from file names go to the terminal with their control
// characters (C0 but the line breaks, DEL, C1) shown as \xNN, so none of them can steer it.
void Print(std::FILE* stream, const QString& text) {
    QString shown;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\n') || (u >= 0x7F && u <= 0x9F)) {
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    std::fputs(shown.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

void PrintUsage(const QString& message) {
    Print(stderr, QStringLiteral("glyphwright: ") + message +
                      QStringLiteral("\nTry 'glyphwright --help'."));
}

// While the toolkit starts: its notes go out as they are, but its failure to find a display is
// told as the program's own error and ends the run with exit code 1, not with an abort.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        Print(stderr, qFormatLogMessage(type, context, message));
        return;
    }
    Print(stderr, QStringLiteral("glyphwright: no window can be opened: the toolkit found no "
                                 "display it can use (is DISPLAY or WAYLAND_DISPLAY set?). "
                                 "glyphwright-cli does the same work without one."));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    switch (CommandLine::Early(argc, argv)) {
        case CommandLine::Request::Help:
            Print(stdout, QString::fromLatin1(CommandLine::Help));
            return 0;
        case CommandLine::Request::Version:
            Print(stdout, QString::fromStdString(CommandLine::VersionText()));
            return 0;
        default:
            break;
    }
    // Wrong usage is told before the toolkit starts, so also where no display could be found.
    const CommandLine::Reading before = CommandLine::ReadBeforeToolkit(argc, argv);
    if (before.What == CommandLine::Request::Usage) {
        PrintUsage(before.Message);
        return 2;
    }

    qInstallMessageHandler(StartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    // Files being written when the window is stopped by a signal go with it.
    RemoveTemporariesOnInterrupt();
    QApplication::setApplicationName(Version::ProductName);
    QApplication::setOrganizationName(Version::ProductName);
    // The desktop entry's name, so the desktop shows its icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("glyphwright"));
    // The toolkit has taken its own options out of argc and argv.
    const CommandLine::Reading reading = CommandLine::Read(argc, argv);
    if (reading.What == CommandLine::Request::Usage) {
        PrintUsage(reading.Message);
        return 2;
    }

    QtFeedback feedback;
    frmMain window(feedback, Choosers::Qt());
    QApplication::setWindowIcon(window.windowIcon());
    // The font model measures on the main window's hidden surface for as long as it lives.
    MeasuringSurfaceScope measuring(window.picTemp()->Surface());
    // The file opens once the window stands and has drawn, as if chosen with File > Open.
    // The developer switches quit right then: --gw-quit-after-first-draw measures start-up
    // (bench/startup-time.sh), --gw-print-caption lets tests see what was opened: the
    // captions of the windows then shown.
    QObject::connect(
        &window, &frmMain::FirstDrawn, &app,
        [&window, &reading] {
            if (!reading.File.empty()) {
                window.OpenArgument(reading.File);
            }
            if (reading.QuitAfterFirstDraw) {
                window.repaint();
                if (reading.PrintCaption) {
                    // The main window first, then any window the file opened in.
                    Print(stdout, window.windowTitle());
                    for (const QWidget* other : QApplication::topLevelWidgets()) {
                        if (other != &window && other->isVisible() && other->isWindow()) {
                            Print(stdout, other->windowTitle());
                        }
                    }
                }
                QTimer::singleShot(0, qApp, &QApplication::quit);
            }
        },
        Qt::QueuedConnection);
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
