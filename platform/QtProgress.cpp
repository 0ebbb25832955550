/*
 * Passes range, value and visibility straight to the QProgressBar, which must outlive this object.
 */
#include "platform/QtProgress.h"

#include <QProgressBar>

void QtProgress::SetMin(int value) {
    bar_->setMinimum(value);
}

void QtProgress::SetMax(int value) {
    bar_->setMaximum(value);
}

void QtProgress::SetValue(int value) {
    bar_->setValue(value);
}

void QtProgress::SetVisible(bool visible) {
    bar_->setVisible(visible);
}
