/*
 * Turns a left press followed by a left release inside the picture into one Clicked signal;
 * dragging off before the release cancels it.
 */
#include "ui/BrowsePicture.h"

#include <QMouseEvent>
#include <QStyle>

BrowsePicture::BrowsePicture(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setFixedSize(16, 16);
    setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16));
    setCursor(Qt::PointingHandCursor);
}

void BrowsePicture::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void BrowsePicture::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Reset before the signal goes out, so a slot that opens a dialog finds the press already
    // finished.
    pressed_ = false;
    event->accept();
    if (click) {
        emit Clicked();
    }
}
