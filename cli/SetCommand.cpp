/*
 * Edits a project from NAME=VALUE words and saves it. The words are split first, then the project
 * is loaded and changed in memory in three passes: code page, face and drawing settings, names.
 * Between the second and third pass the drawn face is taken over and the size is checked. Saving
 * is the last step, so a refused value returns before the project is saved.
 */
#include <QStringList>
#include <algorithm>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProjectFields.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbParser.h"
#include "model/Lettrix.h"
#include "output/ExportableSize.h"
#include "platform/PathText.h"

namespace {

// Kept as typed and unchecked; ProjectFields::Set judges the name and the value together.
struct Assignment {
    QString Name;
    QString Value;
};

}  // namespace

int RunSet(const QStringList& words) {
    VerbParser cli(QStringLiteral("set"),
                   QString::fromUtf8(
                       "Changes fields of a project by the names 'info' prints, with values in "
                       "the form it prints them: colours as 0xBBGGRR or #RRGGBB, yes or no, "
                       "texts with \\xNN for a byte (\\x0D\\x0A between the lines of Chars). "
                       "The keys of the project's settings file are set the same way "
                       "(font-file=F relative to the current folder, or empty for an installed "
                       "face; outline=, fill=, shadow=, glow= as that file holds them, or none). "
                       "The derived names follow as in the window unless they are set too. A "
                       "figure worked out from the others, an unknown name or a value the "
                       "window would refuse is wrong usage, and nothing is written.\nFields: ") +
                       ProjectFields::Names().join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (const auto done = cli.ParseAtLeast(words, 2)) {
        return *done;
    }
    QStringList positionals = cli.Positionals();
    const std::string path = PathText::ToSystem(positionals.takeFirst());
    std::vector<Assignment> assignments;
    for (const QString& word : positionals) {
        // Only the first = separates, so "A=b=c" gives the name A and the value "b=c". "=x" has
        // its = at 0 and is refused for lack of a name, while "A=" passes with an empty value.
        const qsizetype at = word.indexOf(QLatin1Char('='));
        if (at <= 0) {
            return cli.UsageError(
                QStringLiteral("'%1' is not NAME=VALUE").arg(CliText::Shown(word)));
        }
        assignments.push_back({word.left(at), word.mid(at + 1)});
    }

    CliFeedback feedback(cli.Quiet());
    Lettrix project;
    ProjectLoadOptions load;
    load.CodePage = cli.GivenCodePage();
    load.Drawn = false;
    if (!LoadProject(project, path, feedback, load)) {
        return ExitCode::Failed;
    }
    // Remembered before the passes, because taking the drawn face can change the project's size
    // and the notes below must quote the one that was loaded.
    const float loadedSize = project.Size();
    // The page first, since the texts are the page's; then the face, size and styles, whose
    // drawing the names follow; the names last.
    const auto pass = [&](int which) -> std::optional<int> {
        for (const Assignment& a : assignments) {
            // A name that is neither codepage nor known to IsName falls into pass 1, so an unknown
            // one is refused there by Set. Within a pass the command line order holds, so the
            // later of two assignments to one field is applied last.
            const int kind = a.Name == QLatin1String("codepage") ? 0
                             : ProjectFields::IsName(a.Name)     ? 2
                                                                 : 1;
            QString why;
            if (kind == which && !ProjectFields::Set(project, a.Name, a.Value, why)) {
                return cli.UsageError(QStringLiteral("%1: %2").arg(CliText::Shown(a.Name), why));
            }
        }
        return std::nullopt;
    };
    for (int which = 0; which < 3; ++which) {
        if (const auto done = pass(which)) {
            return *done;
        }
        // Done before pass 2, so the names are set against the final face and size.
        if (which == 1) {
            ProjectFields::TakeDrawnFace(project);
            QString why;
            const bool sizeGiven =
                std::any_of(assignments.begin(), assignments.end(),
                            [](const Assignment& a) { return a.Name == QLatin1String("Size"); });
            // A size the user typed is refused when it cannot be exported; one that merely came
            // with the project is adjusted below, with a note.
            if (sizeGiven && !ProjectFields::SizeExports(project, why)) {
                return cli.UsageError(QStringLiteral("Size: %1").arg(CliText::Shown(why)));
            }
            // Written as a negated comparison so that a size that is not a number is caught along
            // with zero and negative ones.
            if (!sizeGiven && !(loadedSize > 0.0f)) {
                // Drawn at the smallest size, which the project now holds, as in the window.
                feedback.Note(
                    QStringLiteral("Size %1 is not a size a font can have; %2 now "
                                   "holds %3, the smallest size that can be drawn")
                        .arg(QString::fromStdString(ExportableSize::Text(loadedSize)),
                             CliText::ShownPath(path),
                             QString::fromStdString(ExportableSize::Text(project.Size()))));
            } else if (!sizeGiven) {
                // Too large to draw and export: taken down to the largest size that does, as
                // in the window, rather than saved as whatever the surface drew.
                const float largest = ProjectFields::LargestSizeBelow(project);
                // Without a positive result the size is left alone and no note is given.
                if (largest > 0.0f) {
                    project.SetSize(largest);
                    feedback.Note(
                        QStringLiteral("Size %1 cannot be drawn and exported; %2 now holds %3, "
                                       "the largest size this typeface and character set can "
                                       "be drawn and exported at")
                            .arg(QString::fromStdString(ExportableSize::Text(loadedSize)),
                                 CliText::ShownPath(path),
                                 QString::fromStdString(ExportableSize::Text(largest))));
                }
            }
        }
    }
    // A name set follows into the names derived from it (the variable name from the display
    // name, the GP32 file name from both), as the properties dialog does while one is typed.
    project.UpdateDerivedNames();
    return project.Save(feedback) ? ExitCode::Ok : ExitCode::Failed;
}
