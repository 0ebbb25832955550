#pragma once

#include <cstdint>

#include "model/Progress.h"

// Shows a progress bar from 0 to a number of steps for one long operation and hides it again
// on every way out. The bar counts in int, so a huge count moves it in coarser steps. A bar that
// fails to follow never stops the work, nor hides the failure that ended it.
class ProgressScope {
  public:
    // Without a bar (nullptr) the scope does nothing.
    ProgressScope(Progress* progress, int64_t steps);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // One step more.
    void Step() { Reached(done_ + 1); }
    // The steps done so far.
    void Reached(int64_t done);

  private:
    Progress* progress_;
    int64_t scale_ = 1;
    int64_t done_ = 0;
};
