/*
 * Runs the info command: the start of the file decides whether it is described as a project or as
 * a QEB font, and the fields gathered in one InfoFields are then printed as text or JSON. Describe
 * makes that choice; both branches end in DescribeBytes, a project after its font has been drawn
 * in memory. An exit code returned by Describe means the report has already ended, while nothing
 * means RunInfo still has to print it. Errors thrown on the way are caught in RunInfo, except
 * those from drawing a project, which DescribeProjectFile handles so that the description is still
 * shown.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DrawnFont.h"
#include "cli/ExitCode.h"
#include "cli/InfoFields.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbOptions.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "model/ProjectSettingsKeys.h"
#include "model/Version.h"
#include "output/ConverterNames.h"
#include "output/Project.h"
#include "output/QebFigures.h"
#include "output/QebFormat.h"
#include "output/QebReader.h"
#include "platform/PathText.h"

namespace {

// The order of the calls is the order of the lines in the text form, and the keys double as the
// JSON names, so renaming one changes both. The version is passed in because it is taken from the
// file's first bytes, not from the loaded font.
void DescribeProject(const Lettrix& font, uint8_t version, InfoFields& out) {
    out.Add(QStringLiteral("Kind"), QStringLiteral("project"),
            QString::fromLatin1(Version::ProductName) + QStringLiteral(" project"));
    out.Add(QStringLiteral("FormatVersion"), static_cast<int>(version));
    out.AddAnsi(QStringLiteral("Name"), font.Name());
    out.AddAnsi(QStringLiteral("TTFName"), font.TTFName());
    out.Add(QStringLiteral("Size"), static_cast<double>(font.Size()),
            QString::number(static_cast<double>(font.Size())));
    out.Add(QStringLiteral("Bold"), font.Bold());
    out.Add(QStringLiteral("Italic"), font.Italic());
    out.Add(QStringLiteral("Underline"), font.Underline());
    out.Add(QStringLiteral("Strikethrough"), font.Strikethrough());
    // Project colours are shown with six hex digits, where DescribeQeb shows its colours with
    // four: the value 255 appears here as 0x0000FF.
    out.AddColor(QStringLiteral("Color"), font.Color, 6);
    out.AddColor(QStringLiteral("TransColor"), font.TransColor, 6);
    out.Add(QStringLiteral("CharSepExtra"), static_cast<int>(font.CharSepExtra));
    out.Add(QStringLiteral("LineSepExtra"), static_cast<int>(font.LineSepExtra));
    out.Add(QStringLiteral("Proportional"), font.Proportional);
    out.Add(QStringLiteral("Serif"), font.Serif);
    out.Add(QStringLiteral("Script"), font.Script);
    out.Add(QStringLiteral("Postprocessed"), font.Postprocessed);
    out.Add(QStringLiteral("CharWidthInc"), static_cast<int>(font.CharWidthInc));
    out.Add(QStringLiteral("CharHeightInc"), static_cast<int>(font.CharHeightInc));
    out.Add(QStringLiteral("Masked"), font.Masked);
    out.Add(QStringLiteral("ShadowMask"), font.ShadowMask);
    out.Add(QStringLiteral("MaskWidthInc"), static_cast<int>(font.MaskWidthInc));
    out.Add(QStringLiteral("MaskHeightInc"), static_cast<int>(font.MaskHeightInc));
    out.Add(QStringLiteral("ShadowOX"), static_cast<int>(font.ShadowOX));
    out.Add(QStringLiteral("ShadowOY"), static_cast<int>(font.ShadowOY));
    out.Add(QStringLiteral("ShadowXPos"), static_cast<int>(font.ShadowXPos));
    out.Add(QStringLiteral("ShadowYPos"), static_cast<int>(font.ShadowYPos));
    out.AddColor(QStringLiteral("ShadowColor"), font.ShadowColor, 6);
    out.Add(QStringLiteral("InvertMask"), font.InvertMask);
    out.AddAnsi(QStringLiteral("VariableName"), font.VariableName());
    out.Add(QStringLiteral("CustomVariableName"), font.CustomVariableName);
    out.AddAnsi(QStringLiteral("GP32FileName"), font.GP32FileName());
    out.Add(QStringLiteral("CustomGP32FileName"), font.CustomGP32FileName);
    // Counts the bytes of the code-page string that the next field shows as text.
    out.Add(QStringLiteral("CharCount"), static_cast<int>(font.FontChars().size()));
    out.AddAnsi(QStringLiteral("Chars"), font.FontChars());
    out.AddAnsi(QStringLiteral("SampleText"), font.SampleText);
    out.AddAnsi(QStringLiteral("Background"), font.Background);
    // From the settings file beside the project.
    out.Add(QStringLiteral("CodePage"), font.Settings.CodePage);
    // The font file as the settings file holds it: relative to the project's folder.
    const std::string folder = std::filesystem::path(font.Filename()).parent_path().string();
    // When Write gives no value the field is still added, with an empty text, so the key is
    // present for every project.
    const QString fontFile = QString::fromStdString(
        FindSettingsKey("font-file")->Write(font, folder).value_or(std::string()));
    out.Add(QStringLiteral("FontFile"), fontFile, fontFile);
    // Spacing settings appear only when the project carries any, so other descriptions stay
    // as they were.
    if (font.Settings.Fixed != FixedWidth::None) {
        // None was ruled out above, so whatever is not All is shown as digits. A further
        // FixedWidth value would need its own case here.
        const QString fixed = font.Settings.Fixed == FixedWidth::All ? QStringLiteral("all")
                                                                     : QStringLiteral("digits");
        out.Add(QStringLiteral("FixedWidth"), fixed, fixed);
    }
    if (!font.Settings.Spacing.empty()) {
        // Both forms are built in one pass: an array of objects for JSON, and for the text entries
        // such as "0x41 1 2" (byte, left, right) joined by commas.
        QJsonArray array;
        QStringList words;
        for (const auto& [byte, spacing] : font.Settings.Spacing) {
            // Byte 10 becomes "0x0a", then "0X0A" by toUpper, which also raises the x; replacing
            // the one character at index 1 gives "0x0A".
            const QString code = QStringLiteral("0x%1")
                                     .arg(byte, 2, 16, QLatin1Char('0'))
                                     .toUpper()
                                     .replace(1, 1, 'x');
            array.append(QJsonObject{{QStringLiteral("byte"), static_cast<int>(byte)},
                                     {QStringLiteral("left"), spacing.Left},
                                     {QStringLiteral("right"), spacing.Right}});
            words.append(QStringLiteral("%1 %2 %3").arg(code).arg(spacing.Left).arg(spacing.Right));
        }
        out.Add(QStringLiteral("Spacing"), array, words.join(QStringLiteral(", ")));
    }
    // The glyphs before the effects the editor keeps: file names in the bitmaps' folder, read
    // from the settings file, so shown escaped; the text as the settings file holds it, so that
    // set plain-glyphs= takes it back.
    const PlainGlyphFiles& plain = font.Settings.PlainGlyphs;
    // The strip decides whether the field appears at all; a mask is named only along with a strip.
    if (!plain.Strip.empty()) {
        QJsonObject names{{QStringLiteral("strip"), CliText::ShownPath(plain.Strip)}};
        if (!plain.Mask.empty()) {
            names.insert(QStringLiteral("mask"), CliText::ShownPath(plain.Mask));
        }
        const std::string value =
            FindSettingsKey("plain-glyphs")->Write(font, folder).value_or(std::string());
        out.Add(QStringLiteral("PlainGlyphs"), names, CliText::ShownPath(value));
    }
}

// Names the set bits in the order of the table, not by their value. Bits without an entry are
// passed over, and no known bit gives an empty string; the hex number that DescribeQeb prints
// beside the names still shows every bit.
QString FlagNames(uint16_t flags) {
    static const std::pair<uint16_t, const char*> kNames[] = {
        {QebFlag::Color16, "16-bit colour"},
        {QebFlag::BitmapRle, "RLE bitmap"},
        {QebFlag::Mask, "alpha mask"},
        {QebFlag::MaskRle, "RLE mask"},
        {QebFlag::ShadowMask, "shadow mask"},
        {QebFlag::Indents, "indent tables"},
        {QebFlag::Postprocessed, "postprocessed"},
        {QebFlag::Proportional, "proportional"},
        {QebFlag::Serif, "serif"},
        {QebFlag::Script, "script"},
        {QebFlag::Bold, "bold"},
        {QebFlag::Italic, "italic"},
        {QebFlag::Underline, "underline"},
        {QebFlag::Strikethrough, "strikethrough"},
    };
    QStringList names;
    for (const auto& [bit, name] : kNames) {
        if ((flags & bit) != 0) {
            names.append(QString::fromLatin1(name));
        }
    }
    return names.join(QStringLiteral(", "));
}

// The raw header is needed besides the parsed font because the variable name is worked out from
// it.
void DescribeQeb(const QebFont& qeb, const std::string& header, InfoFields& out) {
    out.Add(QStringLiteral("Kind"), QStringLiteral("qeb"), QStringLiteral("QEB font file"));
    out.Add(QStringLiteral("Version"), static_cast<int>(qeb.Version));
    // JSON gets the plain number. In the text, flags of 31 become "1f", then "1F", then "001F"
    // after padding to four digits, followed by the names in brackets.
    out.Add(QStringLiteral("Flags"), static_cast<int>(qeb.Flags),
            QStringLiteral("0x%1 (%2)")
                .arg(QString::number(qeb.Flags, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                .arg(FlagNames(qeb.Flags)));
    out.Add(QStringLiteral("FontSize"), static_cast<int>(qeb.FontSize));
    out.AddAnsi(QStringLiteral("FontName"), qeb.FontName);
    out.AddAnsi(QStringLiteral("VariableName"), ConverterNames::VariableNameFromQebHeader(header));
    out.Add(QStringLiteral("FileSize"), static_cast<int>(qeb.FileSize));
    out.Add(QStringLiteral("BitmapOffset"), static_cast<int>(qeb.BitmapOffset));
    out.Add(QStringLiteral("MaskOffset"), static_cast<int>(qeb.MaskOffset));
    out.AddColor(QStringLiteral("TransparentColor"), qeb.TransparentColor, 4);
    out.AddColor(QStringLiteral("ShadowColor"), qeb.ShadowColor, 4);
    out.Add(QStringLiteral("BitmapWidth"), static_cast<int>(qeb.BitmapWidth));
    out.Add(QStringLiteral("BitmapHeight"), static_cast<int>(qeb.BitmapHeight));
    out.Add(QStringLiteral("BitmapEncoding"),
            qeb.Has(QebFlag::BitmapRle) ? QStringLiteral("RLE") : QStringLiteral("RAW"),
            qeb.Has(QebFlag::BitmapRle) ? QStringLiteral("RLE") : QStringLiteral("RAW"));
    out.Add(QStringLiteral("BitmapDataSize"), static_cast<int>(qeb.BitmapDataSize));
    out.Add(QStringLiteral("DefaultWidth"), static_cast<int>(qeb.DefaultWidth));
    out.Add(QStringLiteral("DefaultHeight"), static_cast<int>(qeb.DefaultHeight));
    out.Add(QStringLiteral("MaxCharWidth"), static_cast<int>(qeb.MaxCharWidth));
    out.Add(QStringLiteral("MaxCharHeight"), static_cast<int>(qeb.MaxCharHeight));
    out.Add(QStringLiteral("MaskWidthInc"), static_cast<int>(qeb.MaskWidthInc));
    out.Add(QStringLiteral("MaskHeightInc"), static_cast<int>(qeb.MaskHeightInc));
    // These keys are absent, not null, in a font without a mask, so a reader of the JSON has to
    // test for them. DescribeBytes treats its mask sizes the same way.
    if (qeb.Has(QebFlag::Mask)) {
        out.Add(QStringLiteral("MaskWidth"), qeb.MaskWidth);
        out.Add(QStringLiteral("MaskHeight"), qeb.MaskHeight);
        out.Add(QStringLiteral("MaskDataSize"), static_cast<int>(qeb.MaskDataSize));
    }
    out.Add(QStringLiteral("ShadowOX"), static_cast<int>(qeb.ShadowOX));
    out.Add(QStringLiteral("ShadowOY"), static_cast<int>(qeb.ShadowOY));
    out.Add(QStringLiteral("ShadowXPos"), static_cast<int>(qeb.ShadowXPos));
    out.Add(QStringLiteral("ShadowYPos"), static_cast<int>(qeb.ShadowYPos));
    out.Add(QStringLiteral("LineSeparation"), static_cast<int>(qeb.LineSeparation));
    out.Add(QStringLiteral("CharSeparation"), static_cast<int>(qeb.CharSeparation));
    out.Add(QStringLiteral("CharCount"), static_cast<int>(qeb.CharCount));
    out.AddAnsi(QStringLiteral("Chars"), qeb.Chars);
    out.AddList(QStringLiteral("Widths"), qeb.Widths);
    out.AddList(QStringLiteral("LeftIndents"), qeb.LeftIndents);
    out.AddList(QStringLiteral("RightIndents"), qeb.RightIndents);
}

// What the font costs and how clean its strip is: for a project, fringe pixels are those of
// neither the transparent colour nor its Color; for a file, nor its most frequent colour.
void DescribeBytes(const QebFont& qeb, std::optional<uint16_t> textColor, InfoFields& out) {
    // Raw and RLE sizes are both reported, whichever encoding the font uses, so that the two can
    // be compared. The keys added here are the ones withoutFigures marks as missing; a new figure
    // belongs in both places.
    const QebByteFigures figures = ByteFigures(qeb);
    out.Add(QStringLiteral("BitmapRawSize"), static_cast<int>(figures.StripRaw));
    out.Add(QStringLiteral("BitmapRleSize"), static_cast<int>(figures.StripRle));
    if (qeb.Has(QebFlag::Mask)) {
        out.Add(QStringLiteral("MaskRawSize"), static_cast<int>(figures.MaskRaw));
        out.Add(QStringLiteral("MaskRleSize"), static_cast<int>(figures.MaskRle));
    }
    // A value that is present selects the count against the project's colour, even when that
    // colour is 0; the test is on the optional, not on the number.
    const size_t fringe = textColor ? CountFringe(qeb, *textColor) : CountFringe(qeb);
    out.Add(QStringLiteral("FringePixels"), static_cast<int>(fringe));
    out.Add(QStringLiteral("WorkSize"), static_cast<int>(WorkSize(qeb)));
}

struct InfoRequest {
    std::string Path;
    bool Json = false;
    TextSmoothing Smoothing = TextSmoothing::System;
    ProjectLoadOptions Load;  // --codepage, --require-face
    bool Quiet = false;
};

// Returns an exit code when the command is to end here. Otherwise it returns nothing and the
// request is complete.
std::optional<int> Parse(const QStringList& words, InfoRequest& request) {
    VerbParser cli(QStringLiteral("info"),
                   QStringLiteral("Describes a QEB font file or a Glyphwright project (.gwp) "
                                  "field by field, on the standard output."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON object, texts in UTF-8."));
    const QCommandLineOption smoothing = SmoothingOption();
    cli.Add(json);
    cli.Add(smoothing);
    const QCommandLineOption requireFace = RequireFaceOption();
    cli.Add(requireFace);
    // The 1 stands for the file to describe, which first() below takes without a further test.
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    int usage = ExitCode::Ok;
    const auto mode = SmoothingFrom(cli, smoothing, &usage);
    if (!mode) {
        return usage;
    }
    request.Path = PathText::ToSystem(cli.Positionals().first());
    request.Json = cli.IsSet(json);
    request.Smoothing = *mode;
    request.Load = ProjectOptionsFrom(cli, requireFace);
    // Must follow the assignment above, which replaces the whole of Load. With Report, damaged
    // settings are meant to count as errors in the feedback while the project still loads, which
    // is what DescribeProjectFile checks for.
    request.Load.Damaged = Lettrix::DamagedSettings::Report;
    request.Quiet = cli.Quiet();
    return std::nullopt;
}

void Print(const InfoRequest& request, const InfoFields& fields) {
    CliText::PrintOut(request.Json ? fields.Json() : fields.Text());
}

// A project's fields, and the figures of the font its export would write. Settings or effects
// that cannot be used are reported once; the project is still described, without the figures
// of a font its export would not build (and the exit code then says so).
std::optional<int> DescribeProjectFile(const InfoRequest& request, const std::string& head,
                                       InfoFields& fields, CliFeedback& feedback) {
    const std::string& path = request.Path;
    Lettrix font;
    if (!LoadProject(font, path, feedback, request.Load)) {
        return ExitCode::Failed;
    }
    // The feedback is created for this run and nothing has reported to it before the load, so a
    // count above zero comes from LoadProject. It has to be read here, before later steps can add
    // errors of their own.
    const bool unusableSettings = feedback.Errors() > 0;
    // The head holds only the bytes that were really read, so a file ending before the version
    // byte gets version 0. The cast keeps bytes above 127 from turning negative.
    const auto version = head.size() > ProjectRecord::VersionOffset
                             ? static_cast<uint8_t>(head[ProjectRecord::VersionOffset])
                             : uint8_t{0};
    DescribeProject(font, version, fields);
    // Ends the report early: adds the figures as missing, prints what has been gathered and
    // returns the failure code. It prints by itself because RunInfo prints nothing once it is
    // given an exit code. Whether the mask sizes are listed follows the project's Masked setting,
    // as there is no drawn font whose flags could be asked.
    const auto withoutFigures = [&] {
        fields.AddMissing(QStringLiteral("BitmapRawSize"));
        fields.AddMissing(QStringLiteral("BitmapRleSize"));
        if (font.Masked) {
            fields.AddMissing(QStringLiteral("MaskRawSize"));
            fields.AddMissing(QStringLiteral("MaskRleSize"));
        }
        fields.AddMissing(QStringLiteral("FringePixels"));
        fields.AddMissing(QStringLiteral("WorkSize"));
        Print(request, fields);
        return ExitCode::Failed;
    };
    // The error was already reported during the load, so the project is not drawn and no second
    // message is added.
    if (unusableSettings) {
        return withoutFigures();
    }
    // A project that loads but cannot be exported is still described; what stops the export
    // ends the report.
    DrawnFont drawn;
    try {
        // Throws when the font cannot be built. The description is already in fields by then, so
        // only the figures are lost.
        DrawProjectFont(font, path, request.Smoothing, drawn);
    } catch (const AppError& error) {
        // The description is printed first, so that the reason for the failure comes after it.
        const int failed = withoutFigures();
        feedback.Error(Version::AppTitle(), error.Message() + "; " + path + " cannot be exported.");
        return failed;
    }
    // Passing the project's colour makes the fringe count use it instead of the most frequent one.
    DescribeBytes(drawn.Font, drawn.ProjectColor, fields);
    return std::nullopt;
}

// The fields of the file, a project or a QEB font; the exit code when the report ends early.
std::optional<int> Describe(const InfoRequest& request, InfoFields& fields, CliFeedback& feedback) {
    const std::string& path = request.Path;
    InputFile file;
    // A failure here throws before any field is added, so the user sees only the error.
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), "info", path);
    }
    std::string head(Qeb::HeaderSize, '\0');
    // Cut to the number of bytes read, so that the zeros used as filling are not taken for file
    // content when the file is shorter than a header.
    head.resize(file.Read(&head[0], head.size()));
    fields.Add(QStringLiteral("File"), PathText::FromSystem(path), PathText::FromSystem(path));
    // On a head shorter than the mark, compare looks only at the bytes there are and reports a
    // difference, so short files need no separate test.
    if (head.compare(0, ProjectRecord::MarkSize, ProjectRecord::Mark) == 0) {
        return DescribeProjectFile(request, head, fields, feedback);
    }
    // Only the header has been read so far. It decides the kind of file, and ReadQebFile then
    // reads the font from the path itself.
    if (Project::IsValidQebHeader(head)) {
        const QebFont qeb = ReadQebFile(path);
        DescribeQeb(qeb, head, fields);
        // A QEB file brings no project colour, so the fringe is counted against the font's most
        // frequent colour.
        DescribeBytes(qeb, std::nullopt, fields);
        return std::nullopt;
    }
    throw AppError(ErrorNumber::InvalidArgument, "info",
                   "File " + path + " is neither a QEB font nor a Glyphwright project.");
}

}  // namespace

// info writes no file: its check reads and describes the file, its "write" prints the fields.
int RunInfo(const QStringList& words) {
    InfoRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    CliFeedback feedback(request.Quiet);
    InfoFields fields;
    try {
        // A code here means the report was already printed or its error given, so printing again
        // would repeat it.
        if (const auto done = Describe(request, fields, feedback)) {
            return *done;
        }
    } catch (const AppError& error) {
        // Fields gathered before the error are dropped without being printed.
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    // Reached only when Describe ran to its end, with all the figures worked out.
    Print(request, fields);
    return ExitCode::Ok;
}
