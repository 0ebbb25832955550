// glyphwright-cli to-c: parse the command line into a request, check everything, then write.
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/QuietProgress.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/ReplaceRule.h"
#include "model/SafeFileName.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/ConverterNames.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"

namespace {

// Filled in two steps: Parse sets the fields taken from the command line, and Check replaces an
// empty variable and finds the rest. It holds the temporary folder, so it must outlive Write.
struct ToCRequest {
    // Copied out because the parser is local to Parse and gone when the feedback is made.
    bool quiet = false;
    std::string source;
    std::string output;    // -o as given; "" for the proposed name
    std::string variable;  // --name without spaces; "" for the proposed name
    bool split = false;
    bool constArray = false;
    bool toStandardOutput = false;  // -o -: one header, on the standard output
    // Found by the check.
    bool isQeb = false;
    // The path the converter writes to: the final header, or a temporary one when the C goes to
    // the standard output.
    std::string header;
    // Empty unless -o - is used. When a run fails early, destroying the request removes the
    // folder.
    std::unique_ptr<QTemporaryDir> folder;  // holds the header of -o - while it is made
};

std::optional<int> Parse(const QStringList& words, ToCRequest& request) {
    VerbParser cli(
        QStringLiteral("to-c"),
        QStringLiteral("Converts a QEB font file, or any other file, into C source that embeds "
                       "it as an array of 32-bit words.\nThe variable name is derived from the "
                       "font's header for a QEB file, from the file title otherwise, as the C "
                       "identifier it becomes; the header is the variable name + .h beside the "
                       "source unless given (any short extension of a given name becomes .h; "
                       "-o - writes one header to the standard output, its guard made from the "
                       "variable name).\n"
                       "Existing files are replaced without asking; each is written whole or "
                       "not at all, and nothing is written when any of them cannot be."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The C header to write, or - for the "
                                                   "standard output."),
                                    QStringLiteral("file.h"));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("The C variable name (spaces are removed)."),
                                  QStringLiteral("var"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Write a .h and a .c file."));
    const QCommandLineOption constArray(
        QStringLiteral("const"),
        QStringLiteral("Declare the array const, so it goes to read-only data."));
    for (const auto& option : {output, name, split, constArray}) {
        cli.Add(option);
    }
    cli.AllowStandardOutput();
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a file name"));
    }
    if (cli.IsSet(name)) {
        // Tells whether the whole name fits the code page; without this test a changed name could
        // end up in the C source.
        bool representable = false;
        request.variable =
            ConverterNames::WithoutSpaces(Ansi::ToAnsi(cli.Value(name), &representable));
        if (!representable) {
            return cli.UsageError(
                QStringLiteral("the variable name holds characters %1 cannot hold")
                    .arg(Ansi::PageName()));
        }
        // Tested after the spaces are removed, so a name of spaces alone is refused too. An empty
        // variable must not pass, since Check would take it for a request to propose one.
        if (request.variable.empty()) {
            return cli.UsageError(QStringLiteral("--name needs a variable name"));
        }
    }
    request.source = PathText::ToSystem(cli.Positionals().first());
    request.output = cli.IsSet(output) ? PathText::ToSystem(cli.Value(output)) : std::string();
    request.split = cli.IsSet(split);
    request.constArray = cli.IsSet(constArray);
    request.toStandardOutput = cli.Value(output) == QLatin1String("-");
    // Two files cannot be told apart in one stream.
    if (request.toStandardOutput && request.split) {
        return cli.UsageError(QStringLiteral("-o - writes one header; --split needs file names"));
    }
    request.quiet = cli.Quiet();
    return std::nullopt;
}

// The source is readable, the names are found, and every output may be written.
bool Check(ToCRequest& request, CliFeedback& feedback) {
    // Works from reading to naming to writing: the source must open before its kind is decided,
    // the kind and the variable name come before the header path, and the targets are checked
    // last. It returns false only after something has been reported.
    const std::string& source = request.source;
    {
        // The inner block ends the probe's life before the source is opened again for the
        // conversion.
        InputFile probe;
        if (!probe.Open(source)) {
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(probe.Errno(), "to-c", source).Message());
            return false;
        }
    }
    request.isQeb = Project::IsQebFile(source, feedback);
    // A plain false can mean "not a QEB file" or "could not be read"; the error count tells the
    // two apart. The feedback is new in this run, so an earlier error cannot be mistaken for this
    // one.
    if (feedback.Errors() > 0) {
        return false;
    }
    if (request.variable.empty()) {
        request.variable = ConverterNames::ProposeVariableName(source, feedback);
        if (request.variable.empty()) {
            // Avoids a second message when the proposal itself has already reported why it failed.
            if (feedback.Errors() == 0) {
                feedback.Error(Version::AppTitle(), "No variable name can be proposed for " +
                                                        source + "; give one with --name.");
            }
            return false;
        }
    }
    if (request.toStandardOutput) {
        // Made in a private folder under the variable's name, then copied out whole.
        request.folder = std::make_unique<QTemporaryDir>();
        if (!request.folder->isValid()) {
            feedback.Error(Version::AppTitle(),
                           "No temporary folder can be made for the C header (" +
                               request.folder->errorString().toStdString() + ").");
            return false;
        }
        // The variable name becomes the file name here, since the header's guard is to come from
        // it. SafeFileName keeps characters unfit for a file name out of the path.
        request.header = PathText::ToSystem(request.folder->path()) + "/" +
                         SafeFileName(request.variable) + ".h";
        // The checks on replacing files are skipped, as the header goes into a folder that was
        // just made.
        return true;
    }
    request.header = ConverterNames::HeaderFileName(
        !request.output.empty() ? request.output
                                : ConverterNames::ProposeCFileName(source, request.variable));

    // Collects every file the run will write, so that with --split a problem with the .c is found
    // before the .h has been touched.
    std::vector<std::string> targets{request.header};
    if (request.split) {
        targets.push_back(Project::CSourcePath(request.header));
    }
    for (const std::string& target : targets) {
        const ReplaceProblem problem = CheckReplace(target, {source});
        if (problem == ReplaceProblem::OwnInput) {
            // The source is read while the C is written, and would be lost under its own C.
            feedback.Error(Version::AppTitle(), "The C output would replace its own source " +
                                                    source + "; name another file with -o.");
            return false;
        }
        if (problem != ReplaceProblem::None) {
            feedback.Error(Version::AppTitle(), ReplaceError(problem, target, "to-c").Message());
            return false;
        }
    }
    return true;
}

// Passes everything on but the news of success, which it keeps until the C has really reached
// the standard output: a full disk there must not be preceded by "generated correctly".
class HeldSuccess : public Feedback {
  public:
    // Keeps a reference only, so the feedback passed in must outlive this object.
    explicit HeldSuccess(Feedback& to) : to_(to) {}
    void Error(const std::string& title, const std::string& text) override {
        to_.Error(title, text);
    }
    void Information(const std::string& title, const std::string& text) override {
        // Stored in order of arrival. If Release is never called, the messages vanish with the
        // object, which is what a failed copy needs.
        held_.emplace_back(title, text);
    }
    bool Question(const std::string& title, const std::string& text) override {
        return to_.Question(title, text);
    }
    std::string ActiveCaption() const override { return to_.ActiveCaption(); }
    void BeginWait() override { to_.BeginWait(); }
    void EndWait() override { to_.EndWait(); }
    // Does not empty the list, so it is to be called once; a second call would repeat the
    // messages.
    void Release() {
        for (const auto& [title, text] : held_) {
            to_.Information(title, text);
        }
    }

  private:
    Feedback& to_;
    std::vector<std::pair<std::string, std::string>> held_;
};

// Converts, then for -o - copies the temporary header to the standard output. The request is
// const, yet its folder can be removed, because a const unique_ptr still gives access to a
// changeable object.
int Write(const ToCRequest& request, CliFeedback& feedback) {
    QuietProgress progress;
    HeldSuccess held(feedback);
    // The cast gives both branches the common type Feedback. With files as output, the converter
    // speaks to the real feedback directly and its success is shown at once.
    Feedback& told = request.toStandardOutput ? static_cast<Feedback&>(held) : feedback;
    const bool written =
        request.isQeb ? Project::ConvertQebToC(request.source, request.header, request.variable,
                                               request.split, progress, told, request.constArray)
                      : Project::ConvertRawToC(request.source, request.header, request.variable,
                                               request.split, progress, told, request.constArray);
    if (!written) {
        return ExitCode::Failed;
    }
    if (request.toStandardOutput) {
        QFile header(PathText::FromSystem(request.header));
        if (!header.open(QIODevice::ReadOnly)) {
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(EIO, "to-c", request.header).Message());
            return ExitCode::Failed;
        }
        // Read from here on through the open file alone: the folder goes at once, so a run
        // ended by a signal while copying (a reader that stops early: SIGPIPE) leaves nothing.
        request.folder->remove();
        // Copied in blocks: the C of a large file is several times its size.
        std::vector<char> block(size_t{1} << 20);
        qint64 n = 0;
        // Stops at the end of the file (0), on a read error (-1) or on a short write. A header of
        // 2.5 MiB takes three rounds: 1 MiB, 1 MiB and 0.5 MiB.
        while ((n = header.read(block.data(), static_cast<qint64>(block.size()))) > 0 &&
               std::fwrite(block.data(), 1, static_cast<size_t>(n), stdout) ==
                   static_cast<size_t>(n)) {
        }
        // Only a read error leaves n negative; after a short write n is still positive and the
        // stream's error flag tells of it below.
        if (n < 0) {
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(EIO, "to-c", request.header).Message());
            return ExitCode::Failed;
        }
        // Output may still sit in the stream's buffer, so a full disk can show up only at this
        // flush. Both tests must come before the held messages are released.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            return ExitCode::Failed;  // reported once, as every failed standard output is
        }
        held.Release();
    }
    return ExitCode::Ok;
}

}  // namespace

// Nothing is written to the chosen output until Check has accepted all of it. The request stays in
// this function so that the temporary folder made by Check still exists in Write.
int RunToC(const QStringList& words) {
    ToCRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    CliFeedback feedback(request.quiet);
    if (!Check(request, feedback)) {
        return ExitCode::Failed;
    }
    return Write(request, feedback);
}
