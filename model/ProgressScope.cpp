#include "model/ProgressScope.h"

#include <algorithm>
#include <climits>

ProgressScope::ProgressScope(Progress* progress, int64_t steps) : progress_(progress) {
    steps = std::max<int64_t>(steps, 0);
    scale_ = steps / INT_MAX + 1;
    if (progress_ == nullptr) {
        return;
    }
    try {
        progress_->SetMin(0);
        progress_->SetMax(static_cast<int>(steps / scale_));
        progress_->SetValue(0);
        progress_->SetVisible(true);
    } catch (...) {
        // The work goes on without a bar to show it.
    }
}

ProgressScope::~ProgressScope() {
    if (progress_ != nullptr) {
        try {
            progress_->SetVisible(false);
        } catch (...) {
            // Hiding a bar must not hide the failure that ended the work.
        }
    }
}

void ProgressScope::Reached(int64_t done) {
    done_ = done;
    if (progress_ == nullptr) {
        return;
    }
    try {
        progress_->SetValue(static_cast<int>(done / scale_));
    } catch (...) {
        // A progress bar that cannot follow is no reason to stop the work.
    }
}
