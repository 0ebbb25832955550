#include <QStringList>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DrawnFont.h"
#include "cli/ExitCode.h"
#include "cli/SmoothingOption.h"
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

}  // namespace

int RunFit(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("fit"),
        QStringLiteral(
            "Checks translated strings against a font and the screen: one string per line, or "
            "each file as one text with --whole. Reports, as FILE:LINE:COLUMN: message lines "
            "(the column counted in characters), every character the font lacks (as U+XXXX and "
            "as its byte in the code page), every character outside the code page, every line "
            "wider than --width pixels as the console draws it, and with --whole every text "
            "taller than --height.\nA project is encoded in memory as export writes it.\nExit "
            "code 1 when anything was reported, 0 when everything fits."),
        QStringLiteral("<font.qeb|project.gwp> <text...>"));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Screen width in pixels (default 320)."),
                                   QStringLiteral("pixels"), QStringLiteral("320"));
    const QCommandLineOption height(QStringLiteral("height"),
                                    QStringLiteral("Screen height in pixels (default 240)."),
                                    QStringLiteral("pixels"), QStringLiteral("240"));
    const QCommandLineOption whole(QStringLiteral("whole"),
                                   QStringLiteral("Each file is one text, checked for height."));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How the texts are read: utf-8, utf-16 or codepage (default: a "
                       "byte-order mark decides, else valid UTF-8 is UTF-8, else the code "
                       "page)."),
        QStringLiteral("encoding"));
    const QCommandLineOption smoothing = SmoothingOption();
    for (const auto& option : {width, height, whole, encoding, smoothing}) {
        cli.Add(option);
    }
    if (const auto done = cli.ParseAtLeast(words, 2)) {
        return *done;
    }
    FitOptions options;
    options.Whole = cli.IsSet(whole);
    const auto w = Pixels(cli.Value(width));
    const auto h = Pixels(cli.Value(height));
    if (!w || !h) {
        return cli.UsageError(QStringLiteral("--width and --height take 1 to 32767 pixels"));
    }
    options.Width = *w;
    options.Height = *h;
    TextEncoding chosen = TextEncoding::Detect;
    if (cli.IsSet(encoding)) {
        const auto parsed = ParseTextEncoding(cli.Value(encoding).toStdString());
        if (!parsed) {
            return cli.UsageError(QStringLiteral("--encoding takes utf-8, utf-16 or codepage"));
        }
        chosen = *parsed;
    }
    int code = ExitCode::Ok;
    const auto mode = SmoothingFrom(cli, smoothing, &code);
    if (!mode) {
        return code;
    }

    CliFeedback feedback;
    DrawnFont drawn;
    const QStringList positionals = cli.Positionals();
    if (!LoadDrawnFont(PathText::ToSystem(positionals.at(0)), *mode, drawn, feedback,
                       cli.GivenCodePage())) {
        return ExitCode::Failed;
    }
    QString file;
    FitChecker checker(drawn.Font, Ansi::Page(), options, [&](const FitIssue& issue) {
        CliText::PrintOut(
            CharNames::Located(file, issue.Line, issue.Column, FitText::Describe(issue, options)));
    });
    for (qsizetype i = 1; i < positionals.size(); ++i) {
        const std::string path = PathText::ToSystem(positionals.at(i));
        file = positionals.at(i);
        try {
            TextFileReader reader(Ansi::Page(), chosen);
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
