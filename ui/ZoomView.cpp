/*
 * Shows an image enlarged by a whole factor, with optional vertical lines at given image columns;
 * the widget's fixed size follows image and zoom.
 */
#include "ui/ZoomView.h"

#include <QPainter>
#include <algorithm>

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ZoomView::SetImage(const QImage& image) {
    image_ = image;
    Fit();
}

void ZoomView::SetZoom(int zoom) {
    // Out-of-range factors are held at the ends: 0 becomes 1 and 40 becomes 16.
    zoom_ = std::clamp(zoom, 1, 16);
    Fit();
}

void ZoomView::SetBorders(std::vector<int> columns, bool shown) {
    borders_ = std::move(columns);
    bordersShown_ = shown;
    update();
}

QSize ZoomView::sizeHint() const {
    return image_.size() * zoom_;
}

void ZoomView::Fit() {
    setFixedSize(image_.isNull() ? QSize(0, 0) : image_.size() * zoom_);
    // A new image of the same size causes no resize, so the repaint is requested explicitly.
    update();
}

void ZoomView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    // Without SmoothPixmapTransform every pixel becomes a sharp zoom x zoom square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), image_.size() * zoom_), image_);
    if (bordersShown_) {
        painter.setPen(QPen(QColor(255, 0, 255, 160), 1));
        const int bottom = image_.height() * zoom_;
        for (const int column : borders_) {
            // The line marks the left edge of the enlarged column: column 5 at zoom 4 is drawn at
            // x = 20.
            const int x = column * zoom_;
            painter.drawLine(x, 0, x, bottom);
        }
    }
}
