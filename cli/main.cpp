#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <new>

#include "cli/CliText.h"
#include "cli/ExitCode.h"
#include "cli/Verbs.h"
#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/InterruptCleanup.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/CodePages.h"
#include "platform/PathText.h"

namespace {

// The program's help, around the commands of the verb table.
const char* const kUsageHead =
    "Usage: glyphwright-cli [options] <command> [options] <file>\n"
    "\n"
    "Makes GP32 bitmap fonts from Glyphwright projects without the desktop window.\n"
    "\n"
    "Commands:\n";
const char* const kUsageTail =
    "\n"
    "Options:\n"
    "  -h, --help             show this help; 'glyphwright-cli <command> --help' for a command\n"
    "  -v, --version          show the version\n"
    "  --codepage N           (on every command) the Windows code page of the texts: 1250,\n"
    "                         1251, 1252, 1253, 1254 or 1257; default: 1252\n"
    "  -q, --quiet            (on every command) nothing on success but what was asked for;\n"
    "                         warnings and errors are still shown\n"
    "\n"
    "--codepage and --quiet may come before the command as well as after it.\n\n"
    "The tool never asks: it replaces the files it writes, as build tools do (extract only\n"
    "with --force), and writes each of them whole or not at all. Messages go to the standard\n"
    "error stream. Exit codes: 0 done, 1 the operation failed, 2 wrong usage; fit, a checker,\n"
    "gives 0 everything fits, 1 findings, 2 wrong usage or an error.";

QString Usage() {
    return QString::fromLatin1(kUsageHead) + VerbList() + QString::fromLatin1(kUsageTail);
}

// Qt's own notes (a missing runtime folder, say) speak of the toolkit, not of the user's files;
// only its critical and fatal messages reach the error stream.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        CliText::PrintErr(QStringLiteral("glyphwright-cli: ") + message);
    }
}

// The options every verb takes, given before the verb: how many words they span from first
// (0 when the word there is none of them).
int CommonOptionWords(const QStringList& arguments, int first) {
    const QString& word = arguments.at(first);
    if (word == QLatin1String("-q") || word == QLatin1String("--quiet") ||
        word.startsWith(QLatin1String("--codepage="))) {
        return 1;
    }
    if (word == QLatin1String("--codepage")) {
        return first + 1 < arguments.size() ? 2 : 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the toolkit opens anything that could become descriptor 0.
    InputFile::HoldClosedStandardInput();
    // Rendering happens on off-screen surfaces, so no display is ever needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    const Verb* early = argc > 1 ? FindVerb(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (early != nullptr && !early->Draws) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("glyphwright-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version::Number));

    // The same command gives the same bytes for every user: the window's settings are never
    // read, so the page is 1252 unless --codepage says.
    Ansi::UsePage(CodePages::Default);

    RemoveTemporariesOnInterrupt();

    // Not QGuiApplication::arguments(): a file name that is not UTF-8 must keep its bytes.
    const QStringList arguments = PathText::Arguments(argc, argv);
    // Options before the verb go to the verb, as if given after it.
    int at = 1;
    while (at < arguments.size() && CommonOptionWords(arguments, at) > 0) {
        at += CommonOptionWords(arguments, at);
    }
    if (at >= arguments.size()) {
        CliText::PrintErr(Usage());
        return ExitCode::Usage;
    }
    const QStringList common = arguments.mid(1, at - 1);
    const QString verb = arguments.at(at);
    if (verb == QLatin1String("-h") || verb == QLatin1String("--help") ||
        verb == QLatin1String("help")) {
        CliText::PrintOut(Usage());
        return CliText::FinishOutput(ExitCode::Ok);
    }
    if (verb == QLatin1String("-v") || verb == QLatin1String("--version")) {
        CliText::PrintOut(QStringLiteral("glyphwright-cli ") +
                          QCoreApplication::applicationVersion());
        return CliText::FinishOutput(ExitCode::Ok);
    }
    const Verb* command = FindVerb(verb);
    if (command == nullptr) {
        CliText::PrintErr(QStringLiteral("glyphwright-cli: unknown command '%1'\n"
                                         "Try 'glyphwright-cli --help'.")
                              .arg(CliText::Shown(verb)));
        return ExitCode::Usage;
    }
    try {
        return CliText::FinishOutput(command->Run(common + arguments.mid(at + 1)));
    } catch (const std::bad_alloc&) {
        // Whatever the verb, a file too large for memory ends in a message, not an abort.
        CliText::PrintErr(
            QStringLiteral("glyphwright-cli: error: ") +
            QString::fromStdString(AppError::OutOfMemory("glyphwright-cli").Message()));
        return ExitCode::Failed;
    }
}
