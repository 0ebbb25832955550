/*
 * Asks Qt for the modal widget, then for the active window, then searches the top-level windows,
 * and returns null when all three steps find nothing.
 */
#include "platform/DialogOwner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // Right after a box closed nothing may be active yet.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}
