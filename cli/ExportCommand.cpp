#include <QFileInfo>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/QuietProgress.h"
#include "cli/SmoothingOption.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/ExportEncoding.h"
#include "output/ExportNames.h"
#include "output/QebWriter.h"
#include "platform/PathText.h"
#include "platform/QtSurface.h"

namespace {

void Note(const QString& text) {
    CliText::PrintErr(QStringLiteral("glyphwright-cli: note: ") + text);
}

bool IsFile(const std::string& path) {
    return QFileInfo(PathText::FromSystem(path)).isFile();
}

}  // namespace

int RunExport(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("export"),
        QStringLiteral("Writes the QEB font file of a project, and on request the C source that "
                       "embeds it.\nNames not given are proposed as the export dialog proposes "
                       "them, in the current folder: the project's GP32 file name + .qeb, its "
                       "variable name + .h. For a postprocessed project the retouched bitmaps "
                       "(variable name + .bmp and + _mask.bmp, beside the QEB file unless given) "
                       "are read back; a missing one is drawn afresh.\nExisting files are "
                       "replaced without asking; each is written whole or not at all."),
        QStringLiteral("<project.gwp>"));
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
    const QCommandLineOption antialiased(QStringLiteral("antialiased"),
                                         QStringLiteral("Normalise smoothed text when drawing "
                                                        "(default: detected for masked "
                                                        "postprocessed fonts, else off)."));
    const QCommandLineOption aliased(QStringLiteral("no-antialiased"),
                                     QStringLiteral("Draw without normalising smoothed text."));
    const QCommandLineOption bitmap(QStringLiteral("bitmap"),
                                    QStringLiteral("Retouched strip to read back."),
                                    QStringLiteral("strip.bmp"));
    const QCommandLineOption mask(QStringLiteral("mask"),
                                  QStringLiteral("Retouched alpha mask to read back."),
                                  QStringLiteral("mask.bmp"));
    const QCommandLineOption smoothing = SmoothingOption();
    for (const auto& option :
         {output, raw, cFile, withC, split, antialiased, aliased, bitmap, mask, smoothing}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    if (cli.IsSet(cFile) && cli.IsSet(withC)) {
        return cli.UsageError(QStringLiteral("--c and --with-c both ask for C; give one"));
    }
    const bool writeC = cli.IsSet(cFile) || cli.IsSet(withC);
    if (cli.IsSet(split) && !writeC) {
        return cli.UsageError(QStringLiteral("--split needs --c or --with-c"));
    }
    if (cli.IsSet(antialiased) && cli.IsSet(aliased)) {
        return cli.UsageError(
            QStringLiteral("--antialiased and --no-antialiased exclude each other"));
    }
    for (const auto* named : {&output, &cFile, &bitmap, &mask}) {
        if (cli.IsSet(*named) && cli.Value(*named).isEmpty()) {
            return cli.UsageError(
                QStringLiteral("--%1 needs a file name").arg(named->names().last()));
        }
    }

    int usage = ExitCode::Ok;
    const auto mode = SmoothingFrom(cli, smoothing, &usage);
    if (!mode) {
        return usage;
    }

    CliFeedback feedback;
    Lettrix font;
    if (!LoadProject(font, PathText::ToSystem(cli.Positionals().first()), feedback)) {
        return ExitCode::Failed;
    }
    if (!font.Postprocessed && (cli.IsSet(bitmap) || cli.IsSet(mask))) {
        Note(QStringLiteral("the project is not postprocessed, so no retouched bitmap is read"));
    } else if (!font.Masked && cli.IsSet(mask)) {
        Note(QStringLiteral("the font has no alpha mask, so --mask is not used"));
    }

    ExportNameRequest request;
    request.Qeb = PathText::ToSystem(cli.Value(output));
    request.CHeader = PathText::ToSystem(cli.Value(cFile));
    request.Bitmap = PathText::ToSystem(cli.Value(bitmap));
    request.Mask = PathText::ToSystem(cli.Value(mask));
    request.VariableName = PathText::AnsiToSystem(font.VariableName());
    request.GP32FileName = PathText::AnsiToSystem(font.GP32FileName());
    request.Postprocessed = font.Postprocessed;
    request.Masked = font.Masked;
    const ExportNames names = ProposeExportNames(request);

    if (writeC) {
        const std::string cSource = Project::CSourcePath(names.CHeader);
        if (CliText::SameFile(names.CHeader, names.Qeb) ||
            (cli.IsSet(split) && CliText::SameFile(cSource, names.Qeb))) {
            feedback.Error(Version::AppTitle(), "The C output would replace the font file " +
                                                    names.Qeb +
                                                    " it is made from; name "
                                                    "another file with --c.");
            return ExitCode::Failed;
        }
    }

    QtSurface measuring;
    measuring.SetTextSmoothing(*mode);
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(*mode);
    QuietProgress progress;

    QebWriteOptions options;
    options.Path = names.Qeb;
    options.RLE = !cli.IsSet(raw);
    options.BitmapFilename = names.Bitmap;
    options.MaskFilename = names.Mask;
    try {
        if (cli.IsSet(antialiased) || cli.IsSet(aliased)) {
            options.Antialiased = cli.IsSet(antialiased);
        } else {
            options.Antialiased = ExportAntialiased(font, picTemp);
        }
        for (const auto* retouched : {&names.Bitmap, &names.Mask}) {
            if (!retouched->empty() && !IsFile(*retouched)) {
                Note(QStringLiteral("%1 not found; it is drawn afresh")
                         .arg(PathText::FromSystem(*retouched)));
            }
        }
        WriteQebFont(font, picTemp, options, &progress);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    feedback.Information(Version::AppTitle(), "Font file generated correctly.");

    if (writeC && !Project::ConvertQebToC(names.Qeb, names.CHeader, font.VariableName(),
                                          cli.IsSet(split), progress, feedback)) {
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}
