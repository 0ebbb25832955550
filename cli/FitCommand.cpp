#include <QStringList>
#include <optional>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DrawnFont.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbOptions.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Version.h"
#include "output/FitCheck.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CharNames.h"
#include "platform/FitText.h"
#include "platform/PathText.h"

namespace {

// A whole number of pixels from 1 to 32767, or nothing.
std::optional<int> Pixels(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 32767 ? std::optional<int>(value) : std::nullopt;
}

struct FitRequest {
    std::string Font;
    QStringList Texts;  // as given
    FitOptions Options;
    TextEncoding Encoding = TextEncoding::Detect;
    TextSmoothing Smoothing = TextSmoothing::System;
    ProjectLoadOptions Load;  // --codepage, --require-face
};

std::optional<int> Parse(const QStringList& words, FitRequest& request) {
    VerbParser cli(
        QStringLiteral("fit"),
        QStringLiteral(
            "Checks translated strings against a font and the screen: one string per line, or "
            "each file as one text with --whole. Reports, as FILE:LINE:COLUMN: message lines "
            "(the column counted in characters), every character the font lacks (as U+XXXX and "
            "as its byte in the code page), every character outside the code page, every line "
            "wider than --width pixels as the console draws it, and with --whole every text "
            "taller than --height.\nA project is encoded in memory as export writes it.\nExit "
            "code 1 when anything was reported, 0 when everything fits."));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Screen width in pixels (default 320)."),
                                   QStringLiteral("pixels"), QStringLiteral("320"));
    const QCommandLineOption height(QStringLiteral("height"),
                                    QStringLiteral("Screen height in pixels (default 240)."),
                                    QStringLiteral("pixels"), QStringLiteral("240"));
    const QCommandLineOption whole(QStringLiteral("whole"),
                                   QStringLiteral("Each file is one text, checked for height."));
    const QCommandLineOption encoding = EncodingOption(QStringLiteral("How the texts are read"));
    const QCommandLineOption smoothing = SmoothingOption();
    const QCommandLineOption requireFace = RequireFaceOption();
    for (const auto& option : {width, height, whole, encoding, smoothing, requireFace}) {
        cli.Add(option);
    }
    if (const auto done = cli.ParseAtLeast(words, 2)) {
        return done;
    }
    request.Options.Whole = cli.IsSet(whole);
    const auto w = Pixels(cli.Value(width));
    const auto h = Pixels(cli.Value(height));
    if (!w || !h) {
        return cli.UsageError(QStringLiteral("--width and --height take 1 to 32767 pixels"));
    }
    request.Options.Width = *w;
    request.Options.Height = *h;
    int code = ExitCode::Ok;
    const auto chosen = EncodingFrom(cli, encoding, &code);
    if (!chosen) {
        return code;
    }
    request.Encoding = *chosen;
    const auto mode = SmoothingFrom(cli, smoothing, &code);
    if (!mode) {
        return code;
    }
    request.Smoothing = *mode;
    request.Load = ProjectOptionsFrom(cli, requireFace);
    request.Texts = cli.Positionals();
    request.Font = PathText::ToSystem(request.Texts.takeFirst());
    return std::nullopt;
}

// Checks every text against the font, each finding a FILE:LINE:COLUMN line on the standard
// output; the exit code says whether anything was found.
int CheckTexts(const FitRequest& request, const DrawnFont& drawn, Feedback& feedback) {
    const FitOptions& options = request.Options;
    QString file;
    FitChecker checker(drawn.Font, Ansi::Page(), options, [&](const FitIssue& issue) {
        CliText::PrintOut(
            CharNames::Located(file, issue.Line, issue.Column, FitText::Describe(issue, options)));
    });
    for (const QString& text : request.Texts) {
        const std::string path = PathText::ToSystem(text);
        file = text;
        try {
            TextFileReader reader(Ansi::Page(), request.Encoding);
            if (!reader.Open(path)) {
                throw AppError::FromErrno(reader.Errno(), "Fit", path);
            }
            checker.CheckFile(reader);
        } catch (const AppError& error) {
            feedback.Error(Version::AppTitle(), error.Message());
            return ExitCode::Failed;
        }
    }
    return checker.Issues() > 0 ? ExitCode::Failed : ExitCode::Ok;
}

}  // namespace

// fit writes no file: its check is the font loading, its "write" the findings.
int RunFit(const QStringList& words) {
    FitRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    CliFeedback feedback;
    DrawnFont drawn;
    if (!LoadDrawnFont(request.Font, request.Smoothing, drawn, feedback, request.Load)) {
        return ExitCode::Failed;
    }
    return CheckTexts(request, drawn, feedback);
}
