/*
 * Puts the C drawing code for QEB fonts into a folder of the user's choice. The command line is
 * checked first, then the folder is looked at and made if needed, and only then are the files
 * written. Failures of the folder or of the writing go through one feedback object and end with
 * ExitCode::Failed, while a bad option ends as wrong usage.
 */
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Version.h"
#include "output/RuntimeFiles.h"
#include "platform/PathText.h"

int RunRuntime(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("runtime"),
        QStringLiteral("Writes qebfont.h and qebfont.c, the C99 code with which GP32 programs draw "
                       "QEB fonts (from a .qeb file or the C array of an export) exactly as the "
                       "console preview does.\nThe folder is made when missing; files of those "
                       "names in it are replaced, each written whole or not at all."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The folder to write to (default: the current "
                                                   "folder)."),
                                    QStringLiteral("folder"));
    cli.Add(output);
    if (const auto done = cli.Parse(words, 0)) {
        return *done;
    }
    // An absent option means the current folder, but an explicitly empty one is refused and not
    // taken for the default.
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a folder name"));
    }
    const std::string folder =
        cli.IsSet(output) ? PathText::ToSystem(cli.Value(output)) : std::string(".");

    CliFeedback feedback(cli.Quiet());
    // Passing an error code selects the overloads that return instead of throwing, so a file
    // system error does not escape as an exception.
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        // The system's "not a directory" reads as "Path not found", wrong for a file that is there.
        feedback.Error(Version::AppTitle(),
                       AppError(ErrorNumber::PathFileAccess, "runtime",
                                "Path/File access error (not a folder): " + folder)
                           .Message());
        return ExitCode::Failed;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        // Missing parents are made too: for "a/b/c" with only "a" present, both "b" and "c" are
        // created.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(ec.value(), "runtime", folder).Message());
            return ExitCode::Failed;
        }
    }
    try {
        WriteRuntimeFiles(folder);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}
