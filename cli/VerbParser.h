#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

// The command line of one verb: its options, its help, and wrong usage reported with exit
// code 2 and a pointer to the verb's help.
class VerbParser {
  public:
    VerbParser(const QString& verb, const QString& description, const QString& arguments);

    QCommandLineParser& Parser() { return parser_; }
    void Add(const QCommandLineOption& option) { parser_.addOption(option); }

    // Parses the words after the verb. Gives an exit code when the command should end now
    // (help shown, or wrong usage), nothing when it should run.
    std::optional<int> Parse(const QStringList& words, int positionals);

    // Reports wrong usage found by the command itself; returns the exit code.
    int UsageError(const QString& message) const;

    QString Value(const QCommandLineOption& option) const { return parser_.value(option); }
    bool IsSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QStringList Positionals() const { return parser_.positionalArguments(); }

  private:
    QString verb_;
    QString arguments_;
    QCommandLineParser parser_;
};
