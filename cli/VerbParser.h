#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

// The command line of one verb: its options, its help, and wrong usage reported with exit
// code 2 and a pointer to the verb's help. Every verb takes --codepage N, the code page its
// texts are read and shown in (default: 1252), and -q, --quiet.
class VerbParser {
  public:
    // The verb's arguments, as its usage line shows them, come from the verb table.
    VerbParser(const QString& verb, const QString& description);

    QCommandLineParser& Parser() { return parser_; }
    void Add(const QCommandLineOption& option) { parser_.addOption(option); }

    // Parses the words after the verb. Gives an exit code when the command should end now
    // (help shown, or wrong usage), nothing when it should run.
    std::optional<int> Parse(const QStringList& words, int positionals);
    // The same for a verb that takes at least minimum positional arguments.
    std::optional<int> ParseAtLeast(const QStringList& words, int minimum);

    // Reports wrong usage found by the command itself; returns the exit code.
    int UsageError(const QString& message) const;

    // -q or --quiet, which every verb takes: nothing on success but what was asked for.
    bool Quiet() const;
    // For the verbs whose -o may be "-", the standard output; on every other verb, and for
    // every other option that names a file to write, "-" is wrong usage, never a file name.
    void AllowStandardOutput() { standardOutput_ = true; }

    QString Value(const QCommandLineOption& option) const { return parser_.value(option); }
    bool IsSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QStringList Positionals() const { return parser_.positionalArguments(); }
    // The page --codepage gave, which wins over the one a project's settings name.
    std::optional<int> GivenCodePage() const { return givenPage_; }

  private:
    // Parses, shows the help, and makes the --codepage page the one in use.
    std::optional<int> ParseOptions(const QStringList& words);

    QString verb_;
    QString arguments_;
    QCommandLineParser parser_;
    bool standardOutput_ = false;
    std::optional<int> givenPage_;
};
