/*
 * Runs the fit checker over a box's whole text and shows its reports as a count, list rows and
 * coloured lines. Reports arrive through a callback, so the marks are built after Finish.
 */
#include "ui/FitMarks.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <set>

#include "platform/Ansi.h"
#include "platform/FitText.h"

FitMarks::FitMarks(QPlainTextEdit* box, QListWidget* list) : box_(box), list_(list) {}

void FitMarks::Update(const QebFont* font, bool on) {
    list_->clear();
    problems_ = 0;
    if (font == nullptr || !on) {
        box_->setExtraSelections({});
        list_->setVisible(false);
        return;
    }
    const FitOptions options;
    // A set, so a line with several problems is marked once.
    std::set<uint64_t> lines;
    // As UTF-32, a character outside the basic plane is one element, not two.
    const QList<uint> ucs4 = box_->toPlainText().toUcs4();
    const std::u32string text(ucs4.begin(), ucs4.end());
    FitChecker checker(*font, Ansi::Page(), options, [&](const FitIssue& issue) {
        ++problems_;
        lines.insert(issue.Line);
        // Past the row limit, problems are still counted and their lines still marked.
        if (list_->count() < MaxListed) {
            list_->addItem(QStringLiteral("%1:%2: %3")
                               .arg(issue.Line)
                               .arg(issue.Column)
                               .arg(FitText::Describe(issue, options)));
        }
    });
    checker.Feed(text.data(), text.size());
    checker.Finish();

    QList<QTextEdit::ExtraSelection> marks;
    for (const uint64_t line : lines) {
        // Reported lines count from 1, text blocks from 0.
        const QTextBlock block = box_->document()->findBlockByNumber(static_cast<int>(line - 1));
        if (!block.isValid()) {
            continue;
        }
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(255, 200, 200));
        // The cursor selects no text; this property spreads the background across the line.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    box_->setExtraSelections(marks);
    if (problems_ == 0) {
        list_->addItem(QStringLiteral("Every line fits."));
    }
    list_->setVisible(true);
}
