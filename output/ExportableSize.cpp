/*
 * Decides whether a project can be exported at a size and finds the largest size that can. Problem
 * tries one size on a copy of the project, Largest searches whole pixel sizes by calling Problem,
 * and Refusal puts Largest's answer into the error that RefuseTooLarge throws. BeyondFile comes
 * before any measuring, so a huge size is turned away cheaply.
 */
#include "output/ExportableSize.h"

#include <charconv>
#include <cmath>

#include "model/Lettrix.h"
#include "output/QebWriter.h"

namespace ExportableSize {

namespace {

// The font file stores the size in whole points in one byte.
constexpr int kMaxWholePoints = 255;

// Pixels and points as on a 96-dpi screen, as the surfaces take them.
float PixelsToPoints(int pixels) {
    return static_cast<float>(pixels) * 72.0f / 96.0f;
}
int PointsToPixels(float points) {
    return static_cast<int>(std::lround(static_cast<double>(points) * 96.0 / 72.0));
}

}  // namespace

bool BeyondFile(float size) {
    // A size of 255.5 still passes (floor of 255.75 is 255), while 255.75 gives 256 and is beyond.
    // The negated comparison makes NaN count as beyond too.
    return !(std::floor(static_cast<double>(size) + 0.25) <= kMaxWholePoints);
}

std::string Problem(const Lettrix& project, float size) {
    if (!std::isfinite(size) || size <= 0.0f) {
        return "it is not a size a font can have";
    }
    if (BeyondFile(size)) {
        return "the font file holds sizes up to " + std::to_string(kMaxWholePoints) + " points";
    }
    // SetSize works on a copy, so the caller's project keeps its size however many sizes are
    // tried.
    Lettrix font(project);
    font.SetSize(size);
    try {
        CheckQebFields(font);
    } catch (const AppError& error) {
        return error.Message();
    }
    return std::string();
}

float Largest(const Lettrix& project, float size) {
    // The cap of 255 points is 340 pixels, which converts back to exactly 255 points.
    const float capped = BeyondFile(size) ? PixelsToPoints(PointsToPixels(kMaxWholePoints)) : size;
    // Minus infinity is not beyond the file, so it gets here and must be replaced before lround.
    int high = PointsToPixels(std::isfinite(capped) ? capped : 1.0f);
    if (high < 1) {
        return 0.0f;
    }
    if (Problem(project, PixelsToPoints(high)).empty()) {
        return PixelsToPoints(high);
    }
    if (!Problem(project, PixelsToPoints(1)).empty()) {
        return 0.0f;
    }
    // What grows with the size only grows: the last size that exports lies between the two.
    int low = 1;
    // Throughout the loop low exports and high does not. Each step halves the gap, so even the
    // full range of 340 pixels takes at most nine tries.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (Problem(project, PixelsToPoints(middle)).empty()) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return PixelsToPoints(low);
}

void RefuseTooLarge(Lettrix& project) {
    if (BeyondFile(project.Size())) {
        throw Refusal(project, Problem(project, project.Size()));
    }
    try {
        CheckQebFields(project);
    } catch (const AppError& error) {
        if (error.Number != ErrorNumber::Overflow) {
            throw;
        }
        const float largest = Largest(project, project.Size());
        // Without a smaller size that exports, the size is not what stops the project, and the
        // original error goes on unchanged.
        if (largest > 0.0f && largest < project.Size()) {
            throw Refusal(project, error.Description);
        }
        throw;
    }
}

AppError Refusal(const Lettrix& project, const std::string& reason) {
    const float size = project.Size();
    std::string text = "A font of size " + Text(size) + " cannot be exported (" + reason + ")";
    const float largest = Largest(project, size);
    if (largest > 0.0f && largest < size) {
        text += ". The largest size this typeface and character set can be exported at is " +
                Text(largest);
    }
    return AppError(ErrorNumber::Overflow, "WriteQebFont", text);
}

std::string Text(float size) {
    char buffer[32];
    // to_chars ignores the locale and writes no terminating zero, so the string is cut at
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, size);
    return std::string(buffer, result.ptr);
}

}  // namespace ExportableSize
