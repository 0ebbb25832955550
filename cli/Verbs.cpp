/*
 * Holds the table of commands and serves it in two ways: by name, to find the function to run, and
 * in order, to lay out the help. main looks a verb up before it creates the Qt application,
 * because Draws decides which kind to create, so the table and FindVerb must work without one.
 */
#include "cli/Verbs.h"

#include "cli/Commands.h"

const std::vector<Verb>& Verbs() {
    // Built on the first call and not changed afterwards, so the pointers FindVerb gives out stay
    // valid. Rows without a last field get Draws = true.
    static const std::vector<Verb> verbs = {
        {"new", "<out.gwp>", "make a project, as the window's New does", RunNew},
        {"set", "<project.gwp> <NAME=VALUE...>", "change fields of a project by their info names",
         RunSet},
        {"export", "<project.gwp>", "write the QEB font file (and C source) of a project",
         RunExport},
        {"bitmaps", "<project.gwp>", "write the strip and mask bitmaps of a postprocessed project",
         RunBitmaps},
        {"to-c", "<file>", "convert a QEB font file, or any file, into C source", RunToC, false},
        {"info", "<file>", "describe a QEB font file or a project, field by field", RunInfo},
        {"extract", "<file>", "list or save the QEB fonts stored inside another file", RunExtract,
         false},
        {"render", "<font.qeb|project.gwp>",
         "draw text with a QEB font or a project, as the GP32 draws it", RunRender},
        {"runtime", "", "write the C code that draws QEB fonts in GP32 programs", RunRuntime,
         false},
        {"charset", "[file...]", "collect the characters of texts as a character set", RunCharset},
        {"fit", "<font.qeb|project.gwp> <text...>",
         "check that translated strings fit a font and the screen", RunFit},
    };
    return verbs;
}

const Verb* FindVerb(const QString& name) {
    for (const Verb& verb : Verbs()) {
        if (name == QLatin1String(verb.Name)) {
            return &verb;
        }
    }
    return nullptr;
}

QString VerbList() {
    // The column where the help's option descriptions start too.
    constexpr int kColumn = 25;
    QString list;
    for (const Verb& verb : Verbs()) {
        QString term = QStringLiteral("  ") + QLatin1String(verb.Name);
        if (*verb.Arguments != '\0') {
            term += QLatin1Char(' ') + QLatin1String(verb.Arguments);
        }
        // Keeps at least two spaces before the summary. "  bitmaps <project.gwp>" is 23 characters
        // and is padded to 25; the term for set is 35, so its summary goes on the next line behind
        // 25 spaces.
        if (term.size() > kColumn - 2) {
            term += QLatin1Char('\n');
            term += QString(kColumn, QLatin1Char(' '));
        } else {
            term = term.leftJustified(kColumn);
        }
        list += term + QLatin1String(verb.Summary) + QLatin1Char('\n');
    }
    return list;
}
