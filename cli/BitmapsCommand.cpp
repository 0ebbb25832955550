#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/SmoothingOption.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "output/Antialiasing.h"
#include "output/ExportNames.h"
#include "output/PostprocessBitmaps.h"
#include "platform/PathText.h"
#include "platform/QtSurface.h"

namespace {
// The export dialog offers one to four part bitmaps.
constexpr int kMaxParts = 4;
}  // namespace

int RunBitmaps(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("bitmaps"),
        QStringLiteral("Writes the character strip of a postprocessed project, and its alpha "
                       "mask when it has one, as Windows bitmaps for retouching.\nThe strip is "
                       "named after the project's variable name + .bmp in the current folder "
                       "unless given; the mask is the strip's title + _mask.bmp; with --count N "
                       "the part bitmaps title1.bmp .. titleN.bmp hold every Nth character.\n"
                       "Existing files are replaced without asking; each is written whole or "
                       "not at all."),
        QStringLiteral("<project.gwp>"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The strip bitmap to write."),
                                    QStringLiteral("strip.bmp"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Distribute the characters in N bitmaps (1-4)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption antialiased(QStringLiteral("antialiased"),
                                         QStringLiteral("Normalise smoothed text (default: "
                                                        "detected for masked fonts, else off)."));
    const QCommandLineOption aliased(QStringLiteral("no-antialiased"),
                                     QStringLiteral("Draw without normalising smoothed text."));
    const QCommandLineOption smoothing = SmoothingOption();
    for (const auto& option : {output, count, antialiased, aliased, smoothing}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    bool isNumber = false;
    const int parts = cli.Value(count).toInt(&isNumber);
    if (!isNumber || parts < 1 || parts > kMaxParts) {
        return cli.UsageError(QStringLiteral("--count takes a number from 1 to %1").arg(kMaxParts));
    }
    if (cli.IsSet(antialiased) && cli.IsSet(aliased)) {
        return cli.UsageError(
            QStringLiteral("--antialiased and --no-antialiased exclude each other"));
    }
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a file name"));
    }

    int usage = ExitCode::Ok;
    const auto mode = SmoothingFrom(cli, smoothing, &usage);
    if (!mode) {
        return usage;
    }

    CliFeedback feedback;
    Lettrix font;
    const QString projectPath = cli.Positionals().first();
    if (!LoadProject(font, PathText::ToSystem(projectPath), feedback)) {
        return ExitCode::Failed;
    }
    if (!font.Postprocessed) {
        // Export reads retouched bitmaps back only for postprocessed fonts, so bitmaps made for
        // any other would be retouched in vain.
        feedback.Error(Version::AppTitle(),
                       PathText::ToSystem(projectPath) +
                           " is not marked as postprocessed; mark it in the postprocessing "
                           "properties first.");
        return ExitCode::Failed;
    }
    const ExportNames names =
        ProposeBitmapNames(PathText::ToSystem(cli.Value(output)),
                           PathText::AnsiToSystem(font.VariableName()), font.Masked);

    QtSurface measuring;
    measuring.SetTextSmoothing(*mode);
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(*mode);
    try {
        bool smooth = cli.IsSet(antialiased);
        if (!cli.IsSet(antialiased) && !cli.IsSet(aliased)) {
            smooth = font.Masked && DetectAntialiasing(font, picTemp);
        }
        GeneratePostprocessBitmaps(font, picTemp, names, parts, smooth);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    feedback.Information(Version::AppTitle(),
                         "Bitmap(s) generated correctly.\r\nNow it's time to use your favorite "
                         "image processor to enhance the font.");
    return ExitCode::Ok;
}
