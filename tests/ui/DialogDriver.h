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

#include "ui/Choosers.h"

namespace DialogDriver {

template <typename T>
T* Find(const QWidget& dialog, const QString& name) {
    T* control = dialog.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Shows the dialog as the active window, so focus moves as it does for a user.
inline void ShowActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
}

inline void Key(QWidget* widget, int key, const QString& text = QString(),
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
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

inline void Click(QWidget* widget) {
    const QPointF centre = QPointF(widget->rect().center());
    const QPointF global = QPointF(widget->mapToGlobal(centre.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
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
