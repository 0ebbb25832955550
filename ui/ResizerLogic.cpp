/*
 * Moves the boundary between two panels along one axis, chosen by vertical_. Panel sizing and
 * dragging both end in MoveSplit, which limits the delta to the minimums, asks QueryResize, then
 * moves first panel, bar and second panel and raises Resized. Resize instead fits the bar to
 * panels that were laid out elsewhere. An Init call must come first; without controls the moves do
 * nothing and the minimum setters throw.
 */
#include "ui/ResizerLogic.h"

#include "model/AppError.h"
#include "ui/Twips.h"

namespace {

// A step that fails (a control rejecting a value, a failing handler) must not stop the steps
// after it, so the panels never stay half moved.
template <typename Step>
void Try(Step step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

ResizerLogic::~ResizerLogic() {
    // Release can raise Stoped, and an exception leaving a destructor would end the program.
    Try([this] { Release(); });
}

void ResizerLogic::InitHorizontal(SplitControl* topPanel, SplitBar* resizer,
                                  SplitControl* bottomPanel) {
    Init(false, topPanel, resizer, bottomPanel);
}

void ResizerLogic::InitVertical(SplitControl* leftPanel, SplitBar* resizer,
                                SplitControl* rightPanel) {
    Init(true, leftPanel, resizer, rightPanel);
}

void ResizerLogic::Init(bool vertical, SplitControl* first, SplitBar* bar, SplitControl* second) {
    // Ends a drag on the old controls while their pointers and orientation are still in place.
    Release();
    vertical_ = vertical;
    first_ = first;
    bar_ = bar;
    second_ = second;
    if (bar_ != nullptr) {
        bar_->SetBackColor(SplitBar::Color::ButtonFace);
    }
    // Runs with the second minimum left from before, 135 at first. The setters below then bring
    // both minimums to 15 twips, one pixel, or to the least the panels accept; they throw if a
    // panel is null.
    Resize();
    SetFirstPanelMinSize(15);
    SetSecondPanelMinSize(15);
}

void ResizerLogic::Release() {
    if (dragging_) {
        EndDrag();
    }
    first_ = nullptr;
    bar_ = nullptr;
    second_ = nullptr;
}

int32_t ResizerLogic::SizeOf(const SplitControl& control) const {
    return vertical_ ? control.Width() : control.Height();
}

int32_t ResizerLogic::PosOf(const SplitControl& control) const {
    return vertical_ ? control.Left() : control.Top();
}

void ResizerLogic::SetSize(SplitControl& control, int32_t size) const {
    if (vertical_) {
        control.Move(control.Left(), control.Top(), size, control.Height());
    } else {
        control.Move(control.Left(), control.Top(), control.Width(), size);
    }
}

void ResizerLogic::Resize() {
    if (bar_ == nullptr || first_ == nullptr || second_ == nullptr) {
        return;
    }
    if (vertical_) {
        // The bar fills the gap: a first panel at 0 with width 1500 and a second at 1560 give a
        // bar at 1500, 60 wide.
        const int32_t end = first_->Left() + first_->Width();
        bar_->Move(end, first_->Top(), second_->Left() - end, first_->Height());
    } else {
        const int32_t end = first_->Top() + first_->Height();
        bar_->Move(first_->Left(), end, first_->Width(), second_->Top() - end);
    }
    if (SizeOf(*second_) < secondMin_) {
        ResizeSecondPanel(secondMin_);
    }
}

void ResizerLogic::ResizeFirstPanel(int32_t size) {
    if (first_ == nullptr) {
        return;
    }
    MoveSplit(size - SizeOf(*first_));
}

void ResizerLogic::ResizeSecondPanel(int32_t size) {
    if (second_ == nullptr) {
        return;
    }
    // The second panel grows by shrinking the first: from 100 to 135 is a delta of -35.
    MoveSplit(SizeOf(*second_) - size);
}

void ResizerLogic::SetFirstPanelMinSize(int32_t size) {
    if (first_ == nullptr) {
        throw AppError::InvalidArgument("Resizer.FirstPanelMinSize");
    }
    firstMin_ = size;
    // A panel with a minimum of its own cannot go below it: the splitter's minimum follows.
    const int32_t remembered = SizeOf(*first_);
    // A trial shrink shows what the panel accepts: asked for 15, one that stops at 300 makes
    // firstMin_ 300. SetSize leaves the bar and the other panel alone, and the old size is put
    // back before any real move.
    SetSize(*first_, size);
    const int32_t smallest = SizeOf(*first_);
    if (smallest > size) {
        firstMin_ = smallest;
    }
    SetSize(*first_, remembered);
    if (SizeOf(*first_) < firstMin_) {
        ResizeFirstPanel(firstMin_);
    }
}

void ResizerLogic::SetSecondPanelMinSize(int32_t size) {
    if (second_ == nullptr) {
        throw AppError::InvalidArgument("Resizer.SecondPanelMinSize");
    }
    secondMin_ = size;
    const int32_t remembered = SizeOf(*second_);
    SetSize(*second_, size);
    const int32_t smallest = SizeOf(*second_);
    if (smallest > size) {
        secondMin_ = smallest;
    }
    SetSize(*second_, remembered);
    if (SizeOf(*second_) < secondMin_) {
        ResizeSecondPanel(secondMin_);
    }
}

int32_t ResizerLogic::Position() const {
    return first_ != nullptr ? SizeOf(*first_) : 0;
}

void ResizerLogic::MoveSplit(int32_t delta) {
    // Handlers and controls called below may ask for another move; busy_ turns such nested calls
    // into no-ops.
    if (busy_ || first_ == nullptr || second_ == nullptr) {
        return;
    }
    busy_ = true;
    // Sizes are computed wide so that extreme deltas cannot wrap around.
    int64_t wanted = delta;
    int64_t firstSize = 0;
    int64_t secondSize = 0;
    Try([&] { firstSize = SizeOf(*first_); });
    Try([&] { secondSize = SizeOf(*second_); });
    if (firstSize + wanted < firstMin_) {
        wanted = firstMin_ - firstSize;
    }
    // The second panel's minimum wins when both cannot be met.
    if (secondSize - wanted < secondMin_) {
        // With both sizes 200, both minimums 300 and a delta of 0, the first check gives 100 and
        // this one -100, which asks for panels of 100 and 300.
        wanted = secondSize - secondMin_;
    }
    if (wanted == 0) {
        busy_ = false;
        return;
    }
    // Keeps the limited delta if QueryResize throws, since the assignment after it is then
    // skipped.
    int64_t d = wanted;
    Try([&] {
        int32_t proposed = static_cast<int32_t>(firstSize + wanted);
        if (QueryResize) {
            QueryResize(proposed);
        }
        d = int64_t(proposed) - firstSize;
    });
    const int32_t change = static_cast<int32_t>(d);
    Try([&] { SetSize(*first_, SizeOf(*first_) + change); });
    Try([&] {
        if (bar_ == nullptr) {
            return;
        }
        if (vertical_) {
            bar_->Move(bar_->Left() + change, bar_->Top(), bar_->Width(), bar_->Height());
        } else {
            bar_->Move(bar_->Left(), bar_->Top() + change, bar_->Width(), bar_->Height());
        }
    });
    Try([&] {
        if (vertical_) {
            second_->Move(second_->Left() + change, second_->Top(), second_->Width() - change,
                          second_->Height());
        } else {
            second_->Move(second_->Left(), second_->Top() + change, second_->Width(),
                          second_->Height() - change);
        }
    });
    Try([&] {
        if (Resized) {
            // Reports the size read back, as the panel may have refused part of the change. busy_
            // is still set, so a handler cannot move the split from here.
            Resized(SizeOf(*first_));
        }
    });
    busy_ = false;
}

void ResizerLogic::MouseDown(int32_t x, int32_t y) {
    // A press during a drag ends that drag first, so its Stoped comes before the next Started. A
    // cancelled start raises no Stoped.
    if (dragging_) {
        EndDrag();
    }
    bool cancel = false;
    if (Started) {
        Started(cancel);
    }
    if (cancel) {
        return;
    }
    dragging_ = true;
    lastX_ = x;
    lastY_ = y;
    if (bar_ != nullptr) {
        bar_->SetBackColor(SplitBar::Color::ButtonShadow);
    }
}

void ResizerLogic::MouseMove(int32_t x, int32_t y) {
    if (!dragging_) {
        return;
    }
    // Relative movement: at a minimum the bar stops, and moves again at once on the way back.
    if (vertical_) {
        // Going from 400 to 403 pixels gives a delta of 45 twips.
        MoveSplit(static_cast<int32_t>((int64_t(x) - lastX_) * Twips::PerPixel));
        lastX_ = x;
    } else {
        MoveSplit(static_cast<int32_t>((int64_t(y) - lastY_) * Twips::PerPixel));
        lastY_ = y;
    }
}

void ResizerLogic::MouseUp() {
    if (dragging_) {
        EndDrag();
    }
}

void ResizerLogic::EndDrag() {
    // Cleared before the handler runs, so a Release called from it does not end the drag twice.
    // Such a call also nulls bar_, which is why bar_ is tested only afterwards.
    dragging_ = false;
    if (Stoped) {
        Stoped();
    }
    if (bar_ != nullptr) {
        bar_->SetBackColor(SplitBar::Color::ButtonFace);
    }
}
