#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/QuietProgress.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Paths.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/ConverterNames.h"
#include "output/InputFile.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"

int RunToC(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("to-c"),
        QStringLiteral("Converts a QEB font file, or any other file, into C source that embeds "
                       "it as an array of 32-bit words.\nThe variable name is derived from the "
                       "font's header for a QEB file, from the file title otherwise; the header "
                       "is the variable name + .h beside the source unless given (any short "
                       "extension of a given name becomes .h).\nExisting files are replaced "
                       "without asking; each is written whole or not at all."),
        QStringLiteral("<file>"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The C header to write."),
                                    QStringLiteral("file.h"));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("The C variable name (spaces are removed)."),
                                  QStringLiteral("var"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Write a .h and a .c file."));
    for (const auto& option : {output, name, split}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a file name"));
    }
    std::string variable;
    if (cli.IsSet(name)) {
        bool representable = false;
        variable = ConverterNames::WithoutSpaces(Ansi::ToAnsi(cli.Value(name), &representable));
        if (!representable) {
            return cli.UsageError(
                QStringLiteral("the variable name holds characters %1 cannot hold")
                    .arg(Ansi::PageName()));
        }
        if (variable.empty()) {
            return cli.UsageError(QStringLiteral("--name needs a variable name"));
        }
    }

    CliFeedback feedback;
    const std::string source = PathText::ToSystem(cli.Positionals().first());
    {
        InputFile probe;
        if (!probe.Open(source)) {
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(probe.Errno(), "to-c", source).Message());
            return ExitCode::Failed;
        }
    }
    const bool isQeb = Project::IsQebFile(source, feedback);
    if (feedback.Errors() > 0) {
        return ExitCode::Failed;
    }
    if (variable.empty()) {
        if (isQeb) {
            variable = ConverterNames::ProposeVariableName(source, feedback);
        } else {
            // The title is a path piece; the variable is C text in the code page.
            bool representable = false;
            variable =
                Ansi::ToAnsi(PathText::FromSystem(Global::GetFileTitle(source)), &representable);
            if (!representable) {
                feedback.Error(Version::AppTitle(), "The file title of " + source +
                                                        " holds characters " +
                                                        Ansi::PageName().toStdString() +
                                                        " cannot hold; give the "
                                                        "variable name with --name.");
                return ExitCode::Failed;
            }
        }
        if (variable.empty()) {
            if (feedback.Errors() == 0) {
                feedback.Error(Version::AppTitle(), "No variable name can be proposed for " +
                                                        source + "; give one with --name.");
            }
            return ExitCode::Failed;
        }
    }
    const std::string header = ConverterNames::HeaderFileName(
        cli.IsSet(output)
            ? PathText::ToSystem(cli.Value(output))
            : ConverterNames::ProposeCFileName(source, PathText::AnsiToSystem(variable)));

    // The source is read while the C is written, and would be lost under its own C.
    if (CliText::SameFile(header, source) ||
        (cli.IsSet(split) && CliText::SameFile(Project::CSourcePath(header), source))) {
        feedback.Error(Version::AppTitle(), "The C output would replace its own source " + source +
                                                "; name another file with -o.");
        return ExitCode::Failed;
    }

    QuietProgress progress;
    const bool written = isQeb ? Project::ConvertQebToC(source, header, variable, cli.IsSet(split),
                                                        progress, feedback)
                               : Project::ConvertRawToC(source, header, variable, cli.IsSet(split),
                                                        progress, feedback);
    return written ? ExitCode::Ok : ExitCode::Failed;
}
