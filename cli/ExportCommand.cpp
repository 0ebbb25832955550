/*
 * Runs the export verb in three stages that share one ExportRequest. Parse turns the words into
 * options, Check loads the project, settles the names and tests the targets, and Write draws the
 * font and puts the files in place. A stage that fails ends the run with an exit code, so no font
 * or C file is written unless the checks have passed. Write relies on the font and names that
 * Check left in the request, so the order of the stages cannot be changed.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DepFileOption.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/QuietProgress.h"
#include "cli/VerbOptions.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/ExportEncoding.h"
#include "output/ExportNames.h"
#include "output/QebWriter.h"
#include "platform/PathText.h"
#include "platform/QtSurface.h"

namespace {

// Whether anything is at path: the export then reads it as the retouched bitmap (and says
// what is wrong with it), and draws afresh only where nothing is.
bool Exists(const std::string& path) {
    // The error_code overload reports a failed lookup through ec instead of throwing; such a path
    // counts as not there.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Filled in two steps: Parse sets the members up to depfile, then Check loads font and derives
// files, outputs and inputs from it. Write uses them as Check left them.
struct ExportRequest {
    bool quiet = false;
    std::string project;
    ProjectLoadOptions load;  // --codepage, --require-face
    ExportNameRequest names;  // as given; "" for proposed
    bool rle = true;
    bool writeC = false;
    bool split = false;
    bool constArray = false;
    bool bitmapGiven = false;
    bool maskGiven = false;
    std::optional<bool> antialiased;  // not given: as the export dialog assumes
    TextSmoothing smoothing = TextSmoothing::System;
    std::string depfile;  // "" for none
    // Found by the check.
    Lettrix font;
    ExportNames files;
    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
};

// The C options: one way to ask for C, and --split and --const only with it.
std::optional<int> CheckCOptions(const VerbParser& cli, const QCommandLineOption& cFile,
                                 const QCommandLineOption& withC, const QCommandLineOption& split,
                                 const QCommandLineOption& constArray) {
    if (cli.IsSet(cFile) && cli.IsSet(withC)) {
        return cli.UsageError(QStringLiteral("--c and --with-c both ask for C; give one"));
    }
    const bool writeC = cli.IsSet(cFile) || cli.IsSet(withC);
    // A stray --split or --const is refused rather than ignored, since without C output it would
    // have no effect.
    if (cli.IsSet(split) && !writeC) {
        return cli.UsageError(QStringLiteral("--split needs --c or --with-c"));
    }
    if (cli.IsSet(constArray) && !writeC) {
        return cli.UsageError(QStringLiteral("--const needs --c or --with-c"));
    }
    // No value means the options agree and parsing goes on; a value is the exit code to return at
    // once.
    return std::nullopt;
}

// Fills the option part of request. No value means go on to Check; a value is the exit code the
// verb ends with.
std::optional<int> Parse(const QStringList& words, ExportRequest& request) {
    VerbParser cli(
        QStringLiteral("export"),
        QStringLiteral("Writes the QEB font file of a project, and on request the C source that "
                       "embeds it.\nNames not given are proposed as the export dialog proposes "
                       "them, in the current folder: the project's GP32 file name + .qeb, its "
                       "variable name + .h. For a postprocessed project the retouched bitmaps "
                       "(variable name + .bmp and + _mask.bmp, beside the QEB file unless given) "
                       "are read back; a missing one is drawn afresh.\nExisting files are "
                       "replaced without asking; each is written whole or not at all, and every "
                       "file is checked before the first is written."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The QEB file to write."),
                                    QStringLiteral("font.qeb"));
    const QCommandLineOption raw(QStringLiteral("raw"),
                                 QStringLiteral("Store the bitmaps raw instead of RLE encoded."));
    const QCommandLineOption cFile(QStringLiteral("c"),
                                   QStringLiteral("Also write C source, with this header name."),
                                   QStringLiteral("font.h"));
    const QCommandLineOption withC(QStringLiteral("with-c"),
                                   QStringLiteral("Also write C source, under the proposed name."));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Write the C as a .h and a .c file."));
    const QCommandLineOption constArray(
        QStringLiteral("const"),
        QStringLiteral("Declare the C array const, so it goes to read-only data."));
    const AntialiasedOptions antialiased =
        AntialiasedOption(QStringLiteral("detected for masked postprocessed fonts, else off"));
    const QCommandLineOption bitmap(QStringLiteral("bitmap"),
                                    QStringLiteral("Retouched strip to read back."),
                                    QStringLiteral("strip.bmp"));
    const QCommandLineOption mask(QStringLiteral("mask"),
                                  QStringLiteral("Retouched alpha mask to read back."),
                                  QStringLiteral("mask.bmp"));
    const QCommandLineOption smoothing = SmoothingOption();
    const QCommandLineOption depfile = DepFileOption();
    const QCommandLineOption requireFace = RequireFaceOption();
    for (const auto& option : {output, raw, cFile, withC, split, constArray, antialiased.On,
                               antialiased.Off, bitmap, mask, smoothing, depfile, requireFace}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    if (const auto wrong = CheckCOptions(cli, cFile, withC, split, constArray)) {
        return wrong;
    }
    const bool writeC = cli.IsSet(cFile) || cli.IsSet(withC);
    // An empty name stands for "not given" from here on, so an explicit empty value such as
    // --output "" must be refused now or it would quietly become a proposed name. The message
    // takes the last of an option's names, which gives --output rather than --o.
    for (const auto* named : {&output, &cFile, &bitmap, &mask, &depfile}) {
        if (cli.IsSet(*named) && cli.Value(*named).isEmpty()) {
            return cli.UsageError(
                QStringLiteral("--%1 needs a file name").arg(named->names().last()));
        }
    }

    // The two helpers below set usage when they refuse their options; it is returned just in that
    // case.
    int usage = ExitCode::Ok;
    if (!AntialiasedFrom(cli, antialiased, &request.antialiased, &usage)) {
        return usage;
    }
    const auto mode = SmoothingFrom(cli, smoothing, &usage);
    if (!mode) {
        return usage;
    }
    request.project = PathText::ToSystem(cli.Positionals().first());
    request.load = ProjectOptionsFrom(cli, requireFace);
    // Options that were not given leave their names empty here, which ProposeExportNames takes as
    // a request to propose one.
    request.names.Qeb = PathText::ToSystem(cli.Value(output));
    request.names.CHeader = PathText::ToSystem(cli.Value(cFile));
    request.names.Bitmap = PathText::ToSystem(cli.Value(bitmap));
    request.names.Mask = PathText::ToSystem(cli.Value(mask));
    request.rle = !cli.IsSet(raw);
    request.writeC = writeC;
    request.split = cli.IsSet(split);
    request.constArray = cli.IsSet(constArray);
    // Kept apart from the names so that Check can tell the user when a bitmap option has no effect
    // on this project.
    request.bitmapGiven = cli.IsSet(bitmap);
    request.maskGiven = cli.IsSet(mask);
    request.smoothing = *mode;
    request.quiet = cli.Quiet();
    request.depfile = PathText::ToSystem(cli.Value(depfile));
    return std::nullopt;
}

// A target that may not be written, reported by name; true when it may be.
bool MayWrite(const std::string& target, const std::vector<std::string>& inputs,
              CliFeedback& feedback) {
    // Reports the refusal itself, so a caller just returns false and adds no message of its own.
    const ReplaceProblem problem = CheckReplace(target, inputs);
    if (problem != ReplaceProblem::None) {
        feedback.Error(Version::AppTitle(), ReplaceError(problem, target, "export").Message());
        return false;
    }
    return true;
}

// The project loads, the names are found, and every file of the export may be written.
bool Check(ExportRequest& request, CliFeedback& feedback) {
    Lettrix& font = request.font;
    if (!LoadProject(font, request.project, feedback, request.load)) {
        return false;
    }
    // Both cases are notes and the export goes on: the unused names are dropped by
    // ProposeExportNames, which leaves Bitmap and Mask empty for such a font. --mask alone is
    // noted for a postprocessed font without a mask.
    if (!font.Postprocessed && (request.bitmapGiven || request.maskGiven)) {
        feedback.Note(
            QStringLiteral("the project is not postprocessed, so no retouched bitmap is read"));
    } else if (!font.Masked && request.maskGiven) {
        feedback.Note(QStringLiteral("the font has no alpha mask, so --mask is not used"));
    }
    // A copy of the command line's names, completed with what the loaded project proposes. The
    // project's texts are ANSI and become path pieces, so they are converted to the system's
    // encoding first.
    ExportNameRequest names = request.names;
    names.VariableName = PathText::AnsiToSystem(font.VariableName());
    names.GP32FileName = PathText::AnsiToSystem(font.GP32FileName());
    names.Postprocessed = font.Postprocessed;
    names.Masked = font.Masked;
    request.files = ProposeExportNames(names);
    const ExportNames& files = request.files;

    // The files no target may replace: the project itself and, when it is postprocessed, the
    // retouched bitmaps the export reads back.
    std::vector<std::string> inputs{request.project};
    if (font.Postprocessed) {
        inputs.push_back(files.Bitmap);
        inputs.push_back(files.Mask);
    }
    if (!MayWrite(files.Qeb, inputs, feedback)) {
        return false;
    }
    if (request.writeC) {
        const std::string cSource = Project::CSourcePath(files.CHeader);
        // The C is generated from the font file, so the two must differ. With -o font.qeb --c
        // font.qeb both names keep their extension and are the same file, which is refused here.
        // The .c name matters only with --split, as it is not written otherwise.
        if (CliText::SameFile(files.CHeader, files.Qeb) ||
            (request.split && CliText::SameFile(cSource, files.Qeb))) {
            feedback.Error(Version::AppTitle(), "The C output would replace the font file " +
                                                    files.Qeb +
                                                    " it is made from; name "
                                                    "another file with --c.");
            return false;
        }
        // The .c file is checked only after the header has passed, so one refusal is reported at a
        // time.
        if (!MayWrite(files.CHeader, inputs, feedback) ||
            (request.split && !MayWrite(cSource, inputs, feedback))) {
            return false;
        }
    }
    // One to three files, the QEB file first: the header joins it when C is written, and the .c
    // file when the C is split.
    request.outputs = {files.Qeb};
    if (request.writeC) {
        request.outputs.push_back(files.CHeader);
        if (request.split) {
            request.outputs.push_back(Project::CSourcePath(files.CHeader));
        }
    }
    // Wider than the local inputs above: this list is for the dependency file. A retouched bitmap
    // is listed even when it does not exist yet, because creating it later changes what the export
    // reads.
    request.inputs = ProjectInputs(request.project, font);
    for (const std::string* retouched : {&files.Bitmap, &files.Mask}) {
        if (!retouched->empty()) {
            request.inputs.push_back(*retouched);
        }
    }
    // Checked last, since the dependency file is tested against the complete outputs and inputs.
    // Without --depfile the check ends in success.
    return request.depfile.empty() ||
           MayWriteDepFile(request.depfile, request.outputs, request.inputs, feedback);
}

// Needs a request that Check has accepted. Returns the exit code of the verb.
int Write(ExportRequest& request, CliFeedback& feedback) {
    Lettrix& font = request.font;
    const ExportNames& names = request.files;
    // The surface has to outlive the scope that refers to it, hence its place before it. Both
    // surfaces get the same smoothing, so that text is measured with the setting it is drawn with.
    QtSurface measuring;
    measuring.SetTextSmoothing(request.smoothing);
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(request.smoothing);
    QuietProgress progress;

    QebWriteOptions options;
    // Declared outside the try block because the C conversion after it still needs the uncommitted
    // font.
    std::unique_ptr<SafeFile> qeb;
    options.Path = names.Qeb;
    options.RLE = request.rle;
    options.BitmapFilename = names.Bitmap;
    options.MaskFilename = names.Mask;
    try {
        // An explicit choice on the command line wins; otherwise it is worked out from the font.
        // This sits inside the try block so that an AppError from it is reported like one from the
        // writing.
        options.Antialiased =
            request.antialiased ? *request.antialiased : ExportAntialiased(font, picTemp);
        for (const auto* retouched : {&names.Bitmap, &names.Mask}) {
            // Said before the drawing starts. An empty name means the font has no such bitmap, so
            // there is nothing to note.
            if (!retouched->empty() && !Exists(*retouched)) {
                feedback.Note(QStringLiteral("%1 not found; it is drawn afresh")
                                  .arg(CliText::ShownPath(*retouched)));
            }
        }
        // The finished font does not replace the old file until it is committed. Without C that
        // happens right away; with C it is left to ConvertQebToCTogether, which receives the file
        // still uncommitted.
        qeb = WriteQebFontUncommitted(font, picTemp, options, &progress);
        if (!request.writeC) {
            qeb->Commit();
        }
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    // The font and its C files are all complete before any replaces its old version, so a full
    // disk leaves the old ones side by side.
    if (request.writeC &&
        !Project::ConvertQebToCTogether(*qeb, names.CHeader, font.VariableName(), request.split,
                                        progress, feedback, request.constArray)) {
        return ExitCode::Failed;
    }
    feedback.Information(Version::AppTitle(), "Font file generated correctly.");
    // The last step, as it describes files that are already in place. If it fails the exit code is
    // Failed although the font has been written.
    if (!request.depfile.empty() &&
        !WriteDepFile(request.depfile, request.outputs, request.inputs, feedback)) {
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}

}  // namespace

int RunExport(const QStringList& words) {
    ExportRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    // Created after Parse because it needs the --quiet setting; wrong usage has been reported
    // through VerbParser by then.
    CliFeedback feedback(request.quiet);
    if (!Check(request, feedback)) {
        return ExitCode::Failed;
    }
    return Write(request, feedback);
}
