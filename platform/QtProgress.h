#pragma once

#include "model/Progress.h"

class QProgressBar;

// Drives a progress bar the caller owns (usually a dialog's, by Qt parent ownership). The bar
// repaints itself as the value moves, so progress shows during synchronous work.
class QtProgress : public Progress {
  public:
    explicit QtProgress(QProgressBar* bar) : bar_(bar) {}

    void SetMin(int value) override;
    void SetMax(int value) override;
    void SetValue(int value) override;
    void SetVisible(bool visible) override;

  private:
    QProgressBar* bar_;
};
