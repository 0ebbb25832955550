#include <QStringList>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectFields.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "output/CodePageText.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"

namespace {

// The text of a character set as the project holds it: lines broken by CR LF.
std::u32string WithCrLf(const std::u32string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' || text[i] == U'\n') {
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
            out += U"\r\n";
        } else {
            out += text[i];
        }
    }
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, U"\r\n") == 0) {
        out.resize(out.size() - 2);  // a file's last line break ends no line of the set
    }
    return out;
}

}  // namespace

int RunNew(const QStringList& words) {
    VerbParser cli(QStringLiteral("new"),
                   QStringLiteral("Makes a project as the window's New does, with the face, size, "
                                  "styles, character set and code page given. A face that is "
                                  "not installed is drawn with the stand-in the font system "
                                  "chooses, and the project takes that face, as in the window."));
    const QCommandLineOption face(QStringLiteral("face"),
                                  QStringLiteral("An installed family (default: Arial, or its "
                                                 "stand-in)."),
                                  QStringLiteral("F"));
    const QCommandLineOption fontFile(
        QStringLiteral("font-file"),
        QStringLiteral("A TrueType or OpenType file to draw from instead of an installed family "
                       "(of a collection, its first font); recorded relative to the project."),
        QStringLiteral("F"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("The size in points (default: 9.75)."),
                                  QStringLiteral("S"));
    const QCommandLineOption bold(QStringLiteral("bold"), QStringLiteral("Bold."));
    const QCommandLineOption italic(QStringLiteral("italic"), QStringLiteral("Italic."));
    const QCommandLineOption underline(QStringLiteral("underline"), QStringLiteral("Underlined."));
    const QCommandLineOption strikethrough(QStringLiteral("strikethrough"),
                                           QStringLiteral("Struck through."));
    const QCommandLineOption charset(QStringLiteral("charset"),
                                     QStringLiteral("The character set, UTF-8 (default: the "
                                                    "window's)."),
                                     QStringLiteral("TEXT"));
    const QCommandLineOption charsetFile(
        QStringLiteral("charset-file"),
        QStringLiteral("A text file holding the character set, its lines the set's lines."),
        QStringLiteral("F"));
    for (const auto& option :
         {face, fontFile, size, bold, italic, underline, strikethrough, charset, charsetFile}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    if (cli.IsSet(face) && cli.IsSet(fontFile)) {
        return cli.UsageError(QStringLiteral("give --face or --font-file, not both"));
    }
    if (cli.IsSet(charset) && cli.IsSet(charsetFile)) {
        return cli.UsageError(QStringLiteral("give --charset or --charset-file, not both"));
    }
    const std::string out = PathText::ToSystem(cli.Positionals().first());

    Lettrix project;
    project.Settings.CodePage = cli.GivenCodePage().value_or(1252);
    Ansi::UsePage(project.Settings.CodePage);
    QString why;
    const auto set = [&](const char* field, const QString& value) {
        return ProjectFields::Set(project, QString::fromLatin1(field), value, why);
    };
    const auto refused = [&](const char* option) {
        return cli.UsageError(QStringLiteral("--%1: %2").arg(QLatin1String(option), why));
    };
    if (cli.IsSet(fontFile) && !set("font-file", cli.Value(fontFile))) {
        return refused("font-file");
    }
    if (cli.IsSet(face) && !set("TTFName", cli.Value(face))) {
        return refused("face");
    }
    if (cli.IsSet(size) && !set("Size", cli.Value(size))) {
        return refused("size");
    }
    project.SetBold(cli.IsSet(bold));
    project.SetItalic(cli.IsSet(italic));
    project.SetUnderline(cli.IsSet(underline));
    project.SetStrikethrough(cli.IsSet(strikethrough));
    CliFeedback feedback(cli.Quiet());
    if (cli.IsSet(charset) || cli.IsSet(charsetFile)) {
        std::u32string text;
        if (cli.IsSet(charset)) {
            const QList<uint> ucs4 = cli.Value(charset).toUcs4();
            text.assign(ucs4.begin(), ucs4.end());
        } else {
            try {
                text = ReadTextFile(PathText::ToSystem(cli.Value(charsetFile)), Ansi::Page());
            } catch (const AppError& error) {
                feedback.Error(Version::AppTitle(), error.Message());
                return ExitCode::Failed;
            }
        }
        std::string bytes;
        CodePageMiss miss;
        if (!TextToCodePage(WithCrLf(text), Ansi::Page(), bytes, &miss)) {
            return cli.UsageError(CharNames::NotInPage(miss, Ansi::PageNumber()));
        }
        if (!ProjectFields::CharsFit(bytes, why)) {
            return refused(cli.IsSet(charset) ? "charset" : "charset-file");
        }
        project.SetChars(bytes);
    }
    ProjectFields::TakeDrawnFace(project);
    if (cli.IsSet(size) && !ProjectFields::SizeExports(project, why)) {
        return refused("size");
    }
    project.SetFilename(out);
    return project.Save(feedback) ? ExitCode::Ok : ExitCode::Failed;
}
