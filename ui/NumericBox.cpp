/*
 * Guards a line edit in two stages: the event filter drops unwanted characters as they are typed,
 * and Rewrite puts the text in order when the focus leaves. Pasted text passes the first stage
 * unchecked, so Rewrite parses the whole text again through ToWhole. Parsing goes from text to
 * double, then to a rounded value, then through the range check to int.
 */
#include "ui/NumericBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "platform/Ansi.h"
#include "ui/Global.h"

namespace {

// A half goes to the even neighbour: 2.5 has floor 2, which is even, and gives 2; 3.5 gives 4. For
// -2.5 the floor is -3, which is odd, so the result is -2.
double RoundHalfEven(double x) {
    const double floor = std::floor(x);
    const double rest = x - floor;
    if (rest > 0.5) {
        return floor + 1;
    }
    if (rest < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
}

// Reads sign, digits and fraction from text at pos; false when no digit was found.
bool ReadNumber(const QString& text, int& pos, double& value) {
    QString number;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        number += text[pos++];
    }
    bool digits = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        number += text[pos++];
        digits = true;
    }
    if (pos < text.size() && text[pos] == '.') {
        number += text[pos++];
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            number += text[pos++];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, while "-" and
    // "." are not.
    if (!digits) {
        return false;
    }
    bool ok = false;
    value = number.toDouble(&ok);
    return ok;
}

bool InRange(double rounded, int minimum, int maximum, int* value) {
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined. On failure *value is left untouched.
    if (!std::isfinite(rounded) || rounded < minimum || rounded > maximum) {
        return false;
    }
    *value = static_cast<int>(rounded);
    return true;
}

}  // namespace

NumericBox::NumericBox(QLineEdit* box, bool allowMinus, int minimum, int maximum,
                       std::function<int()> stored)
    : QObject(box),
      box_(box),
      allowMinus_(allowMinus),
      minimum_(minimum),
      maximum_(maximum),
      stored_(std::move(stored)) {
    box_->installEventFilter(this);
}

void NumericBox::Rewrite() {
    int value = 0;
    if (!ToWhole(box_->text(), minimum_, maximum_, &value)) {
        // The stored value is written as it is, without a check against the range.
        value = stored_();
    }
    box_->setText(QString::number(value));
}

bool NumericBox::ToWhole(const QString& text, int minimum, int maximum, int* value) {
    const QString trimmed = text.trimmed();
    int pos = 0;
    double number = 0;
    // The number must use up the whole trimmed text: " 12.5 " passes and rounds to 12, while "12a"
    // stops at position 2 of 3 and fails.
    if (!ReadNumber(trimmed, pos, number) || pos != trimmed.size()) {
        return false;
    }
    return InRange(RoundHalfEven(number), minimum, maximum, value);
}

bool NumericBox::LeadingWhole(const QString& text, int minimum, int maximum, int* value) {
    // Characters beyond the code page end the number as any other non-digit does.
    return InRange(Global::RoundToLong(Global::Val(Ansi::ToAnsi(text))), minimum, maximum, value);
}

bool NumericBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys that produce no text, such as the arrows, are left to the box.
        if (!typed.isEmpty()) {
            const QChar c = typed[0];
            // Editing keys such as Delete arrive as control characters and pass.
            const bool accepted = c.unicode() < 32 || !c.isPrint() || (c >= '0' && c <= '9') ||
                                  (allowMinus_ && c == '-');
            if (!accepted) {
                return true;
            }
        }
    } else if (watched == box_ && event->type() == QEvent::FocusOut) {
        // A context menu or another window taking the focus does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            Rewrite();
        }
    }
    return QObject::eventFilter(watched, event);
}
