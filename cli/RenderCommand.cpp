// glyphwright-cli render: text drawn with the font that ships, as a GP32 program draws it.
#include <QStringList>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DepFileOption.h"
#include "cli/DrawnFont.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbOptions.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/ColorText.h"
#include "model/Version.h"
#include "output/CodePageText.h"
#include "output/GpCanvas.h"
#include "output/QebRenderer.h"
#include "output/TextFileReader.h"
#include "output/VisibleText.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"

namespace {

// Bounds each side of --size. The largest screen, 4096 x 4096, still fits the picture limit at
// scale 2, which makes exactly 8192 x 8192 pixels; at scale 3 ParseScreen refuses it.
constexpr int kMaxSide = 4096;
// At scale 16 the picture limit leaves room for a screen of 512 x 512 pixels; the default 320 x
// 240 becomes 5120 x 3840 and fits.
constexpr int kMaxScale = 16;
// The picture is built whole before it is written: 8192 x 8192 pixels (256 MB) at most, so a
// large screen at a large scale is refused instead of exhausting the memory.
constexpr long long kMaxPicturePixels = 8192LL * 8192;

// Everything the command line asked for, checked.
struct RenderRequest {
    // System path of the one positional argument, a QEB font or a project.
    std::string Font;
    ProjectLoadOptions Load;  // --codepage, --require-face
    // Never empty once Parse has succeeded; "-" stands for the standard output, which Parse and
    // Write test for by that exact text.
    std::string Output;
    // Decides which source TextBytes uses: TextFile when true, Text when false.
    bool FromFile = false;
    QString Text;          // --text
    std::string TextFile;  // --text-file
    TextEncoding Encoding = TextEncoding::Detect;
    int Width = 320;
    int Height = 240;
    // X and Y have no range check, so the text may start left of or above the screen, or beyond
    // it.
    int X = 0;
    int Y = 0;
    int Scale = 1;
    // Red is in the lowest byte, so #FF8000 is held as 0x000080FF.
    uint32_t Background = 0xFFFFFF;  // 0x00BBGGRR
    std::string Picture;
    // Empty means the font's own shadow position stays. A value, even 0,0, is an explicit request,
    // and Check then refuses a font without a shadow mask.
    std::optional<std::pair<int, int>> Shadow;
    std::optional<uint32_t> Color;        // 0x00BBGGRR; none: the strip's colours
    std::optional<uint32_t> ShadowColor;  // none: the font's
    int Opacity = 31;
    TextSmoothing Smoothing = TextSmoothing::System;
    std::string DepFile;  // "" for none
};

// "A<sep>B" as two whole numbers.
std::optional<std::pair<int, int>> ParsePair(const QString& text, QChar separator) {
    // Empty parts are kept: "320x" gives two parts and fails on the empty second one, while
    // "1,2,3" gives three and fails on the count.
    const QStringList parts = text.split(separator);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool okA = false;
    bool okB = false;
    // Spaces around a number and a minus sign are accepted, so " -5 , 3" with a comma gives (-5,
    // 3). A number too large for an int clears the flag and is refused. Ranges are left to the
    // caller.
    const int a = parts[0].trimmed().toInt(&okA);
    const int b = parts[1].trimmed().toInt(&okB);
    if (!okA || !okB) {
        return std::nullopt;
    }
    return std::make_pair(a, b);
}

// What the check found: the text as bytes of the code page, and the font to draw it with.
struct RenderInputs {
    // Filled by TextBytes in the encoding of the page that is current after the font has loaded.
    std::string Bytes;
    DrawnFont Drawn;
    // Optional because it can be built only once Check has loaded the font. It stands after Drawn
    // so that it is destroyed before the font it works on; keep that order.
    std::optional<QebRenderer> Renderer;  // on Drawn.Font
    std::vector<std::string> Read;        // every file read, for the depfile
};

// render's options, added to its parser in the order its help lists them.
struct RenderOptions {
    // The members' initializers have all run before this body, so the pointers in the list lead to
    // finished options even though the members are declared further down. A new option needs an
    // entry in this list as well as a member, or the parser is never told of it.
    explicit RenderOptions(VerbParser& cli) {
        for (const auto* option :
             {&text, &textFile, &encoding, &output, &size, &at, &scale, &background, &picture,
              &shadow, &color, &shadowColor, &opacity, &smoothing, &depfile, &requireFace}) {
            cli.Add(*option);
        }
    }

    const QCommandLineOption text{QStringLiteral("text"), QStringLiteral("The text to draw."),
                                  QStringLiteral("text")};
    const QCommandLineOption textFile{QStringLiteral("text-file"),
                                      QStringLiteral("Draw the text of this file."),
                                      QStringLiteral("file")};
    const QCommandLineOption encoding =
        EncodingOption(QStringLiteral("How --text-file is read when its bytes should not decide"));
    const QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The PNG picture to write, or - for the standard output."),
        QStringLiteral("out.png")};
    const QCommandLineOption size{QStringLiteral("size"),
                                  QStringLiteral("Screen size, up to 4096x4096 (default 320x240)."),
                                  QStringLiteral("WxH")};
    const QCommandLineOption at{QStringLiteral("at"),
                                QStringLiteral("Top-left corner of the first line (default 0,0)."),
                                QStringLiteral("X,Y")};
    const QCommandLineOption scale{
        QStringLiteral("scale"),
        QStringLiteral("Repeat each pixel N x N times in the picture, 1 to 16 (default 1)."),
        QStringLiteral("N")};
    const QCommandLineOption background{
        QStringLiteral("background"),
        QStringLiteral("Background colour, red first, the # optional "
                       "(default #FFFFFF)."),
        QStringLiteral("#RRGGBB")};
    const QCommandLineOption picture{
        QStringLiteral("background-picture"),
        QStringLiteral("A picture drawn at the top-left corner, over the background colour."),
        QStringLiteral("file")};
    const QCommandLineOption shadow{
        QStringLiteral("shadow"),
        QStringLiteral("Where a shadow mask's shadow is drawn, relative to the neutral "
                       "position (default: the font's); only for fonts with a shadow mask. (Not "
                       "the drop shadow effect of 'bitmaps --shadow'.)"),
        QStringLiteral("X,Y")};
    const QCommandLineOption color{
        QStringLiteral("color"),
        QStringLiteral("Draw every strip pixel in this colour, as a program recolouring a "
                       "one-colour font does (default: the font's colours)."),
        QStringLiteral("#RRGGBB")};
    const QCommandLineOption shadowColor{
        QStringLiteral("shadow-color"),
        QStringLiteral("Draw the shadow in this colour (default: the font's); only for fonts "
                       "with a shadow mask."),
        QStringLiteral("#RRGGBB")};
    const QCommandLineOption opacity{
        QStringLiteral("opacity"),
        QStringLiteral("Opacity from 0 (nothing drawn) to 31 (as stored, the default): it scales "
                       "every mask level, and blends a font without mask at this level."),
        QStringLiteral("N")};
    const QCommandLineOption smoothing = SmoothingOption();
    const QCommandLineOption depfile = DepFileOption();
    const QCommandLineOption requireFace = RequireFaceOption();
};

// --text or --text-file, and how the file is read.
std::optional<int> ParseText(const VerbParser& cli, const RenderOptions& o,
                             RenderRequest& request) {
    // Equal answers mean that both options were given or neither was; exactly one is required. An
    // explicitly empty --text counts as given and passes, which draws just the background.
    if (cli.IsSet(o.text) == cli.IsSet(o.textFile)) {
        return cli.UsageError(QStringLiteral("give the text with --text or --text-file"));
    }
    request.FromFile = cli.IsSet(o.textFile);
    request.Text = cli.Value(o.text);
    request.TextFile = PathText::ToSystem(cli.Value(o.textFile));
    if (request.FromFile && request.TextFile.empty()) {
        return cli.UsageError(QStringLiteral("--text-file needs a file name"));
    }
    // EncodingFrom reports a bad value itself and leaves the exit code here, so the caller must
    // return this code and not report again.
    int code = ExitCode::Ok;
    const auto chosen = EncodingFrom(cli, o.encoding, &code);
    if (!chosen) {
        return code;
    }
    // Text from the command line arrives as a QString and has no bytes left to decode, so an
    // encoding would have no effect on it.
    if (cli.IsSet(o.encoding) && !request.FromFile) {
        return cli.UsageError(QStringLiteral("--encoding is for --text-file"));
    }
    request.Encoding = *chosen;
    return std::nullopt;
}

// --size, --at and --scale, and the size of the picture they make.
std::optional<int> ParseScreen(const VerbParser& cli, const RenderOptions& o,
                               RenderRequest& request) {
    // The defaults in RenderRequest stay when an option is absent; the product check at the end
    // therefore runs on whatever mix of given and default values results.
    if (cli.IsSet(o.size)) {
        // The separator is a small x: "640x480" gives (640, 480), while "640X480" is not split and
        // is refused.
        const auto wh = ParsePair(cli.Value(o.size), QLatin1Char('x'));
        if (!wh || wh->first < 1 || wh->second < 1 || wh->first > kMaxSide ||
            wh->second > kMaxSide) {
            return cli.UsageError(
                QStringLiteral("--size takes WxH, each from 1 to %1").arg(kMaxSide));
        }
        request.Width = wh->first;
        request.Height = wh->second;
    }
    if (cli.IsSet(o.at)) {
        const auto xy = ParsePair(cli.Value(o.at), QLatin1Char(','));
        if (!xy) {
            return cli.UsageError(QStringLiteral("--at takes X,Y"));
        }
        request.X = xy->first;
        request.Y = xy->second;
    }
    if (cli.IsSet(o.scale)) {
        bool ok = false;
        // A failed conversion puts 0 in the request, which does no harm because the error below
        // ends the run.
        request.Scale = cli.Value(o.scale).toInt(&ok);
        if (!ok || request.Scale < 1 || request.Scale > kMaxScale) {
            return cli.UsageError(
                QStringLiteral("--scale takes a number from 1 to %1").arg(kMaxScale));
        }
    }
    // The sides are widened before multiplying: 4096 at scale 16 is 65536 a side, and 65536 x
    // 65536 is 4294967296, more than a 32-bit int holds.
    const long long pictureWidth = static_cast<long long>(request.Width) * request.Scale;
    const long long pictureHeight = static_cast<long long>(request.Height) * request.Scale;
    // Both options can be in range and still be refused together: 4096 x 4096 at scale 3 is 12288
    // x 12288, or 150994944 pixels, against a limit of 67108864.
    if (pictureWidth * pictureHeight > kMaxPicturePixels) {
        return cli.UsageError(QStringLiteral("--size and --scale give a picture of %1x%2 pixels; "
                                             "at most %3 pixels fit")
                                  .arg(pictureWidth)
                                  .arg(pictureHeight)
                                  .arg(kMaxPicturePixels));
    }
    return std::nullopt;
}

// --background, --background-picture, --shadow, --color, --shadow-color and --opacity.
std::optional<int> ParseLooks(const VerbParser& cli, const RenderOptions& o,
                              RenderRequest& request) {
    if (cli.IsSet(o.background)) {
        // WithColorMark comes first so that the parser sees one form whether or not the # was
        // typed, which spares shell users from quoting it.
        const auto color = ParseColorText(WithColorMark(cli.Value(o.background).toStdString()));
        if (!color) {
            return cli.UsageError(
                QStringLiteral("--background takes RRGGBB, with or without the #"));
        }
        request.Background = static_cast<uint32_t>(*color);
    }
    if (cli.IsSet(o.picture)) {
        request.Picture = PathText::ToSystem(cli.Value(o.picture));
        if (request.Picture.empty()) {
            return cli.UsageError(QStringLiteral("--background-picture needs a file name"));
        }
    }
    if (cli.IsSet(o.shadow)) {
        // The result goes straight into the request, so a malformed pair leaves it empty; the test
        // below must stay, or a typing mistake would pass for an absent option.
        request.Shadow = ParsePair(cli.Value(o.shadow), QLatin1Char(','));
        if (!request.Shadow) {
            return cli.UsageError(QStringLiteral("--shadow takes X,Y"));
        }
    }
    // Each option is paired with the field it fills, so both colours share one parser and one
    // message, which takes the option's own name. An absent option leaves its field empty, and
    // Check then leaves that colour out of the style.
    for (const auto& [option, value] :
         {std::pair{&o.color, &request.Color}, std::pair{&o.shadowColor, &request.ShadowColor}}) {
        if (cli.IsSet(*option)) {
            const auto parsed = ParseColorText(WithColorMark(cli.Value(*option).toStdString()));
            if (!parsed) {
                return cli.UsageError(QStringLiteral("--%1 takes RRGGBB, with or without the #")
                                          .arg(option->names().first()));
            }
            *value = static_cast<uint32_t>(*parsed);
        }
    }
    if (cli.IsSet(o.opacity)) {
        bool ok = false;
        // 0 is a valid value, so the flag from toInt is what tells a typed 0 from text that is no
        // number.
        request.Opacity = cli.Value(o.opacity).toInt(&ok);
        if (!ok || request.Opacity < 0 || request.Opacity > 31) {
            return cli.UsageError(QStringLiteral("--opacity takes a number from 0 to 31"));
        }
    }
    int code = ExitCode::Ok;
    // Asked for even when the option is absent, since the option carries "system" as its default
    // value.
    const auto mode = SmoothingFrom(cli, o.smoothing, &code);
    if (!mode) {
        return code;
    }
    request.Smoothing = *mode;
    return std::nullopt;
}

// Turns the words into a checked request without opening the font or the text. An empty result
// means go on; a code means the run is over and has been reported where needed. The options must
// be added and the standard output allowed before cli.Parse, and values are read only after it.
// Checks that involve two options come after both have been read.
std::optional<int> Parse(VerbParser& cli, const QStringList& words, RenderRequest& request) {
    const RenderOptions options(cli);
    cli.AllowStandardOutput();
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    if (const auto done = ParseText(cli, options, request)) {
        return done;
    }
    // There is no default name for the picture, so an absent -o and an empty one get the same
    // message.
    if (!cli.IsSet(options.output) || cli.Value(options.output).isEmpty()) {
        return cli.UsageError(QStringLiteral("name the picture to write with -o"));
    }
    request.Output = PathText::ToSystem(cli.Value(options.output));
    if (const auto done = ParseScreen(cli, options, request)) {
        return done;
    }
    if (const auto done = ParseLooks(cli, options, request)) {
        return done;
    }
    // An empty DepFile means "none" from here on, so an option given with an empty value has to be
    // caught now or it would be silently ignored.
    if (cli.IsSet(options.depfile) && cli.Value(options.depfile).isEmpty()) {
        return cli.UsageError(QStringLiteral("--depfile needs a file name"));
    }
    request.DepFile = PathText::ToSystem(cli.Value(options.depfile));
    request.Load = ProjectOptionsFrom(cli, options.requireFace);
    // A depfile needs a target file to name, and with -o - there is none.
    if (!request.DepFile.empty() && request.Output == "-") {
        return cli.UsageError(
            QStringLiteral("--depfile names the files a run writes; -o - writes none"));
    }
    // Taking the first positional relies on the count of 1 passed to cli.Parse above. The path
    // must be set before the comparison below, which keeps the picture from overwriting the font,
    // the text file or the background picture.
    request.Font = PathText::ToSystem(cli.Positionals().first());
    // Standard output replaces no file (and "-" there and for --text-file are two streams).
    if (request.Output != "-" &&
        (CliText::SameFile(request.Output, request.Font) ||
         (request.FromFile && CliText::SameFile(request.Output, request.TextFile)) ||
         (!request.Picture.empty() && CliText::SameFile(request.Output, request.Picture)))) {
        return cli.UsageError(QStringLiteral("the picture would replace a file it is made from"));
    }
    return std::nullopt;
}

// The text to draw as bytes of the code page; an exit code after reporting why not. A text file
// is read only as far as it can show on the picture, so any length (an endless pipe too) takes
// the same memory.
std::optional<int> TextBytes(const RenderRequest& request, const VerbParser& cli,
                             const QebRenderer& renderer, Feedback& feedback, std::string& bytes) {
    // Must be fetched after the font has loaded, because a project can change the page in use;
    // Check calls this function in that order.
    const CodePage* page = &Ansi::Page();
    if (request.FromFile) {
        // Declared outside the try block because the result is examined after it.
        VisibleText visible;
        try {
            TextFileReader reader(*page, request.Encoding);
            if (!reader.Open(request.TextFile)) {
                // Thrown rather than reported on the spot, so that a failure to open and a failure
                // while reading leave by the same handler.
                throw AppError::FromErrno(reader.Errno(), "render", request.TextFile);
            }
            // The start position, the screen size and the renderer together tell how much of the
            // text can still show. This is why the renderer must already exist when the text is
            // read.
            visible = ReadVisibleText(reader, renderer, *page,
                                      {request.X, request.Y, request.Width, request.Height});
        } catch (const AppError& error) {
            feedback.Error(Version::AppTitle(), error.Message());
            return ExitCode::Failed;
        }
        // A character missing from the page is treated as wrong usage, unlike a read failure,
        // which gives ExitCode::Failed.
        if (visible.Miss) {
            return cli.UsageError(CharNames::NotInPage(visible.MissAt, page->Number()));
        }
        // Only a note: the run goes on and draws the bytes gathered so far.
        if (!visible.Complete) {
            CliText::PrintErr(QStringLiteral("glyphwright-cli: note: %1 goes on past what the "
                                             "picture can take (an endless line, or a font whose "
                                             "steps can be 0); the rest was not read")
                                  .arg(CliText::ShownPath(request.TextFile)));
        }
        bytes = std::move(visible.Bytes);
        return std::nullopt;
    }
    // Whole code points are needed here. U+1F600 takes two units in a QString but is one element
    // in this list, so it is looked up, and reported if missing, as one character.
    const QList<uint> ucs4 = request.Text.toUcs4();
    const std::u32string text(ucs4.begin(), ucs4.end());
    CodePageMiss miss;
    if (!TextToCodePage(text, *page, bytes, &miss)) {
        return cli.UsageError(CharNames::NotInPage(miss, page->Number()));
    }
    return std::nullopt;
}

// The text is in the code page and the font loads (with a shadow mask when one is asked for).
std::optional<int> Check(const VerbParser& cli, const RenderRequest& request, Feedback& feedback,
                         RenderInputs& inputs) {
    // The font first: a project's settings may name the page the text is read in.
    if (!LoadDrawnFont(request.Font, request.Smoothing, inputs.Drawn, feedback, request.Load)) {
        // Nothing has been written at this point, nor is anything written elsewhere in Check, so
        // every early return leaves the output as it was.
        return ExitCode::Failed;
    }
    // Built in place on the font inside inputs, which RunRender keeps alive until Write has
    // finished. The reference is just a short name for that same object.
    QebRenderer& renderer = inputs.Renderer.emplace(inputs.Drawn.Font);
    if (request.Shadow) {
        // Known only now that the font is loaded, which is why Parse could not refuse the option.
        if (!renderer.HasShadowMask()) {
            return cli.UsageError(QStringLiteral("--shadow: the font has no shadow mask"));
        }
        // The pair is relative to the neutral position: 2,1 is passed on as 2 across and 1 down
        // the parameter list.
        renderer.SetShadow(request.Shadow->first, request.Shadow->second);
    }
    if (request.ShadowColor && !renderer.HasShadowMask()) {
        return cli.UsageError(QStringLiteral("--shadow-color: the font has no shadow mask"));
    }
    // Colours that were not asked for are left unset in the style, so the font's own stay in
    // force; the opacity is always passed, with 31 as its default.
    QebStyle style;
    if (request.Color) {
        style.Color = ColorToGpWord(*request.Color);
    }
    if (request.ShadowColor) {
        style.ShadowColor = ColorToGpWord(*request.ShadowColor);
    }
    style.Opacity = request.Opacity;
    renderer.SetStyle(style);
    // Comes last of the drawing inputs, since it needs both the page the font loading settled and
    // the renderer.
    if (const auto done = TextBytes(request, cli, renderer, feedback, inputs.Bytes)) {
        return done;
    }
    // Starts with what loading the font read, then adds the text file and the background picture,
    // so the depfile covers each named input of the picture.
    inputs.Read = inputs.Drawn.Inputs;
    for (const std::string* read : {&request.TextFile, &request.Picture}) {
        if (!read->empty() && *read != "-") {  // standard input is no file to depend on
            inputs.Read.push_back(*read);
        }
    }
    // Checked before the drawing starts, so a depfile that may not be written stops the run while
    // the picture is still untouched.
    if (!request.DepFile.empty() &&
        !MayWriteDepFile(request.DepFile, {request.Output}, inputs.Read, feedback)) {
        return ExitCode::Failed;
    }
    return std::nullopt;
}

// Draws and saves in a fixed order: background, text, scaling, picture, depfile. Expects inputs
// filled by a successful Check, because the renderer is used without testing whether it is there.
int Write(const RenderRequest& request, RenderInputs& inputs, Feedback& feedback) {
    try {
        GpCanvas canvas(request.Width, request.Height);
        if (request.Picture.empty()) {
            FillCanvas(canvas, request.Background);
        } else {
            // The colour is passed along with the picture because the picture may be smaller than
            // the screen and starts at the top-left corner.
            FillCanvas(canvas, request.Background, CanvasImage::LoadPicture(request.Picture));
        }
        // Drawn after the background, so masks and opacity blend with what is already on the
        // canvas.
        inputs.Renderer->DrawText(canvas, request.X, request.Y, inputs.Bytes);
        // Scaling happens only here. The canvas keeps the screen's own size, so positions and
        // blending do not depend on --scale.
        const QImage picture = CanvasImage::ToImage(canvas, request.Scale);
        if (request.Output == "-") {
            const QByteArray png = CanvasImage::PngBytes(picture);
            std::fwrite(png.constData(), 1, static_cast<size_t>(png.size()), stdout);
        } else {
            CanvasImage::SavePng(picture, request.Output);
        }
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    // Written only once the picture has been saved, so a failed picture does not get a new depfile
    // that names it.
    if (!request.DepFile.empty() &&
        !WriteDepFile(request.DepFile, {request.Output}, inputs.Read, feedback)) {
        return ExitCode::Failed;
    }
    return ExitCode::Ok;
}

}  // namespace

// Runs three stages, each of which can end the command: Parse fills the request, Check loads the
// inputs and Write draws. The feedback is made between the first two because only the parsed
// command line tells whether it should be quiet. The inputs live here so that the font and its
// renderer survive from Check to Write.
int RunRender(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("render"),
        QStringLiteral(
            "Draws text with a QEB font, or with a project encoded as 'export' would write it, "
            "exactly as a GP32 program draws it, and saves the screen as a PNG picture.\n"
            "--text is UTF-8; a text file (\"-\" for standard input; a pipe or a FIFO too) is "
            "read by its byte-order mark, else as UTF-8 when its first 1 MiB is valid UTF-8 (an "
            "invalid sequence later is an error), else in the code page in use. CR LF, CR and LF "
            "each start a new line. A character the code page cannot hold is an error."));
    RenderRequest request;
    if (const auto done = Parse(cli, words, request)) {
        return *done;
    }
    CliFeedback feedback(cli.Quiet());
    RenderInputs inputs;
    if (const auto done = Check(cli, request, feedback, inputs)) {
        return *done;
    }
    return Write(request, inputs, feedback);
}
