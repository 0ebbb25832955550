/*
 * Builds a set of code-page bytes from --range values and text files, then prints it or adds what
 * is missing to a project. The state travels in one CharsetRequest: Parse fills it from the
 * command line, Check loads the project, Collect joins the files' characters, and Write only reads
 * it. Check has to run before Collect, because loading a project may change the page Ansi::Page()
 * gives, and both the ranges and the texts are taken in that page.
 */
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbOptions.h"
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

// "1 character", "2 characters": counts are worded as the rest of the tool words them.
std::string Characters(size_t count, const std::string& adjective = "") {
    // The space after the adjective is added only when there is one: (1) gives "1 character", (2,
    // "new") gives "2 new characters".
    return std::to_string(count) + " " + adjective + (adjective.empty() ? "" : " ") +
           (count == 1 ? "character" : "characters");
}

// The characters the page cannot hold, one line each on the error stream.
void ReportOutside(const std::vector<CharsetImport::Occurrence>& outside,
                   const std::vector<std::string>& files) {
    // File is an index into files, so this must be the same list, in the same order, that the
    // collector read.
    for (const auto& o : outside) {
        CliText::PrintErr(CharNames::Located(
            PathText::FromSystem(files[o.File]), o.Line, o.Column,
            QStringLiteral("%1 is not in %2 (%3 %4)")
                .arg(CharNames::Describe(o.Char), Ansi::PageName())
                .arg(o.Count)
                .arg(o.Count == 1 ? QStringLiteral("time") : QStringLiteral("times"))));
    }
}

struct CharsetRequest {
    std::vector<std::string> Files;
    // Indexed by byte value: Bytes[0x41] is true when byte 0x41 is wanted. Order and repeats in
    // the input leave no trace here.
    std::array<bool, 256> Bytes{};    // from --range, then from the files
    // Kept as text because Check has to work the ranges out again once the project's page is
    // known.
    std::vector<std::string> Ranges;  // --range as given, taken in the page the run reads in
    TextEncoding Encoding = TextEncoding::Detect;
    std::optional<std::string> AddTo;  // the project; none to print the set
    ProjectLoadOptions Load;           // --codepage; the face is not drawn
    // Stays default-constructed when AddTo is empty; only WriteToProject reads it.
    Lettrix Font;                      // the project, once loaded
    bool Quiet = false;
};

// Gives an exit code when the run ends here, and nullopt when the request is complete and the run
// goes on. The arguments of the help text fill the lowest place marker first, so LimitText() lands
// in %1 and LineLength in %2, although %2 stands earlier in the text.
std::optional<int> Parse(const QStringList& words, CharsetRequest& request) {
    VerbParser cli(
        QStringLiteral("charset"),
        QStringLiteral(
            "Collects the distinct characters of text files (and of byte ranges) as a character "
            "set of the code page, in the order of their bytes, on lines of at most %2.\nPrints "
            "the set, or with --add-to adds the characters a project lacks after its set. A "
            "set is %1 with its line breaks; an addition "
            "past that is refused. Control characters and the page's unassigned bytes never "
            "join. Characters the page cannot hold are reported as FILE:LINE:COLUMN lines on "
            "the error stream.\nText files (\"-\" for standard input; pipes and FIFOs too): a "
            "byte-order mark decides, else UTF-8 when the first 1 MiB is valid UTF-8 (an invalid "
            "sequence later is an error), else the bytes are the code page's.")
            .arg(QString::fromStdString(CharsetImport::LimitText()))
            .arg(CharsetImport::LineLength));
    const QCommandLineOption range(
        QStringLiteral("range"),
        QStringLiteral("Bytes to add: 0x20-0x7E, 0xC0, 192-255, ascii (0x20-0x7E) or page "
                       "(every assigned byte from 0x20). Repeatable."),
        QStringLiteral("range"));
    const QCommandLineOption encoding = EncodingOption(QStringLiteral("How the files are read"));
    const QCommandLineOption addTo(QStringLiteral("add-to"),
                                   QStringLiteral("The project to add the characters to."),
                                   QStringLiteral("project.gwp"));
    for (const auto& option : {range, encoding, addTo}) {
        cli.Add(option);
    }
    // No file is required at this point, since --range alone is enough; the check for neither
    // follows once both have been read.
    if (const auto done = cli.ParseAtLeast(words, 0)) {
        return done;
    }
    for (const QString& file : cli.Positionals()) {
        request.Files.push_back(PathText::ToSystem(file));
    }
    for (const QString& text : cli.Parser().values(range)) {
        request.Ranges.push_back(text.toStdString());
        // One call both checks the text and marks its bytes. The marks are final only without
        // --add-to; with a project, Check clears them and starts over.
        if (!CharsetImport::AddRange(request.Ranges.back(), Ansi::Page(), request.Bytes)) {
            return cli.UsageError(
                QStringLiteral("--range takes FIRST-LAST or one byte (0x00 to 0xFF, hex with "
                               "0x or decimal), ascii or page, not '%1'")
                    .arg(text));
        }
    }
    if (request.Files.empty() && !cli.IsSet(range)) {
        return cli.UsageError(QStringLiteral("give text files, --range, or both"));
    }
    int code = ExitCode::Ok;
    const auto chosen = EncodingFrom(cli, encoding, &code);
    // No encoding means the option was not usable, and code then holds what the run has to return.
    if (!chosen) {
        return code;
    }
    request.Encoding = *chosen;
    if (cli.IsSet(addTo)) {
        request.AddTo = PathText::ToSystem(cli.Value(addTo));
    }
    request.Quiet = cli.Quiet();
    request.Load.CodePage = cli.GivenCodePage();
    request.Load.Drawn = false;
    return std::nullopt;
}

// Loads the project to add to, whose settings may name the page the texts are read in.
bool Check(CharsetRequest& request, Feedback& feedback) {
    // Without a project the page cannot change any more, so the bytes Parse marked stand.
    if (!request.AddTo) {
        return true;
    }
    if (!LoadProject(request.Font, *request.AddTo, feedback, request.Load)) {
        return false;
    }
    // The ranges again, in the project's page ("page" is its assigned bytes).
    request.Bytes = {};
    // Starting from an empty set matters: a byte that "page" marked in the earlier page may be
    // unassigned in the project's page and would otherwise stay in.
    for (const std::string& range : request.Ranges) {
        CharsetImport::AddRange(range, Ansi::Page(), request.Bytes);
    }
    return true;
}

// Reads every file and joins its characters to the set; the characters the page cannot hold
// are reported. False after reporting a file that cannot be read.
bool Collect(CharsetRequest& request, Feedback& feedback) {
    // Fetched here, after Check, so that it is the project's page when there is one.
    const CodePage& page = Ansi::Page();
    CharsetImport::Collector collector(page);
    try {
        CharsetImport::CollectFiles(collector, request.Files, page, request.Encoding);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return false;
    }
    const std::array<bool, 256> found = collector.Bytes();
    // Joined with "or", so bytes marked by --range survive: --range 0x41 and a file holding byte
    // 0x42 give both.
    for (size_t b = 0; b < 256; ++b) {
        request.Bytes[b] = request.Bytes[b] || found[b];
    }
    // Characters outside the page are reported but do not fail the run: the others are still
    // printed or added, and the exit code is left alone.
    ReportOutside(collector.Outside(), request.Files);
    return true;
}

// Adds the characters the project lacks and saves it, or says why not.
int WriteToProject(const CharsetRequest& request, CliFeedback& feedback) {
    // Needs AddTo to be set; Write calls this only then.
    const std::string& project = *request.AddTo;
    // A working copy, because the request is const and SetChars changes the font.
    Lettrix font = request.Font;
    const CharsetImport::Addition addition = CharsetImport::Add(font.Chars(), request.Bytes);
    const QString shownProject = CliText::ShownPath(project);
    // All or nothing: with 10 new characters and a FitCount of 4, the message names both numbers
    // and none is added. This comes before SetChars and Save, so the project file stays as it was.
    if (!addition.Fits) {
        feedback.Error(Version::AppTitle(),
                       "The character set of " + project + " cannot take the " +
                           Characters(addition.Added.size(), "new") + ": a set holds " +
                           CharsetImport::LimitText() + ", so " +
                           std::to_string(addition.FitCount) + " of them fit.");
        return ExitCode::Failed;
    }
    const QString spaceLeftOut =
        QStringLiteral(
            "glyphwright-cli: error: a space cannot be stored in the character set of %1: the "
            "project file "
            "drops a space at the start or end of the set, and the set has no other "
            "place for it")
            .arg(shownProject);
    // Nothing to add has two causes. If a space was the only thing missing, the request was not
    // met and the run fails; otherwise the set was already complete, which is a success. Neither
    // case saves the project.
    if (addition.Added.empty()) {
        if (addition.SpaceLeftOut) {
            CliText::PrintErr(spaceLeftOut);
            return ExitCode::Failed;
        }
        feedback.Tell(QStringLiteral("%1 already holds every character").arg(shownProject));
        return ExitCode::Ok;
    }
    font.SetChars(addition.Chars);
    if (!font.Save(feedback)) {
        return ExitCode::Failed;
    }
    // What the saved file holds is what was added, read back as the next run will read it.
    Lettrix saved;
    if (!saved.Load(project, feedback)) {
        return ExitCode::Failed;
    }
    // The cast is needed where char is signed: byte 0xE9 would be -23 there and index before the
    // array.
    std::array<bool, 256> held{};
    for (const char c : saved.FontChars()) {
        held[static_cast<unsigned char>(c)] = true;
    }
    std::string added;
    std::string lost;
    // Sorts the characters by whether the reloaded project has them. If "ABC" was to be added and
    // only A and C came back, added is "AC" and lost is "B", so the line below counts 2
    // characters, not 3.
    for (const char c : addition.Added) {
        (held[static_cast<unsigned char>(c)] ? added : lost) += c;
    }
    // The three texts go into a single arg() call, so a "%1" among the characters or in the path
    // is not taken for a place marker.
    feedback.Tell(QStringLiteral("added %1 to %2: %3")
                      .arg(QString::fromStdString(Characters(added.size())), shownProject,
                           Ansi::FromAnsi(added)));
    if (addition.SpaceLeftOut) {
        CliText::PrintErr(spaceLeftOut);
    }
    // The count is filled in first and the characters last, so a percent sign among them is never
    // replaced.
    if (!lost.empty()) {
        CliText::PrintErr(
            QStringLiteral("glyphwright-cli: error: the project file did not keep %1 of them: %2")
                .arg(lost.size())
                .arg(Ansi::FromAnsi(lost)));
    }
    // Fails even though the project has been saved by now: the characters that were kept stay in
    // it, and the code tells a script that some did not arrive.
    return addition.SpaceLeftOut || !lost.empty() ? ExitCode::Failed : ExitCode::Ok;
}

// Printing starts from an empty set, so the output depends on the collected bytes alone and not on
// any project.
int Write(const CharsetRequest& request, CliFeedback& feedback) {
    if (request.AddTo) {
        return WriteToProject(request, feedback);
    }
    // Never past the limits: a page has fewer addable bytes than a set may hold.
    const CharsetImport::Addition set = CharsetImport::Add(std::string(), request.Bytes, false);
    // PrintOut ends its text with a line break, so an empty set would show as a blank line. It
    // prints nothing instead and still counts as success.
    if (!set.Chars.empty()) {
        CliText::PrintOut(Ansi::FromAnsi(set.Chars));
    }
    return ExitCode::Ok;
}

}  // namespace

// Feedback is made only after Parse, which learns whether the run is quiet. The || stops at the
// first failing step, so no text is read when the project does not load.
int RunCharset(const QStringList& words) {
    CharsetRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    CliFeedback feedback(request.Quiet);
    if (!Check(request, feedback) || !Collect(request, feedback)) {
        return ExitCode::Failed;
    }
    return Write(request, feedback);
}
