/*
 * Runs the fit command: RunFit has Parse turn the command line into a FitRequest, loads the font
 * once, then hands the request and the font to CheckTexts. There a single FitChecker goes through
 * the texts in the order given and calls back for each finding, which is printed at once. Usage
 * errors end the run before the font is loaded, and a font that fails to load ends it before a
 * text is opened.
 */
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
    // A word that is no number, or one too large for an int, leaves ok false; "0" and "32768"
    // convert but fall outside the range. Callers get nothing in each case and need a single test.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 32767 ? std::optional<int>(value) : std::nullopt;
}

struct FitRequest {
    bool quiet = false;
    std::string Font;
    QStringList Texts;  // as given
    FitOptions Options;
    TextEncoding Encoding = TextEncoding::Detect;
    TextSmoothing Smoothing = TextSmoothing::System;
    ProjectLoadOptions Load;  // --codepage, --require-face
};

// Returns an exit code when the command is to end here, or nothing when it should go on. The
// request is filled step by step, so it is complete only in the second case.
std::optional<int> Parse(const QStringList& words, FitRequest& request) {
    VerbParser cli(
        QStringLiteral("fit"),
        QStringLiteral(
            "Checks translated strings against a font and the screen: one string per line, or "
            "each file as one text with --whole. Reports, as FILE:LINE:COLUMN: message lines "
            "(the column counted in characters), every character the font lacks (as U+XXXX and "
            "as its byte in the code page), every character outside the code page, every line "
            "wider than --width pixels as the console draws it, and with --whole every text "
            "taller than --height. Findings are printed as they are found, in the order of the "
            "text and in flat memory: a line's width is known when the line ends, so it follows "
            "the line's other findings, and a text's height (--whole) comes when the text "
            "ends.\nTexts (\"-\" for standard input; pipes and FIFOs too) are "
            "read as UTF-8 when their first 1 MiB is (an invalid sequence later is an error), "
            "unless a byte-order mark or --encoding says otherwise.\nA project is encoded in "
            "memory as export writes it.\nExit codes, as checkers give them: 0 everything fits, 1 "
            "something was reported, 2 wrong usage or an error (a missing file, stale bitmaps, a "
            "damaged settings file)."));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Screen width in pixels (default 320)."),
                                   QStringLiteral("pixels"), QStringLiteral("320"));
    const QCommandLineOption height(QStringLiteral("height"),
                                    QStringLiteral("Screen height in pixels (default 240)."),
                                    QStringLiteral("pixels"), QStringLiteral("240"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Screen size, as render takes it (default "
                                                 "320x240)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption whole(QStringLiteral("whole"),
                                   QStringLiteral("Each file is one text, checked for height."));
    const QCommandLineOption encoding = EncodingOption(QStringLiteral("How the texts are read"));
    const QCommandLineOption smoothing = SmoothingOption();
    const QCommandLineOption requireFace = RequireFaceOption();
    for (const auto& option : {width, height, size, whole, encoding, smoothing, requireFace}) {
        cli.Add(option);
    }
    // The 2 stands for the font and at least one text. The takeFirst below relies on it, as it
    // must not be called on an empty list.
    if (const auto done = cli.ParseAtLeast(words, 2)) {
        return done;
    }
    request.Options.Whole = cli.IsSet(whole);
    // Options that were not given yield their defaults, "320" and "240", so a failure here means a
    // bad value was typed. This test comes before --size is looked at.
    auto w = Pixels(cli.Value(width));
    auto h = Pixels(cli.Value(height));
    if (!w || !h) {
        return cli.UsageError(QStringLiteral("--width and --height take 1 to 32767 pixels"));
    }
    if (cli.IsSet(size)) {
        // Because of the defaults, the values cannot tell whether the user gave these options;
        // only IsSet can.
        if (cli.IsSet(width) || cli.IsSet(height)) {
            return cli.UsageError(QStringLiteral("give --size, or --width and --height"));
        }
        // "320x240" splits into two sides. "320" gives one part and "1x2x3" three, so both sides
        // stay empty; "x240" has two parts, but Pixels refuses the empty first one.
        const QStringList sides = cli.Value(size).split(QLatin1Char('x'));
        w = sides.size() == 2 ? Pixels(sides[0]) : std::nullopt;
        h = sides.size() == 2 ? Pixels(sides[1]) : std::nullopt;
        if (!w || !h) {
            return cli.UsageError(QStringLiteral("--size takes WxH, each from 1 to 32767"));
        }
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
    // takeFirst both returns the font and removes it, so Texts must be filled before this line and
    // holds only the texts after it.
    request.Font = PathText::ToSystem(request.Texts.takeFirst());
    request.quiet = cli.Quiet();
    return std::nullopt;
}

// Checks every text against the font, each finding a FILE:LINE:COLUMN line on the standard
// output; the exit code says whether anything was found.
int CheckTexts(const FitRequest& request, const DrawnFont& drawn, Feedback& feedback) {
    const FitOptions& options = request.Options;
    // The callback holds this by reference and reads it when a finding arrives, so it must be set
    // before each CheckFile and outlive the checker.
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
            // The first text that cannot be read ends the run: findings already printed stay,
            // later texts are not opened, and the exit code is CheckFailed even if there were
            // findings.
            feedback.Error(Version::AppTitle(), error.Message());
            return ExitCode::CheckFailed;
        }
    }
    return checker.Issues() > 0 ? ExitCode::Findings : ExitCode::Ok;
}

}  // namespace

// fit writes no file: its check is the font loading, its "write" the findings.
int RunFit(const QStringList& words) {
    FitRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    // Made only after Parse has succeeded, since it needs the quiet setting.
    CliFeedback feedback(request.quiet);
    DrawnFont drawn;
    if (!LoadDrawnFont(request.Font, request.Smoothing, drawn, feedback, request.Load)) {
        return ExitCode::CheckFailed;
    }
    // Findings that could not be shown leave the check undone.
    return CliText::FinishOutput(CheckTexts(request, drawn, feedback), ExitCode::CheckFailed);
}
