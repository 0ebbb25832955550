#pragma once

// Drives dialogs as a user does, through their controls found by objectName: typing, leaving
// a box, clicking a swatch. Qt events are sent for real so key filters and focus handlers run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include "UiDriving.h"
#include "ui/Choosers.h"

namespace DialogDriver {

using ::Click;
using ::Find;
using ::Key;

// Shows the dialog as the active window, so focus moves as it does for a user.
inline void ShowActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
}

// Types each character into the focused box.
inline void Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    for (QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        Key(box, key, QString(c));
    }
}

inline void ClearBox(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    Key(box, Qt::Key_Backspace, QString(QChar(8)));
}

// Puts text into the box as typed (all at once, as a paste would), then moves the focus away.
inline void EnterAndLeave(QLineEdit* box, QWidget* next, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    box->insert(text);
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Answers the colour chooser: picks a colour, or cancels; remembers how it was opened.
class FakeColorChooser : public ColorChooser {
  public:
    bool ShowColor() override {
        ++shown;
        openedWith = Color;
        openedFlags = Flags;
        if (cancel) {
            return false;
        }
        Color = pick;
        return true;
    }

    bool cancel = false;
    int32_t pick = 0;
    int shown = 0;
    int32_t openedWith = -1;
    int32_t openedFlags = 0;
};

}  // namespace DialogDriver
