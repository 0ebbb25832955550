#pragma once

#include <cstddef>
#include <vector>

#include "output/GpCanvas.h"
#include "qebfont.h"

// A drawing target in one of the two layouts, with guard words around it and, for rows,
// padding at each row's end, so a write outside the target shows.
class TargetBuffer {
  public:
    static constexpr unsigned short kGuard = 0xBEEF;
    static constexpr int kGuardWords = 16;
    static constexpr int kPadding = 3;

    TargetBuffer(const GpCanvas& background, bool columnMajor)
        : width_(background.Width), height_(background.Height), columns_(columnMajor) {
        const size_t area = columnMajor ? static_cast<size_t>(width_) * height_
                                        : static_cast<size_t>(width_ + kPadding) * height_;
        words_.assign(area + 2 * kGuardWords, kGuard);
        target_.width = width_;
        target_.height = height_;
        if (columnMajor) {
            // Columns of height_ words, the bottom row first, as on the GP32's screen.
            target_.pixels = words_.data() + kGuardWords + (height_ - 1);
            target_.x_step = height_;
            target_.y_step = -1;
        } else {
            target_.pixels = words_.data() + kGuardWords;
            target_.x_step = 1;
            target_.y_step = width_ + kPadding;
        }
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = background.At(x, y);
            }
        }
    }

    const qeb_target& Target() const { return target_; }
    unsigned short& At(int x, int y) {
        return target_.pixels[x * target_.x_step + y * target_.y_step];
    }

    // Guards and padding as they were.
    bool OutsideUntouched() const {
        for (size_t i = 0; i < words_.size(); ++i) {
            const size_t at = i - kGuardWords;
            const bool inside = i >= kGuardWords && i < words_.size() - kGuardWords &&
                                (columns_ || static_cast<int>(at % (width_ + kPadding)) < width_);
            if (!inside && words_[i] != kGuard) {
                return false;
            }
        }
        return true;
    }

  private:
    int width_;
    int height_;
    bool columns_;
    std::vector<unsigned short> words_;
    qeb_target target_{};
};
