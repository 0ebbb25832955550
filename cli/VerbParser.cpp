#include "cli/VerbParser.h"

#include "cli/CliText.h"
#include "cli/ExitCode.h"

VerbParser::VerbParser(const QString& verb, const QString& description, const QString& arguments)
    : verb_(verb), arguments_(arguments) {
    parser_.setApplicationDescription(description);
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addHelpOption();
    parser_.addPositionalArgument(arguments, QString(), arguments);
}

std::optional<int> VerbParser::Parse(const QStringList& words, int positionals) {
    // The parser takes the first word as the program's name.
    if (!parser_.parse(QStringList{QStringLiteral("glyphwright-cli")} + words)) {
        return UsageError(parser_.errorText());
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        QString help = parser_.helpText();
        // Name the verb in the usage line the parser builds from the program's name alone.
        const qsizetype end = help.indexOf(QLatin1Char('\n'));
        help.replace(
            0, end,
            QStringLiteral("Usage: glyphwright-cli %1 [options] %2").arg(verb_, arguments_));
        CliText::PrintOut(help.trimmed());
        return ExitCode::Ok;
    }
    if (parser_.positionalArguments().size() != positionals) {
        return UsageError(parser_.positionalArguments().size() < positionals
                              ? QStringLiteral("missing %1").arg(arguments_)
                              : QStringLiteral("too many arguments"));
    }
    return std::nullopt;
}

int VerbParser::UsageError(const QString& message) const {
    CliText::PrintErr(QStringLiteral("glyphwright-cli %1: %2\nTry 'glyphwright-cli %1 --help'.")
                          .arg(verb_, message));
    return ExitCode::Usage;
}
