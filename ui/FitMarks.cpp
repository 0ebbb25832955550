#include "ui/FitMarks.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <set>

#include "platform/Ansi.h"

namespace {

QString CharName(char32_t c) {
    QString name =
        QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    if (QChar::isPrint(c) && QChar::category(c) != QChar::Other_Format) {
        name += QStringLiteral(" \"") + QString::fromUcs4(&c, 1) + QLatin1Char('"');
    }
    return name;
}

}  // namespace

FitMarks::FitMarks(QPlainTextEdit* box, QListWidget* list) : box_(box), list_(list) {}

QString FitMarks::Message(const FitIssue& issue, const FitOptions& options) {
    switch (issue.What) {
        case FitIssue::Missing:
            return QStringLiteral("%1 (byte 0x%2) is not in the font")
                .arg(CharName(issue.Char))
                .arg(QString::number(issue.Byte, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        case FitIssue::OutsidePage:
            return QStringLiteral("%1 is not in %2").arg(CharName(issue.Char), Ansi::PageName());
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

void FitMarks::Update(const QebFont* font, bool on) {
    list_->clear();
    problems_ = 0;
    if (font == nullptr || !on) {
        box_->setExtraSelections({});
        list_->setVisible(false);
        return;
    }
    const FitOptions options;
    std::set<uint64_t> lines;
    const QList<uint> ucs4 = box_->toPlainText().toUcs4();
    const std::u32string text(ucs4.begin(), ucs4.end());
    FitChecker checker(*font, Ansi::Page(), options, [&](const FitIssue& issue) {
        ++problems_;
        lines.insert(issue.Line);
        if (list_->count() < MaxListed) {
            list_->addItem(QStringLiteral("%1:%2: %3")
                               .arg(issue.Line)
                               .arg(issue.Column)
                               .arg(Message(issue, options)));
        }
    });
    checker.Feed(text.data(), text.size());
    checker.Finish();

    QList<QTextEdit::ExtraSelection> marks;
    for (const uint64_t line : lines) {
        const QTextBlock block = box_->document()->findBlockByNumber(static_cast<int>(line - 1));
        if (!block.isValid()) {
            continue;
        }
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(255, 200, 200));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    box_->setExtraSelections(marks);
    if (problems_ == 0) {
        list_->addItem(QStringLiteral("Every line fits."));
    }
    list_->setVisible(true);
}
