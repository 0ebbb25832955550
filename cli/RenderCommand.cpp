// glyphwright-cli render: text drawn with the font that ships, as a GP32 program draws it.
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DrawnFont.h"
#include "cli/ExitCode.h"
#include "cli/SmoothingOption.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Version.h"
#include "output/CodePageText.h"
#include "output/GpCanvas.h"
#include "output/QebRenderer.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/PathText.h"

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxScale = 16;
// The picture is built whole before it is written: 8192 x 8192 pixels (256 MB) at most, so a
// large screen at a large scale is refused instead of exhausting the memory.
constexpr long long kMaxPicturePixels = 8192LL * 8192;

// Everything the command line asked for, checked.
struct RenderRequest {
    std::string Font;
    std::string Output;
    bool FromFile = false;
    QString Text;          // --text
    std::string TextFile;  // --text-file
    TextEncoding Encoding = TextEncoding::Detect;
    int Width = 320;
    int Height = 240;
    int X = 0;
    int Y = 0;
    int Scale = 1;
    uint32_t Background = 0xFFFFFF;  // 0x00BBGGRR
    std::string Picture;
    std::optional<std::pair<int, int>> Shadow;
    TextSmoothing Smoothing = TextSmoothing::System;
};

// "A<sep>B" as two whole numbers.
std::optional<std::pair<int, int>> ParsePair(const QString& text, QChar separator) {
    const QStringList parts = text.split(separator);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool okA = false;
    bool okB = false;
    const int a = parts[0].trimmed().toInt(&okA);
    const int b = parts[1].trimmed().toInt(&okB);
    if (!okA || !okB) {
        return std::nullopt;
    }
    return std::make_pair(a, b);
}

std::optional<uint32_t> ParseColor(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const auto match = hex.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const uint32_t rgb = match.captured(1).toUInt(nullptr, 16);
    // #RRGGBB to 0x00BBGGRR.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The text to draw as bytes of the code page; false after reporting why (exit code in *code).
bool TextBytes(const RenderRequest& request, const VerbParser& cli, Feedback& feedback,
               std::string& bytes, int* code) {
    const CodePage* page = &Ansi::Page();
    std::u32string text;
    if (request.FromFile) {
        try {
            text = ReadTextFile(request.TextFile, *page, request.Encoding);
        } catch (const AppError& error) {
            feedback.Error(Version::AppTitle(), error.Message());
            *code = ExitCode::Failed;
            return false;
        }
    } else {
        const QList<uint> ucs4 = request.Text.toUcs4();
        text.assign(ucs4.begin(), ucs4.end());
    }
    std::string error;
    if (!TextToCodePage(text, *page, bytes, error)) {
        *code = cli.UsageError(CliText::FromMessage(error));
        return false;
    }
    return true;
}

}  // namespace

int RunRender(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("render"),
        QStringLiteral(
            "Draws text with a QEB font, or with a project encoded as 'export' would write it, "
            "exactly as a GP32 program draws it, and saves the screen as a PNG picture.\n"
            "--text is UTF-8; a text file is read by its byte-order mark, else as UTF-8 when it "
            "is valid UTF-8, else in the code page in use. CR LF, CR and LF each start a new line. "
            "A "
            "character the code page cannot hold is an error."),
        QStringLiteral("<font.qeb|project.gwp>"));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text to draw."),
                                  QStringLiteral("text"));
    const QCommandLineOption textFile(QStringLiteral("text-file"),
                                      QStringLiteral("Draw the text of this file."),
                                      QStringLiteral("file"));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How --text-file is read when its bytes should not decide: utf-8, "
                       "utf-16 or codepage"),
        QStringLiteral("name"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG picture to write."),
                                    QStringLiteral("out.png"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Screen size, up to 4096x4096 (default 320x240)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("Top-left corner of the first line (default 0,0)."),
                                QStringLiteral("X,Y"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Repeat each pixel N x N times in the picture, 1 to 16 (default 1)."),
        QStringLiteral("N"));
    const QCommandLineOption background(QStringLiteral("background"),
                                        QStringLiteral("Background colour (default #FFFFFF)."),
                                        QStringLiteral("#RRGGBB"));
    const QCommandLineOption picture(
        QStringLiteral("background-picture"),
        QStringLiteral("A picture drawn at the top-left corner, over the background colour."),
        QStringLiteral("file"));
    const QCommandLineOption shadow(
        QStringLiteral("shadow"),
        QStringLiteral("Shadow position relative to the neutral one (default: the font's); "
                       "only for fonts with a shadow mask."),
        QStringLiteral("X,Y"));
    const QCommandLineOption smoothing = SmoothingOption();
    for (const auto& option : {text, textFile, encoding, output, size, at, scale, background,
                               picture, shadow, smoothing}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }

    // Check.
    RenderRequest request;
    if (cli.IsSet(text) == cli.IsSet(textFile)) {
        return cli.UsageError(QStringLiteral("give the text with --text or --text-file"));
    }
    request.FromFile = cli.IsSet(textFile);
    request.Text = cli.Value(text);
    request.TextFile = PathText::ToSystem(cli.Value(textFile));
    if (request.FromFile && request.TextFile.empty()) {
        return cli.UsageError(QStringLiteral("--text-file needs a file name"));
    }
    if (cli.IsSet(encoding)) {
        const auto chosen = ParseTextEncoding(cli.Value(encoding).toStdString());
        if (!chosen) {
            return cli.UsageError(QStringLiteral("--encoding takes utf-8, utf-16 or codepage"));
        }
        if (!request.FromFile) {
            return cli.UsageError(QStringLiteral("--encoding is for --text-file"));
        }
        request.Encoding = *chosen;
    }
    if (!cli.IsSet(output) || cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("name the picture to write with -o"));
    }
    request.Output = PathText::ToSystem(cli.Value(output));
    if (cli.IsSet(size)) {
        const auto wh = ParsePair(cli.Value(size), QLatin1Char('x'));
        if (!wh || wh->first < 1 || wh->second < 1 || wh->first > kMaxSide ||
            wh->second > kMaxSide) {
            return cli.UsageError(
                QStringLiteral("--size takes WxH, each from 1 to %1").arg(kMaxSide));
        }
        request.Width = wh->first;
        request.Height = wh->second;
    }
    if (cli.IsSet(at)) {
        const auto xy = ParsePair(cli.Value(at), QLatin1Char(','));
        if (!xy) {
            return cli.UsageError(QStringLiteral("--at takes X,Y"));
        }
        request.X = xy->first;
        request.Y = xy->second;
    }
    if (cli.IsSet(scale)) {
        bool ok = false;
        request.Scale = cli.Value(scale).toInt(&ok);
        if (!ok || request.Scale < 1 || request.Scale > kMaxScale) {
            return cli.UsageError(
                QStringLiteral("--scale takes a number from 1 to %1").arg(kMaxScale));
        }
    }
    const long long pictureWidth = static_cast<long long>(request.Width) * request.Scale;
    const long long pictureHeight = static_cast<long long>(request.Height) * request.Scale;
    if (pictureWidth * pictureHeight > kMaxPicturePixels) {
        return cli.UsageError(QStringLiteral("--size and --scale give a picture of %1x%2 pixels; "
                                             "at most %3 pixels fit")
                                  .arg(pictureWidth)
                                  .arg(pictureHeight)
                                  .arg(kMaxPicturePixels));
    }
    if (cli.IsSet(background)) {
        const auto color = ParseColor(cli.Value(background));
        if (!color) {
            return cli.UsageError(QStringLiteral("--background takes #RRGGBB"));
        }
        request.Background = *color;
    }
    if (cli.IsSet(picture)) {
        request.Picture = PathText::ToSystem(cli.Value(picture));
        if (request.Picture.empty()) {
            return cli.UsageError(QStringLiteral("--background-picture needs a file name"));
        }
    }
    if (cli.IsSet(shadow)) {
        request.Shadow = ParsePair(cli.Value(shadow), QLatin1Char(','));
        if (!request.Shadow) {
            return cli.UsageError(QStringLiteral("--shadow takes X,Y"));
        }
    }
    int code = ExitCode::Ok;
    const auto mode = SmoothingFrom(cli, smoothing, &code);
    if (!mode) {
        return code;
    }
    request.Smoothing = *mode;
    request.Font = PathText::ToSystem(cli.Positionals().first());
    if (CliText::SameFile(request.Output, request.Font) ||
        (request.FromFile && CliText::SameFile(request.Output, request.TextFile)) ||
        (!request.Picture.empty() && CliText::SameFile(request.Output, request.Picture))) {
        return cli.UsageError(QStringLiteral("the picture would replace a file it is made from"));
    }

    CliFeedback feedback;
    // The font first: a project's settings may name the page the text is read in.
    DrawnFont drawn;
    if (!LoadDrawnFont(request.Font, request.Smoothing, drawn, feedback, cli.GivenCodePage())) {
        return ExitCode::Failed;
    }
    std::string bytes;
    if (!TextBytes(request, cli, feedback, bytes, &code)) {
        return code;
    }
    QebRenderer renderer(drawn.Font);
    if (request.Shadow) {
        if (!renderer.HasShadowMask()) {
            return cli.UsageError(QStringLiteral("--shadow: the font has no shadow mask"));
        }
        renderer.SetShadow(request.Shadow->first, request.Shadow->second);
    }

    // Draw and write.
    try {
        GpCanvas canvas(request.Width, request.Height);
        if (request.Picture.empty()) {
            FillCanvas(canvas, request.Background);
        } else {
            FillCanvas(canvas, request.Background, CanvasImage::LoadPicture(request.Picture));
        }
        renderer.DrawText(canvas, request.X, request.Y, bytes);
        CanvasImage::SavePng(CanvasImage::ToImage(canvas, request.Scale), request.Output);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}
