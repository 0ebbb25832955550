#pragma once

#include "model/Progress.h"

// Keeps what the core last set on its progress bar, and how often it was shown.
class FakeProgress : public Progress {
  public:
    void SetMin(int v) override { min = v; }
    void SetMax(int v) override { max = v; }
    void SetValue(int v) override { value = v; }
    void SetVisible(bool v) override {
        visible = v;
        shown += v ? 1 : 0;
    }
    int min = -1, max = -1, value = -1, shown = 0;
    bool visible = false;
};
