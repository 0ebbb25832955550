#include <QStringList>
#include <array>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "output/CharsetImport.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"

namespace {

// The characters the page cannot hold, one line each on the error stream.
void ReportOutside(const std::vector<CharsetImport::Occurrence>& outside,
                   const std::vector<std::string>& files) {
    for (const auto& o : outside) {
        CliText::PrintErr(CharNames::Located(
            PathText::FromSystem(files[o.File]), o.Line, o.Column,
            QStringLiteral("%1 is not in %2 (%3 %4)")
                .arg(CharNames::Describe(o.Char), Ansi::PageName())
                .arg(o.Count)
                .arg(o.Count == 1 ? QStringLiteral("time") : QStringLiteral("times"))));
    }
}

}  // namespace

int RunCharset(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("charset"),
        QStringLiteral(
            "Collects the distinct characters of text files (and of byte ranges) as a character "
            "set of the code page, in the order of their bytes, on lines of at most 32.\nPrints "
            "the set, or with --add-to adds the characters a project lacks after its set. A "
            "set is at most 255 characters and 512 bytes with its line breaks; an addition "
            "past that is refused. Control characters and the page's unassigned bytes never "
            "join. Characters the page cannot hold are reported as FILE:LINE:COLUMN lines on "
            "the error stream.\nText files: a byte-order mark decides, else valid UTF-8 is "
            "UTF-8, else the bytes are the code page's."),
        QStringLiteral("[file...]"));
    const QCommandLineOption range(
        QStringLiteral("range"),
        QStringLiteral("Bytes to add: 0x20-0x7E, 0xC0, 192-255, ascii (0x20-0x7E) or page "
                       "(every assigned byte from 0x20). Repeatable."),
        QStringLiteral("range"));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How the files are read: utf-8, utf-16 or codepage."),
        QStringLiteral("encoding"));
    const QCommandLineOption addTo(QStringLiteral("add-to"),
                                   QStringLiteral("The project to add the characters to."),
                                   QStringLiteral("project.gwp"));
    for (const auto& option : {range, encoding, addTo}) {
        cli.Add(option);
    }
    if (const auto done = cli.ParseAtLeast(words, 0)) {
        return *done;
    }
    CliFeedback feedback;
    // The project first: its settings may name the page the texts are read in.
    Lettrix font;
    const std::string project =
        cli.IsSet(addTo) ? PathText::ToSystem(cli.Value(addTo)) : std::string();
    if (cli.IsSet(addTo) && !LoadProject(font, project, feedback, cli.GivenCodePage())) {
        return ExitCode::Failed;
    }
    const CodePage& page = Ansi::Page();
    std::vector<std::string> files;
    for (const QString& file : cli.Positionals()) {
        files.push_back(PathText::ToSystem(file));
    }
    std::array<bool, 256> bytes{};
    for (const QString& text : cli.Parser().values(range)) {
        if (!CharsetImport::AddRange(text.toStdString(), page, bytes)) {
            return cli.UsageError(
                QStringLiteral("--range takes FIRST-LAST or one byte (0x00 to 0xFF, hex with "
                               "0x or decimal), ascii or page, not '%1'")
                    .arg(text));
        }
    }
    if (files.empty() && !cli.IsSet(range)) {
        return cli.UsageError(QStringLiteral("give text files, --range, or both"));
    }
    TextEncoding chosen = TextEncoding::Detect;
    if (cli.IsSet(encoding)) {
        const auto parsed = ParseTextEncoding(cli.Value(encoding).toStdString());
        if (!parsed) {
            return cli.UsageError(QStringLiteral("--encoding takes utf-8, utf-16 or codepage"));
        }
        chosen = *parsed;
    }

    CharsetImport::Collector collector(page);
    try {
        CharsetImport::CollectFiles(collector, files, page, chosen);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    const std::array<bool, 256> found = collector.Bytes();
    for (size_t b = 0; b < 256; ++b) {
        bytes[b] = bytes[b] || found[b];
    }
    ReportOutside(collector.Outside(), files);

    if (!cli.IsSet(addTo)) {
        // Never past the limits: a page has fewer addable bytes than a set may hold.
        const CharsetImport::Addition set = CharsetImport::Add(std::string(), bytes);
        if (!set.Chars.empty()) {
            CliText::PrintOut(Ansi::FromAnsi(set.Chars));
        }
        return ExitCode::Ok;
    }
    const CharsetImport::Addition addition = CharsetImport::Add(font.Chars(), bytes);
    const QString shownProject = PathText::FromSystem(project);
    if (!addition.Fits) {
        feedback.Error(Version::AppTitle(),
                       "The character set of " + project + " cannot take the " +
                           std::to_string(addition.Added.size()) +
                           " new characters: a set holds at most 255 characters and 512 bytes, "
                           "so " +
                           std::to_string(addition.FitCount) + " of them fit.");
        return ExitCode::Failed;
    }
    if (addition.Added.empty()) {
        CliText::PrintErr(
            QStringLiteral("glyphwright-cli: %1 already holds every character").arg(shownProject));
        return ExitCode::Ok;
    }
    font.SetChars(addition.Chars);
    if (!font.Save(feedback)) {
        return ExitCode::Failed;
    }
    CliText::PrintErr(QStringLiteral("glyphwright-cli: added %1 characters to %2: %3")
                          .arg(addition.Added.size())
                          .arg(shownProject, Ansi::FromAnsi(addition.Added)));
    return ExitCode::Ok;
}
