/*
 * Turns one fit issue into a phrase for the user. Describe chooses the wording by the kind of
 * issue: a character that cannot be drawn is named together with the page in use, while ink that
 * is too wide or too tall is given as a span, with Excess working out how far it passes each edge.
 */
#include "platform/FitText.h"

#include <QStringList>

#include "platform/Ansi.h"
#include "platform/CharNames.h"

namespace FitText {

namespace {

// "2 pixels past the left edge and 5 past the right edge of 320"
QString Excess(const FitIssue& issue, int size, const char* low, const char* high) {
    // Positions count from 0 at the low edge, so an InkFirst of -1 means 1 pixel outside, and 0 or
    // more means none.
    const long long before = -issue.InkFirst;
    // The last position inside is size - 1: with size 320 and InkLast 324 this gives 324 - 319 =
    // 5.
    const long long after = issue.InkLast - (static_cast<long long>(size) - 1);
    const auto pixels = [](long long n) {
        return n == 1 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(n);
    };
    QStringList parts;
    if (before > 0) {
        parts.append(QStringLiteral("%1 past the %2 edge").arg(pixels(before), QLatin1String(low)));
    }
    if (after > 0) {
        // The unit is said once: after a first part the number stands alone, otherwise it brings
        // its own "pixel" or "pixels".
        parts.append(
            QStringLiteral("%1 past the %2 edge of %3")
                .arg(parts.isEmpty() ? pixels(after) : QString::number(after), QLatin1String(high))
                .arg(size));
    }
    return parts.join(QStringLiteral(" and "));
}

}  // namespace

QString Describe(const FitIssue& issue, const FitOptions& options) {
    switch (issue.What) {
        case FitIssue::Missing:
            return QStringLiteral("%1 (byte 0x%2 in %3) is not in the font")
                .arg(CharNames::Describe(issue.Char))
                .arg(QString::number(issue.Byte, 16).toUpper().rightJustified(2, QLatin1Char('0')))
                .arg(Ansi::PageName());
        case FitIssue::OutsidePage:
            return QStringLiteral("%1 is not in %2")
                .arg(CharNames::Describe(issue.Char), Ansi::PageName());
        case FitIssue::TooWide:
            return QStringLiteral("line's ink spans columns %1 to %2, %3")
                .arg(issue.InkFirst)
                .arg(issue.InkLast)
                .arg(Excess(issue, options.Width, "left", "right"));
        case FitIssue::TooTall:
            return QStringLiteral("text's ink spans rows %1 to %2, %3")
                .arg(issue.InkFirst)
                .arg(issue.InkLast)
                .arg(Excess(issue, options.Height, "top", "bottom"));
    }
    return QString();
}

}  // namespace FitText
