#include "platform/FitText.h"

#include "platform/Ansi.h"
#include "platform/CharNames.h"

namespace FitText {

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
            return QStringLiteral("line is %1 pixels wide, %2 more than %3")
                .arg(issue.Pixels)
                .arg(issue.Pixels - options.Width)
                .arg(options.Width);
        case FitIssue::TooTall:
            return QStringLiteral("text is %1 pixels high, %2 more than %3")
                .arg(issue.Pixels)
                .arg(issue.Pixels - options.Height)
                .arg(options.Height);
    }
    return QString();
}

}  // namespace FitText
