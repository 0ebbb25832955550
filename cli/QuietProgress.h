#pragma once

#include "model/Progress.h"

// The tool shows no progress: its output is its files and its messages.
class QuietProgress : public Progress {
  public:
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetValue(int) override {}
    void SetVisible(bool) override {}
};
