#include "ui/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "model/AppError.h"

SurfaceWidget::SurfaceWidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    // The bitmap covers every pixel it owns; Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FollowSize();
}

void SurfaceWidget::FollowSize() {
    const QRect inner = contentsRect();
    try {
        surface_.SetSize(inner.width(), inner.height());
    } catch (const AppError&) {
        // A size the surface cannot hold keeps the previous bitmap; the next redraw sizes it.
    }
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FollowSize();
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect inner = contentsRect();
    const QRgb back = qRgb(surface_.BackColor() & 0xFF, (surface_.BackColor() >> 8) & 0xFF,
                           (surface_.BackColor() >> 16) & 0xFF);
    painter.fillRect(event->rect() & inner, back);
    if (!surface_.Image().isNull()) {
        painter.drawImage(inner.topLeft(), surface_.Image());
    }
    painter.end();
    QFrame::paintEvent(event);
}
