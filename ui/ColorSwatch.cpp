/*
 * Shows a colour as a label's background and lets a click replace it through a borrowed chooser.
 * Both callers and Choose change the colour through SetColor, which stores, paints and then
 * signals, so a listener already reads the new value.
 */
#include "ui/ColorSwatch.h"

#include <QMouseEvent>

#include "ui/Choosers.h"

ColorSwatch::ColorSwatch(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    SetColor(0);
}

void ColorSwatch::SetColor(int32_t color) {
    // Drops the top byte: 0x010000FF is kept as 0x000000FF, red.
    color_ = color & 0x00FFFFFF;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     QColor(color_ & 0xFF, (color_ >> 8) & 0xFF, (color_ >> 16) & 0xFF));
    setPalette(palette);
    emit ColorChanged(color_);
}

void ColorSwatch::SetChooser(ColorChooser* chooser) {
    chooser_ = chooser;
    if (chooser_ != nullptr) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void ColorSwatch::Choose() {
    if (chooser_ == nullptr) {
        return;
    }
    chooser_->Color = color_;
    chooser_->Flags = ColorChooser::RGBInit | ColorChooser::FullOpen;
    // A cancel leaves the chooser on the colour it started from.
    if (chooser_->ShowColor()) {
        SetColor(chooser_->Color);
    }
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label before the release chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Choose();
    }
}
