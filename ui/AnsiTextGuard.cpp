/*
 * Checks the box's text after each user edit and puts the last accepted text back when the edit is
 * not allowed. Program writes only update that accepted text, which both slots share; the box's
 * modified flag tells the two apart.
 */
#include "ui/AnsiTextGuard.h"

#include <QLineEdit>

#include "platform/Ansi.h"

AnsiTextGuard::AnsiTextGuard(QLineEdit* box, std::function<void(QChar)> refused)
    : QObject(box), box_(box), refused_(std::move(refused)), accepted_(box->text()) {
    connect(box_, &QLineEdit::textChanged, this, &AnsiTextGuard::OnChanged);
    connect(box_, &QLineEdit::textEdited, this, &AnsiTextGuard::OnEdited);
}

QString AnsiTextGuard::RefusedMessage(QChar c) {
    return QStringLiteral(
               "The character \"%1\" cannot be used here: the font's names hold only "
               "characters of the %2 code page.")
        .arg(c, Ansi::PageName());
}

void AnsiTextGuard::OnChanged(const QString& text) {
    // The program's own writes (setText clears the modified flag) are taken as they are.
    if (!box_->isModified()) {
        accepted_ = text;
    }
}

void AnsiTextGuard::OnEdited(const QString& text) {
    QChar bad;
    bool representable = true;
    for (QChar c : text) {
        if (!Ansi::IsRepresentable(c)) {
            bad = c;
            representable = false;
            break;
        }
    }
    // Text over the limit still passes if it did not grow, so a nine-character derived name can be
    // shortened step by step under a limit of eight.
    const bool tooLong = limit_ > 0 && text.size() > limit_ && text.size() > accepted_.size();
    if (representable && !tooLong) {
        accepted_ = text;
        return;
    }
    const int cursor = box_->cursorPosition() - static_cast<int>(text.size() - accepted_.size());
    const QString previous = accepted_;
    box_->setText(previous);
    // setText cleared the flag. Left clear, a textChanged still to come for this edit would make
    // OnChanged accept the refused text.
    box_->setModified(true);
    box_->setCursorPosition(std::max(0, std::min(cursor, static_cast<int>(previous.size()))));
    if (!representable && refused_) {
        refused_(bad);
    }
}
