#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One verb of glyphwright-cli: its name, the arguments its usage line shows, the line the
// program's help gives it, the function that runs it (words after the verb -> exit code), and
// whether it draws (fonts and pictures need the GUI application; the others start faster
// without it).
struct Verb {
    const char* Name;
    const char* Arguments;
    const char* Summary;
    int (*Run)(const QStringList& words);
    bool Draws = true;
};

// Every verb, in the order the help lists them. The dispatch, the help's "Commands:" list and
// each verb's usage line come from here, and through the help texts the manual page and the
// bash completion too.
const std::vector<Verb>& Verbs();

// The verb of that name, or null.
const Verb* FindVerb(const QString& name);

// The "Commands:" lines of the program's help: name and arguments, then the summary in the
// column of the options (on a line of its own below a longer name).
QString VerbList();
