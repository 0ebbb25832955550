// glyphwright-cli extract: parse the command line into a request, check everything, then list or
// write. A list is printed as the scan goes, in one pass, so memory stays flat however many
// fonts a file holds.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/ReplaceRule.h"
#include "model/Version.h"
#include "output/ExtractedNames.h"
#include "output/FontExtractor.h"
#include "output/FontScanner.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"

namespace {

// Set once by Parse and passed as const to the steps after it, so listing and saving work from the
// same choices.
struct ExtractRequest {
    bool quiet = false;
    std::string source;
    std::string folder;        // where fonts are saved; "" for the current folder
    std::set<int64_t> picked;  // --offset values; empty for every font
    bool list = false;
    bool force = false;
    bool json = false;
};

// One font to save and the file it goes to.
struct Saving {
    FoundFont font;
    std::string file;  // the system's bytes
};

QString ShownText(const std::string& ansi) {
    return CliText::Shown(Ansi::FromAnsi(ansi));
}

// The numbers are cast because int64_t can be long, for which QJsonValue has no exact constructor
// and the call would be ambiguous. Name is the unaltered text here; ShownJson is applied later, to
// the finished JSON.
QJsonObject JsonRow(const FoundFont& font) {
    QJsonObject row;
    row.insert(QStringLiteral("Name"), Ansi::FromAnsi(font.Text));
    row.insert(QStringLiteral("Offset"), static_cast<qint64>(font.Offset));
    row.insert(QStringLiteral("Size"), static_cast<qint64>(font.Size));
    return row;
}

QString JsonText(const QJsonArray& rows) {
    // toJson ends its text with a line break, which trimmed takes off.
    return CliText::ShownJson(
        QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented)).trimmed());
}

// One element of an indented JSON array, as QJsonDocument lays it out inside one.
QString JsonElement(const QJsonObject& row) {
    // A lone object is laid out from column 0, so each of its lines is moved in by four spaces:
    // the braces end at column 4 and the keys, already indented by four, at column 8.
    QString text = QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Indented)).trimmed();
    text.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return CliText::ShownJson(QStringLiteral("    ") + text);
}

// Aligned columns: the offset and size right-aligned, then the name. No number can be wider
// than the source's length (a font ends within it), so the columns are known before the first
// font is found and a list is printed in one pass, in flat memory. The name comes last, padded
// only when the saved file's name follows it.
class Table {
  public:
    // Each column is as wide as its heading or the longest possible number. A source of 1048576
    // bytes has 7 digits, so both columns are 7 wide; one of 500 bytes has 3, and the headings
    // decide with 6 and 4.
    explicit Table(int64_t sourceLength)
        : offset_(std::max(QStringLiteral("Offset").size(), Digits(sourceLength))),
          size_(std::max(QStringLiteral("Size").size(), Digits(sourceLength))) {}
    // Before the rows of saved fonts, whose names are padded to the widest.
    void MeasureName(const FoundFont& font) {
        // Has to be called for all fonts before the header is printed, or a longer name would push
        // its file out of line. It measures the text as shown, which is what Row pads.
        name_ = std::max(name_, ShownText(font.Text).size());
    }
    // An empty file text means there is no such column, so a plain list ends with the name.
    QString Header(bool withFile) const {
        return Line(QStringLiteral("Offset"), QStringLiteral("Size"), QStringLiteral("Font name"),
                    withFile ? QStringLiteral("File") : QString());
    }
    QString Row(const FoundFont& font, const QString& file = QString()) const {
        return Line(QString::number(font.Offset), QString::number(font.Size), ShownText(font.Text),
                    file);
    }

  private:
    static qsizetype Digits(int64_t value) { return QString::number(value).size(); }
    QString Line(const QString& offset, const QString& size, const QString& name,
                 const QString& file) const {
        // Justifying pads but does not cut, so a text wider than its column is still printed in
        // full.
        QString line =
            offset.rightJustified(offset_) + QStringLiteral("  ") + size.rightJustified(size_);
        line += QStringLiteral("  ") + (file.isEmpty() ? name : name.leftJustified(name_));
        if (!file.isEmpty()) {
            line += QStringLiteral("  ") + file;
        }
        return line;
    }
    qsizetype offset_;
    qsizetype size_;
    // Starts at the heading's width, so that shorter names still line up under it.
    qsizetype name_ = QStringLiteral("Font name").size();
};

// No value means the request is complete and the verb goes on; a value is the exit code to end
// with.
std::optional<int> Parse(const QStringList& words, ExtractRequest& request) {
    VerbParser cli(
        QStringLiteral("extract"),
        QStringLiteral(
            "Finds the QEB fonts stored byte for byte inside another file (a GP32 program, "
            ".gxb or .fxe, say; not compressed, not encrypted) and saves each as \"NAME "
            "SIZE.qeb\" in the current folder or the one given with -o; the name is made one "
            "file name (\"/\" and control characters become \"_\", a leading \".\" or \"-\" "
            "too), and a second font of the same name becomes \"NAME SIZE (2).qeb\".\n"
            "A font counts only when its size field covers its header and ends within the file: "
            "fonts are copied byte for byte, never padded. The file must be a regular file, not "
            "a pipe or a FIFO.\n"
            "--list prints the fonts found (offset, size, name) and writes nothing; it succeeds "
            "with an empty list when the file holds no font. Saving prints each font and its "
            "file as it is written, and fails when no font is found.\n"
            "--offset picks fonts by the offsets listed; an offset where no font starts fails "
            "and nothing is written.\n"
            "Existing files are replaced only with --force: without it, each existing file is "
            "reported and none of the fonts is written. Write-protected files and the scanned "
            "file itself are never replaced. Each file is written whole or not at all; a "
            "failure stops the saving, and the fonts saved before it stay."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Print the fonts found; write nothing."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The folder to save the fonts in."),
                                    QStringLiteral("folder"));
    const QCommandLineOption offsets(QStringLiteral("offset"),
                                     QStringLiteral("Only the font at this offset (repeatable)."),
                                     QStringLiteral("N"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace existing files."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON array, texts in UTF-8."));
    for (const auto& option : {list, output, offsets, force, json}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    // --json and --offset are not refused here, as they work for listing and saving alike.
    if (cli.IsSet(list) && (cli.IsSet(output) || cli.IsSet(force))) {
        return cli.UsageError(
            QStringLiteral("--list writes nothing; -o and --force are for "
                           "saving"));
    }
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a folder"));
    }
    // Reads all values of the repeatable option. Numbers are decimal: "0x10" and an empty value
    // fail the conversion, and -1 converts but is below 0, so all three are wrong usage.
    for (const QString& value : cli.Parser().values(offsets)) {
        bool isNumber = false;
        const qlonglong offset = value.toLongLong(&isNumber);
        if (!isNumber || offset < 0) {
            return cli.UsageError(QStringLiteral("--offset takes a byte position (0 or more), "
                                                 "not '%1'")
                                      .arg(CliText::Shown(value)));
        }
        // A set, so an offset given twice picks its font once and is reported once if no font
        // starts there.
        request.picked.insert(offset);
    }
    request.source = PathText::ToSystem(cli.Positionals().first());
    request.folder = cli.IsSet(output) ? PathText::ToSystem(cli.Value(output)) : std::string();
    request.list = cli.IsSet(list);
    request.force = cli.IsSet(force);
    request.json = cli.IsSet(json);
    request.quiet = cli.Quiet();
    return std::nullopt;
}

// Scans the source; every font found (of the picked ones, when offsets are given) goes to
// found. False after reporting a failure.
bool Scan(const ExtractRequest& request, const std::function<void(const FoundFont&)>& found,
          CliFeedback& feedback) {
    ScanOptions options;
    // The filter sits in the callback, so fonts that were not picked are passed over while the
    // scan runs. found is called during the scan: when Scan returns false, some fonts may already
    // have been handed on.
    options.Found = [&](const FoundFont& font) {
        if (request.picked.empty() || request.picked.count(font.Offset) != 0) {
            found(font);
        }
    };
    try {
        // Fonts are taken through the callback above; this vector just fills the parameter and is
        // not read.
        std::vector<FoundFont> none;
        ScanForQebFonts(request.source, none, options);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return false;
    }
    return true;
}

// Every offset asked for starts a font; reported otherwise.
bool AllPickedFound(const ExtractRequest& request, const std::vector<FoundFont>& found,
                    CliFeedback& feedback) {
    // Goes on after the first offset without a font, so one run reports all of them. With no
    // offsets picked there is nothing to look for and the result is true.
    bool missing = false;
    for (const int64_t offset : request.picked) {
        const bool listed = std::any_of(found.begin(), found.end(),
                                        [&](const FoundFont& f) { return f.Offset == offset; });
        if (!listed) {
            feedback.Error(Version::AppTitle(), "No QEB font starts at offset " +
                                                    std::to_string(offset) + " in file " +
                                                    request.source);
            missing = true;
        }
    }
    return !missing;
}

void ReportNoFonts(const ExtractRequest& request, CliFeedback& feedback) {
    const std::string message = "No QEB fonts could be located in file\r\n" + request.source;
    // An empty list is a valid answer, so it is told as information, and with --json an empty
    // array still gives the reader a complete document. When saving, finding nothing is an error.
    if (request.list) {
        feedback.Information(Version::AppTitle(), message);
        if (request.json) {
            CliText::PrintOut(QStringLiteral("[]"));
        }
    } else {
        feedback.Error(Version::AppTitle(), message);
    }
}

// The source's length, for the table's columns; reported and nothing when it cannot be opened
// (or is no regular file: it is read from its start as often as a font is saved from it).
std::optional<int64_t> SourceLength(const ExtractRequest& request, CliFeedback& feedback) {
    InputFile source("extract");
    try {
        if (!source.Open(request.source)) {
            // Turned into an exception so that a failed open and an AppError thrown by the calls
            // here are reported by the same catch.
            throw AppError::FromErrno(source.Errno(), "extract", request.source);
        }
        return source.Length();
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return std::nullopt;
    }
}

// Without offsets the fonts are printed as they are found, in one pass and flat memory.
int ListAll(const ExtractRequest& request, int64_t length, CliFeedback& feedback) {
    // Besides the total, this tells the first font from the later ones: the table header or the
    // opening bracket is printed with it, so an empty scan prints neither.
    size_t count = 0;
    const Table table(length);
    const bool scanned = Scan(
        request,
        [&](const FoundFont& font) {
            if (request.json) {
                // The separator goes before an element because the scan cannot tell which font is
                // the last. Two fonts print "[" and the first, "," and the second, then the "]"
                // below.
                CliText::PrintOut((count == 0 ? QStringLiteral("[\n") : QStringLiteral(",\n")) +
                                  JsonElement(JsonRow(font)));
            } else {
                if (count == 0) {
                    CliText::PrintOut(table.Header(false));
                }
                CliText::PrintOut(table.Row(font));
            }
            ++count;
        },
        feedback);
    // Done before the scan's result is looked at, so that a scan failing halfway still leaves a
    // closed array. With no font nothing was opened, and ReportNoFonts prints the whole "[]".
    if (request.json && count > 0) {
        CliText::PrintOut(QStringLiteral("]"));
    }
    if (!scanned) {
        return ExitCode::Failed;
    }
    if (count == 0) {
        ReportNoFonts(request, feedback);
    }
    return ExitCode::Ok;
}

// Called after AllPickedFound has succeeded, so found holds at least one font. Rows follow the
// order of the scan, not that of the --offset options.
int ListPicked(const ExtractRequest& request, int64_t length, const std::vector<FoundFont>& found) {
    const Table table(length);
    QJsonArray rows;
    QStringList lines;
    lines.append(table.Header(false));
    for (const FoundFont& font : found) {
        rows.append(JsonRow(font));
        lines.append(table.Row(font));
    }
    CliText::PrintOut(request.json ? JsonText(rows) : lines.join(QLatin1Char('\n')));
    return ExitCode::Ok;
}

// The files the fonts go to, each checked before any is written.
bool Plan(const ExtractRequest& request, const std::vector<FoundFont>& found,
          std::vector<Saving>& plan, CliFeedback& feedback) {
    // One object names all the fonts, because it has to know the names already given to number a
    // repeated one. It sees just the fonts being saved, so the number a font gets can depend on
    // which offsets were picked.
    ExtractedNames names;
    for (const FoundFont& font : found) {
        const std::string name = names.Next(PathText::AnsiToSystem(font.Text));
        std::string file = name;
        if (!request.folder.empty()) {
            // Adds a slash unless the folder ends with one, so "out" and "out/" lead to the same
            // file.
            file = request.folder + (request.folder.back() == '/' ? "" : "/") + name;
        }
        plan.push_back({font, file});
    }
    // The loop goes on after a refusal, so that all the files in the way are reported in one run.
    // A single refusal then stops the whole saving.
    bool refused = false;
    for (const Saving& saving : plan) {
        const std::string& target = saving.file;
        // Tested before --force is considered: that option lifts only the check for an existing
        // file further down, not the rules CheckReplace applies.
        const ReplaceProblem problem = CheckReplace(target, {request.source});
        std::error_code ec;
        if (problem == ReplaceProblem::OwnInput) {
            // Later fonts are read from the source, which must not change under them.
            feedback.Error(Version::AppTitle(),
                           "The font would replace the file it is extracted from: " + target);
            refused = true;
        } else if (problem != ReplaceProblem::None) {
            feedback.Error(Version::AppTitle(), ReplaceError(problem, target, "extract").Message());
            refused = true;
        } else if (!request.force && std::filesystem::exists(target, ec)) {
            feedback.Error(Version::AppTitle(),
                           AppError(ErrorNumber::FileExists, "extract",
                                    "File already exists: " + target + " (--force replaces it)")
                               .Message());
            refused = true;
        }
    }
    return !refused;
}

// Writes the fonts of a plan that Plan has accepted, in its order. Each one is copied from the
// source by offset and size, so the source must stay unchanged until the loop ends.
int Save(const ExtractRequest& request, int64_t length, const std::vector<Saving>& plan,
         CliFeedback& feedback) {
    Table table(length);
    for (const Saving& saving : plan) {
        // The whole plan is measured first, because the header printed next already uses the width
        // of the name column.
        table.MeasureName(saving.font);
    }
    if (!request.json) {
        CliText::PrintOut(table.Header(true));
    }
    QJsonArray saved;
    int code = ExitCode::Ok;
    for (const Saving& saving : plan) {
        try {
            ExtractQebFont(request.source, saving.font.Offset, saving.font.Size, saving.file);
        } catch (const AppError& error) {
            // The first failure ends the loop. Fonts saved before it stay on disk, and their rows
            // or JSON objects are still printed.
            feedback.Error(Version::AppTitle(), error.Message());
            code = ExitCode::Failed;
            break;
        }
        if (request.json) {
            QJsonObject row = JsonRow(saving.font);
            // The path is given in full text rather than through ShownPath as in the table;
            // JsonText treats the finished array as a whole.
            row.insert(QStringLiteral("File"), PathText::FromSystem(saving.file));
            saved.append(row);
        } else {
            CliText::PrintOut(table.Row(saving.font, CliText::ShownPath(saving.file)));
        }
    }
    // Printed after a failure too, so the caller learns which files were written; the array is
    // empty if the first font failed. The table needs no such step, as its rows come out while
    // saving.
    if (request.json) {
        CliText::PrintOut(JsonText(saved));
    }
    if (code == ExitCode::Ok) {
        // plan holds at least one font here, as RunExtract returns earlier when there is nothing
        // to save.
        feedback.Information(Version::AppTitle(),
                             plan.size() == 1
                                 ? std::string("QEB font extracted correctly.")
                                 : std::to_string(plan.size()) + " QEB fonts extracted correctly.");
    }
    return code;
}

}  // namespace

// The cheap checks come first: the options, the folder, then whether the source opens. After that
// a plain list is streamed, while picked or saved fonts are collected by a full scan, so that all
// offsets and targets are checked before the first file is written.
int RunExtract(const QStringList& words) {
    ExtractRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    CliFeedback feedback(request.quiet);
    std::error_code ec;
    // The folder is not created, so it has to exist already. An empty one stands for the current
    // folder and is tested as "."; listing needs none and skips the test.
    if (!request.list && !std::filesystem::is_directory(
                             request.folder.empty() ? std::string(".") : request.folder, ec)) {
        feedback.Error(Version::AppTitle(), AppError(ErrorNumber::PathNotFound, "extract",
                                                     "Path not found: " + request.folder)
                                                .Message());
        return ExitCode::Failed;
    }
    const std::optional<int64_t> length = SourceLength(request, feedback);
    if (!length) {
        return ExitCode::Failed;
    }
    // Only a list without offsets can be printed during the scan. With offsets, nothing may be
    // printed until it is known that a font starts at each of them.
    if (request.list && request.picked.empty()) {
        return ListAll(request, *length, feedback);
    }

    // Picked fonts, or fonts to save: each is needed again after the scan.
    std::vector<FoundFont> found;
    if (!Scan(
            request, [&](const FoundFont& font) { found.push_back(font); }, feedback)) {
        return ExitCode::Failed;
    }
    // With offsets picked, an empty result goes on to AllPickedFound instead, which names each
    // offset where no font starts.
    if (found.empty() && request.picked.empty()) {
        ReportNoFonts(request, feedback);
        return request.list ? ExitCode::Ok : ExitCode::Failed;
    }
    if (!AllPickedFound(request, found, feedback)) {
        return ExitCode::Failed;
    }
    if (request.list) {
        return ListPicked(request, *length, found);
    }
    std::vector<Saving> plan;
    if (!Plan(request, found, plan, feedback)) {
        return ExitCode::Failed;
    }
    return Save(request, *length, plan, feedback);
}
