#pragma once

// Controls found by objectName and driven with the events a user's hands make, for every
// widget test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

// The child of that objectName; fails the test when there is none.
template <typename T>
T* Find(const QObject& parent, const QString& name) {
    T* control = parent.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}
template <typename T>
T* Find(const QObject& parent, const std::string& name) {
    return Find<T>(parent, QString::fromStdString(name));
}
template <typename T>
T* Find(const QObject& parent, const char* name) {
    return Find<T>(parent, QString::fromLatin1(name));
}

// A left click in the middle of a widget, delivered as the press and release a user makes.
inline void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// One key pressed and released on the widget.
inline void Key(QWidget* widget, int key, const QString& text = QString(),
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Runs action while answering the modal dialog it opens with answer; fails the test when no
// dialog opens.
inline void WithDialog(const std::function<void(QWidget&)>& answer,
                       const std::function<void()>& action) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        answered = true;
    });
    action();
    EXPECT_TRUE(answered);
}
