/*
 * Filters the events of the whole application: a window minimised while a modal one is open queues
 * a single Restore, which brings back the minimised windows and then raises the modal one.
 */
#include "ui/ModalMinimizeGuard.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

ModalMinimizeGuard::ModalMinimizeGuard() {
    qApp->installEventFilter(this);
}

ModalMinimizeGuard::~ModalMinimizeGuard() {
    qApp->removeEventFilter(this);
}

bool ModalMinimizeGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        const auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isMinimized() &&
            QApplication::activeModalWidget() != nullptr && !pending_) {
            // The window manager finishes its own change first; undo it afterwards, once for
            // all the windows it took along.
            pending_ = true;
            QMetaObject::invokeMethod(this, &ModalMinimizeGuard::Restore, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalMinimizeGuard::Restore() {
    // Cleared first, so a window minimised from here on can queue another pass.
    pending_ = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isMinimized()) {
            // Only the minimised bit is removed, so a maximised window comes back maximised.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
    }
    // The modal window may have closed while the call was queued; then nothing is raised.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
