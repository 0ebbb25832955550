/*
 * Works out how much larger the character and mask cells must be for outline, shadow and glow to
 * fit, and words the warning when they do not. The effects become a Reach, the pixels needed on
 * each side; IncrementFor turns two opposite sides into one increment, and Grown does so for
 * pixels found cut off. ProposedIncrements takes the largest of these and the current value. The
 * font itself changes only in ApplyIncrements and AdoptShadowDefaults.
 */
#include "model/EffectIncrements.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/Checked.h"
#include "model/Lettrix.h"

namespace {

// Pixels the effects reach beyond the ink on each side.
struct Reach {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // Keeps the larger value for each side, so effects share their room instead of adding it up. A
    // negative argument changes nothing, as each side starts at 0.
    void Grow(int l, int r, int t, int b) {
        left = std::max(left, l);
        right = std::max(right, r);
        top = std::max(top, t);
        bottom = std::max(bottom, b);
    }
};

// Rounds down, where plain division rounds towards zero: -3 gives -2, not -1. The two halves of a
// negative increment therefore still add up to the whole.
int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// A cell has floor(i/2) columns before the ink and floor((i+1)/2) after it.
int IncrementFor(int before, int after) {
    // The odd column goes after the ink, so one less than twice after is enough there. For 2
    // before and 3 after this is max(0, 4, 5) = 5, which splits into 2 and 3.
    return std::max({0, 2 * before, 2 * after - 1});
}

// The increment of a cell whose sides grow by before and after pixels; as it was when neither
// grows.
int Grown(int increment, int before, int after) {
    if (before <= 0 && after <= 0) {
        return increment;
    }
    // Each side is extended from the room it has now. An increment of 3 splits into 1 and 2; one
    // more pixel before wants 2 and 2, and max(3, 4, 3) gives 4.
    const int wantBefore = FloorHalf(increment) + std::max(before, 0);
    const int wantAfter = FloorHalf(increment + 1) + std::max(after, 0);
    return std::max({increment, 2 * wantBefore, 2 * wantAfter - 1});
}

int OutlineOf(const EffectSettings& effects) {
    return effects.Outline.On ? effects.Outline.Width : 0;
}

Reach StripReach(const Lettrix& font, const EffectSettings& effects) {
    const int o = OutlineOf(effects);
    Reach reach;
    reach.Grow(o, o, o, o);
    const ShadowEffect& shadow = effects.Shadow;
    // The offset adds room on the side the shadow moves to and takes it from the other: an outline
    // of 1 with X = 3 and no softness reaches 4 to the right and -2 to the left, where the
    // outline's own 1 stands.
    if (shadow.On && !(font.Masked && font.ShadowMask)) {
        // Without a mask the soft edge is cut at half strength, which never leaves the box.
        const int s = font.Masked ? shadow.Softness : 0;
        reach.Grow(o - shadow.X + s, o + shadow.X + s, o - shadow.Y + s, o + shadow.Y + s);
    }
    // The glow is counted from the outer edge of the outline: a width of 2 and a radius of 3 need
    // 5 pixels on each side.
    if (effects.Glow.On) {
        const int g = o + effects.Glow.Radius;
        reach.Grow(g, g, g, g);
    }
    return reach;
}

Reach MaskReach(const Lettrix& font, const EffectSettings& effects) {
    if (font.ShadowMask) {
        // The console program moves the shadow; the mask holds its shape where it was drawn.
        const int r = OutlineOf(effects) + (effects.Shadow.On ? effects.Shadow.Softness : 0);
        Reach reach;
        reach.Grow(r, r, r, r);
        return reach;
    }
    return StripReach(font, effects);
}

}  // namespace

bool operator==(const Increments& a, const Increments& b) {
    return a.CharWidthInc == b.CharWidthInc && a.CharHeightInc == b.CharHeightInc &&
           a.MaskWidthInc == b.MaskWidthInc && a.MaskHeightInc == b.MaskHeightInc &&
           a.ShadowOX == b.ShadowOX && a.ShadowOY == b.ShadowOY;
}

Increments CurrentIncrements(const Lettrix& font) {
    return {font.CharWidthInc,  font.CharHeightInc, font.MaskWidthInc,
            font.MaskHeightInc, font.ShadowOX,      font.ShadowOY};
}

Increments ProposedIncrements(const Lettrix& font, const EffectSettings& effects,
                              const EffectsCut& cut) {
    Increments out = CurrentIncrements(font);
    const Reach strip = StripReach(font, effects);
    // The character increments have to be settled first, because the mask increments below are
    // counted on top of them.
    out.CharWidthInc = std::max({out.CharWidthInc, IncrementFor(strip.left, strip.right),
                                 Grown(font.CharWidthInc, cut.Strip.Left, cut.Strip.Right)});
    out.CharHeightInc = std::max({out.CharHeightInc, IncrementFor(strip.top, strip.bottom),
                                  Grown(font.CharHeightInc, cut.Strip.Top, cut.Strip.Bottom)});
    if (font.Masked) {
        const Reach mask = MaskReach(font, effects);
        const int maskWidth = font.CharWidthInc + font.MaskWidthInc;
        const int maskHeight = font.CharHeightInc + font.MaskHeightInc;
        // The character's part is subtracted, as a mask cell is as wide as both increments make
        // it. In a shadow-mask font with all increments 0, an outline of 2 and a shadow softness
        // of 1 need 4 for the character and 6 for the mask, which leaves 2.
        out.MaskWidthInc =
            std::max({out.MaskWidthInc, IncrementFor(mask.left, mask.right) - out.CharWidthInc,
                      Grown(maskWidth, cut.Mask.Left, cut.Mask.Right) - out.CharWidthInc});
        out.MaskHeightInc =
            std::max({out.MaskHeightInc, IncrementFor(mask.top, mask.bottom) - out.CharHeightInc,
                      Grown(maskHeight, cut.Mask.Top, cut.Mask.Bottom) - out.CharHeightInc});
        // Increments of 4 and 2 give 2 - 3 = -1, which makes up for the extra column in front of
        // the mask's ink. Other fonts keep the position copied from the project.
        if (font.ShadowMask) {
            // The mask's ink lies floor((i + m) / 2) into its cell, the character's floor(i / 2).
            out.ShadowOX =
                FloorHalf(out.CharWidthInc) - FloorHalf(out.CharWidthInc + out.MaskWidthInc);
            out.ShadowOY =
                FloorHalf(out.CharHeightInc) - FloorHalf(out.CharHeightInc + out.MaskHeightInc);
        }
    }
    return out;
}

std::string CutWarning(const Lettrix& font, const EffectsCut& cut) {
    if (!cut.Any()) {
        return std::string();
    }
    // "16 pixels of the strip fall outside their cells, by up to 1 left, 2 below"
    const auto outside = [](const char* what, const EffectsOutcome& outcome) {
        std::string text = std::to_string(outcome.Clipped) +
                           (outcome.Clipped == 1 ? " pixel of the " : " pixels of the ") + what +
                           (outcome.Clipped == 1 ? " falls" : " fall") + " outside their cells";
        const std::pair<int, const char*> sides[] = {{outcome.Left, " left"},
                                                     {outcome.Right, " right"},
                                                     {outcome.Top, " above"},
                                                     {outcome.Bottom, " below"}};
        const char* joint = ", by up to ";
        for (const auto& [pixels, side] : sides) {
            if (pixels > 0) {
                text += joint + std::to_string(pixels) + side;
                joint = ", ";
            }
        }
        return text;
    };
    std::string text = "The effects are cut off at the cell borders: ";
    if (cut.Strip.Clipped > 0) {
        text += outside("strip", cut.Strip);
    }
    if (cut.Mask.Clipped > 0) {
        text += (cut.Strip.Clipped > 0 ? "; " : "") + outside("mask", cut.Mask);
    }
    const Increments now = CurrentIncrements(font);
    const Increments proposed = ProposedIncrements(font, font.Effects, cut);
    // How much wider and taller the cells of the strip and of the mask must become.
    const auto grow = [](const char* cells, int wider, int taller) {
        std::string text;
        const auto pixels = [](int n) {
            return std::to_string(n) + (n == 1 ? " pixel" : " pixels");
        };
        if (wider > 0) {
            text = pixels(wider) + " wider";
        }
        if (taller > 0) {
            text += (text.empty() ? "" : " and ") + pixels(taller) + " taller";
        }
        return text.empty() ? text : std::string(cells) + " " + text;
    };
    std::string need = grow("cells", proposed.CharWidthInc - now.CharWidthInc,
                            proposed.CharHeightInc - now.CharHeightInc);
    // Mask cells grow by the character and the mask increment together, so the character's part is
    // counted here again.
    if (font.Masked) {
        const std::string mask = grow(
            "mask cells",
            proposed.CharWidthInc + proposed.MaskWidthInc - now.CharWidthInc - now.MaskWidthInc,
            proposed.CharHeightInc + proposed.MaskHeightInc - now.CharHeightInc -
                now.MaskHeightInc);
        need += (need.empty() || mask.empty() ? "" : ", and ") + mask;
    }
    if (!need.empty()) {
        text += "; they need " + need;
    }
    return text;
}

void ApplyIncrements(Lettrix& font, const Increments& increments) {
    const char* const source = "Effects";
    font.CharWidthInc = Checked::ToInt16(increments.CharWidthInc, source);
    font.CharHeightInc = Checked::ToInt16(increments.CharHeightInc, source);
    font.MaskWidthInc = Checked::ToInt16(increments.MaskWidthInc, source);
    font.MaskHeightInc = Checked::ToInt16(increments.MaskHeightInc, source);
    if (font.Masked && font.ShadowMask) {
        font.ShadowOX = Checked::ToInt16(increments.ShadowOX, source);
        font.ShadowOY = Checked::ToInt16(increments.ShadowOY, source);
    }
}

void AdoptShadowDefaults(Lettrix& font) {
    const ShadowEffect& shadow = font.Effects.Shadow;
    if (!font.Masked || !font.ShadowMask || !shadow.On) {
        return;
    }
    // A valid offset lies within -16 to 16, so the plain cast keeps its value.
    font.ShadowXPos = static_cast<int16_t>(shadow.X);
    font.ShadowYPos = static_cast<int16_t>(shadow.Y);
    font.ShadowColor = shadow.Color;
}
