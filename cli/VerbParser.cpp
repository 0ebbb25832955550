/*
 * Wraps Qt's command-line parser for one verb. The constructor registers the common options; the
 * verb then adds its own, calls AllowStandardOutput if its -o may be "-", and calls Parse or
 * ParseAtLeast. Both run ParseOptions first, which deals with help, "-" as a file name and the
 * code page, and count the positional arguments afterwards. An exit code coming back means the
 * command ends there; std::nullopt means the values can be read.
 */
#include "cli/VerbParser.h"

#include "cli/CliText.h"
#include "cli/ExitCode.h"
#include "cli/Verbs.h"
#include "platform/Ansi.h"
#include "platform/CodePages.h"

namespace {

// One shared instance, so the constructor's registration and the look-ups in ParseOptions cannot
// differ in the option's name.
const QCommandLineOption& CodePageOption() {
    static const QCommandLineOption option(
        QStringLiteral("codepage"),
        QStringLiteral("The Windows code page of the texts: 1250, 1251, 1252, 1253, 1254 or 1257 "
                       "(default: the one the project's settings name, else 1252)."),
        QStringLiteral("N"));
    return option;
}

const QCommandLineOption& HelpOption() {
    // Not the parser's own: that one also offers --help-all, for toolkit options this tool
    // has none of.
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Displays help on the command's "
                                                          "options."));
    return option;
}

const QCommandLineOption& QuietOption() {
    static const QCommandLineOption option(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Show nothing on success but what was asked for; warnings and errors are "
                       "still shown."));
    return option;
}

// The options that name a file to write; "-" is the standard output only for -o, and only
// where the verb allows it.
const char* const kWrittenFiles[] = {"output", "c", "depfile"};

}  // namespace

VerbParser::VerbParser(const QString& verb, const QString& description) : verb_(verb) {
    const Verb* entry = FindVerb(verb);
    arguments_ = entry != nullptr ? QString::fromLatin1(entry->Arguments) : QString();
    parser_.setApplicationDescription(description);
    // Makes -quiet mean --quiet; by default Qt would read it as the single letters q, u, i, e and
    // t.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(HelpOption());
    parser_.addOption(CodePageOption());
    parser_.addOption(QuietOption());
    // One entry per placeholder: the parser wraps a long entry inside its name column, which
    // broke "<project.gwp> <NAME=VALUE...>" in the middle of a placeholder.
    for (const QString& argument : arguments_.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        parser_.addPositionalArgument(argument, QString(), argument);
    }
}

std::optional<int> VerbParser::Parse(const QStringList& words, int positionals) {
    if (const auto done = ParseOptions(words)) {
        return done;
    }
    if (parser_.positionalArguments().size() != positionals) {
        return UsageError(parser_.positionalArguments().size() < positionals
                              ? QStringLiteral("missing %1").arg(arguments_)
                              : QStringLiteral("too many arguments"));
    }
    return std::nullopt;
}

std::optional<int> VerbParser::ParseAtLeast(const QStringList& words, int minimum) {
    if (const auto done = ParseOptions(words)) {
        return done;
    }
    if (parser_.positionalArguments().size() < minimum) {
        // The message names the whole argument list, not just the absent word: set with one word
        // and a minimum of 2 would give "missing <project.gwp> <NAME=VALUE...>".
        return UsageError(QStringLiteral("missing %1").arg(arguments_));
    }
    return std::nullopt;
}

std::optional<int> VerbParser::ParseOptions(const QStringList& words) {
    // The parser takes the first word as the program's name.
    if (!parser_.parse(QStringList{QStringLiteral("glyphwright-cli")} + words)) {
        // parse() only reports failure, where Qt's process() would print and exit by itself, so
        // the error can take the same route and exit code as other wrong usage.
        return UsageError(parser_.errorText());
    }
    // Help is settled before the option values and the positional count are checked, so --help
    // alone works for a verb that needs a file.
    if (parser_.isSet(HelpOption())) {
        QString help = parser_.helpText();
        // Name the verb in the usage line the parser builds from the program's name alone.
        const qsizetype end = help.indexOf(QLatin1Char('\n'));
        help.replace(0, end,
                     QStringLiteral("Usage: glyphwright-cli %1 [options] %2")
                         .arg(verb_, arguments_)
                         .trimmed());
        CliText::PrintOut(help.trimmed());
        return ExitCode::Ok;
    }
    for (const char* name : kWrittenFiles) {
        const QString option = QLatin1String(name);
        // optionNames holds the names as typed, so -o appears as "o" and needs its own test, while
        // values("output") gathers both spellings. Testing first also avoids asking for an option
        // this verb did not declare, which Qt warns about.
        if (parser_.optionNames().contains(option) ||
            (option == QLatin1String("output") && parser_.optionNames().contains("o"))) {
            const bool toStandardOutput = standardOutput_ && option == QLatin1String("output");
            if (parser_.values(option).contains(QStringLiteral("-")) && !toStandardOutput) {
                return UsageError(
                    QStringLiteral("--%1 -: this command does not write to the standard "
                                   "output; name a file")
                        .arg(option));
            }
        }
    }
    if (parser_.isSet(CodePageOption())) {
        bool number = false;
        const int page = parser_.value(CodePageOption()).toInt(&number);
        // The order matters: UsePage changes the page in use, so it is reached only with a number
        // that IsSupported accepts. A word such as "abc" already stops at the first test.
        if (!number || !CodePages::IsSupported(page) || !Ansi::UsePage(page)) {
            return UsageError(QStringLiteral("--codepage takes 1250, 1251, 1252, 1253, 1254 or "
                                             "1257, not '%1'")
                                  .arg(parser_.value(CodePageOption())));
        }
        // Set only once the page is accepted. Without --codepage it stays empty, which keeps "not
        // given" distinct from a typed 1252.
        givenPage_ = page;
    }
    return std::nullopt;
}

bool VerbParser::Quiet() const {
    return parser_.isSet(QuietOption());
}

int VerbParser::UsageError(const QString& message) const {
    // The two-argument arg() fills both places in one pass, so a "%1" inside message, perhaps from
    // a word the user typed, is printed as it stands.
    CliText::PrintErr(QStringLiteral("glyphwright-cli %1: %2\nTry 'glyphwright-cli %1 --help'.")
                          .arg(verb_, message));
    return ExitCode::Usage;
}
