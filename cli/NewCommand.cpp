/*
 * Builds a new project from command-line options and saves it to the path given as the positional
 * argument. The words are parsed first, then a fresh project is filled by helpers that return an
 * empty optional to go on, or the exit code with which RunNew ends at once. The order counts: the
 * code page comes into use before any text is turned into bytes, the drawn face is taken back once
 * the font options are in, and the size is tested against that final state. A refused option
 * returns before Save is reached.
 */
#include <QCommandLineOption>
#include <QStringList>
#include <optional>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectFields.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "output/CharsetImport.h"
#include "output/CodePageText.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"

namespace {

// The text of a character set as the project holds it: lines broken by CR LF.
std::u32string WithCrLf(const std::u32string& text) {
    std::u32string out;
    // CR LF, a lone CR and a lone LF each become one CR LF; stepping over the LF of a pair keeps
    // it from counting as a second break. So "a\r\nb\nc" becomes "a\r\nb\r\nc".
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
    // Repeats until no break is left at the end: "AB\n\n" ends as "AB", and a text of nothing but
    // breaks ends empty. Breaks at the start or in the middle stay.
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, U"\r\n") == 0) {
        out.resize(out.size() - 2);  // a file's last line break ends no line of the set
    }
    return out;
}

// The options of new, declared once so that parsing and applying them name the same ones.
struct NewOptions {
    const QCommandLineOption face{
        QStringLiteral("face"),
        QStringLiteral("An installed family (default: Arial, or its stand-in)."),
        QStringLiteral("F")};
    const QCommandLineOption fontFile{
        QStringLiteral("font-file"),
        QStringLiteral("A TrueType or OpenType file to draw from instead of an installed family "
                       "(of a collection, its first font); recorded relative to the project."),
        QStringLiteral("F")};
    const QCommandLineOption size{QStringLiteral("size"),
                                  QStringLiteral("The size in points (default: 9.75)."),
                                  QStringLiteral("S")};
    const QCommandLineOption bold{QStringLiteral("bold"), QStringLiteral("Bold.")};
    const QCommandLineOption italic{QStringLiteral("italic"), QStringLiteral("Italic.")};
    const QCommandLineOption underline{QStringLiteral("underline"), QStringLiteral("Underlined.")};
    const QCommandLineOption strikethrough{QStringLiteral("strikethrough"),
                                           QStringLiteral("Struck through.")};
    const QCommandLineOption charset{
        QStringLiteral("charset"),
        QStringLiteral("The character set, UTF-8 (default: the window's)."),
        QStringLiteral("TEXT")};
    const QCommandLineOption charsetFile{
        QStringLiteral("charset-file"),
        QStringLiteral("A text file holding the character set, its lines the set's lines."),
        QStringLiteral("F")};
};

// Options that exclude each other: wrong usage when both are given.
std::optional<int> CheckExclusive(const VerbParser& cli, const NewOptions& o) {
    if (cli.IsSet(o.face) && cli.IsSet(o.fontFile)) {
        return cli.UsageError(QStringLiteral("give --face or --font-file, not both"));
    }
    if (cli.IsSet(o.charset) && cli.IsSet(o.charsetFile)) {
        return cli.UsageError(QStringLiteral("give --charset or --charset-file, not both"));
    }
    return std::nullopt;
}

// A field set from an option by its info name; a value the window would refuse is wrong usage
// naming the option.
std::optional<int> SetFromOption(const VerbParser& cli, Lettrix& project, const char* field,
                                 const QCommandLineOption& option) {
    QString why;
    if (cli.IsSet(option) &&
        !ProjectFields::Set(project, QString::fromLatin1(field), cli.Value(option), why)) {
        // Each option here has a single name, so first() is the one the user typed: --size 0 is
        // answered with "--size: takes a size in points, such as 12 or 9.75".
        return cli.UsageError(QStringLiteral("--%1: %2").arg(option.names().first(), why));
    }
    return std::nullopt;
}

// The face (installed or from a file), the size and the styles.
std::optional<int> ApplyFont(const VerbParser& cli, const NewOptions& o, Lettrix& project) {
    // Setting the font file also sets the face name from the file's family. CheckExclusive has
    // already refused --face beside it, so the next step cannot replace that name.
    if (const auto wrong = SetFromOption(cli, project, "font-file", o.fontFile)) {
        return wrong;
    }
    if (const auto wrong = SetFromOption(cli, project, "TTFName", o.face)) {
        return wrong;
    }
    if (const auto wrong = SetFromOption(cli, project, "Size", o.size)) {
        return wrong;
    }
    // Styles are plain switches: one that is not given is turned off, whatever a fresh project
    // starts with.
    project.SetBold(cli.IsSet(o.bold));
    project.SetItalic(cli.IsSet(o.italic));
    project.SetUnderline(cli.IsSet(o.underline));
    project.SetStrikethrough(cli.IsSet(o.strikethrough));
    return std::nullopt;
}

// The character set from --charset or --charset-file, in the code page in use.
std::optional<int> ApplyCharset(const VerbParser& cli, const NewOptions& o, Lettrix& project,
                                CliFeedback& feedback) {
    if (!cli.IsSet(o.charset) && !cli.IsSet(o.charsetFile)) {
        return std::nullopt;
    }
    std::u32string text;
    if (cli.IsSet(o.charset)) {
        // toUcs4 joins surrogate pairs, so a character beyond U+FFFF reaches the conversion as one
        // code point.
        const QList<uint> ucs4 = cli.Value(o.charset).toUcs4();
        text.assign(ucs4.begin(), ucs4.end());
    } else {
        try {
            // Every character takes a byte of the set at least, so one past its bytes is
            // enough to refuse a longer file below; the rest (of /dev/zero, say) is never read.
            text = ReadTextStart(PathText::ToSystem(cli.Value(o.charsetFile)), Ansi::Page(),
                                 CharsetImport::MaxBytes + 1)
                       .Text;
        } catch (const AppError& error) {
            // A file that cannot be read is a failure of the run, not wrong usage, so it goes
            // through feedback and not through UsageError.
            feedback.Error(Version::AppTitle(), error.Message());
            return ExitCode::Failed;
        }
    }
    std::string bytes;
    CodePageMiss miss;
    // Line breaks are made CR LF before the conversion, so the byte limit tested below counts each
    // of them as two bytes.
    if (!TextToCodePage(WithCrLf(text), Ansi::Page(), bytes, &miss)) {
        return cli.UsageError(CharNames::NotInPage(miss, Ansi::PageNumber()));
    }
    QString why;
    if (!ProjectFields::CharsFit(bytes, why)) {
        return cli.UsageError(QStringLiteral("--%1: %2")
                                  .arg(cli.IsSet(o.charset) ? QStringLiteral("charset")
                                                            : QStringLiteral("charset-file"),
                                       why));
    }
    project.SetChars(bytes);
    return std::nullopt;
}

}  // namespace

int RunNew(const QStringList& words) {
    VerbParser cli(QStringLiteral("new"),
                   QStringLiteral("Makes a project as the window's New does, with the face, size, "
                                  "styles, character set and code page given. A face that is "
                                  "not installed is drawn with the stand-in the font system "
                                  "chooses, and the project takes that face, as in the window."));
    const NewOptions o;
    for (const QCommandLineOption* option :
         {&o.face, &o.fontFile, &o.size, &o.bold, &o.italic, &o.underline, &o.strikethrough,
          &o.charset, &o.charsetFile}) {
        cli.Add(*option);
    }
    // A value means the run is over, with that exit code; the steps below rely on parsed options.
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    if (const auto wrong = CheckExclusive(cli, o)) {
        return *wrong;
    }
    const std::string out = PathText::ToSystem(cli.Positionals().first());

    Lettrix project;
    // Without --codepage the project records 1252 itself and not 0, which LoadProject takes to
    // mean that no page was recorded.
    project.Settings.CodePage = cli.GivenCodePage().value_or(1252);
    // Must come before ApplyFont and ApplyCharset, which convert text through the page in use: a
    // Cyrillic letter has a byte in 1251 but none in 1252.
    Ansi::UsePage(project.Settings.CodePage);
    if (const auto wrong = ApplyFont(cli, o, project)) {
        return *wrong;
    }
    CliFeedback feedback(cli.Quiet());
    if (const auto failed = ApplyCharset(cli, o, project, feedback)) {
        return *failed;
    }
    // Replaces the face, styles and size asked for with those the font system chose, so it has to
    // follow ApplyFont and precede the size test.
    ProjectFields::TakeDrawnFace(project);
    QString why;
    // Only a size the user gave is tested. By now the project has its final face and characters,
    // so the test judges what will be saved.
    if (cli.IsSet(o.size) && !ProjectFields::SizeExports(project, why)) {
        return cli.UsageError(QStringLiteral("--size: %1").arg(why));
    }
    project.SetFilename(out);
    // Save gets the feedback for its messages; its result only picks the exit code.
    return project.Save(feedback) ? ExitCode::Ok : ExitCode::Failed;
}
