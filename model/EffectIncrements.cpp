#include "model/EffectIncrements.h"

#include <algorithm>

#include "model/Checked.h"
#include "model/Lettrix.h"

namespace {

// Pixels the effects reach beyond the ink on each side.
struct Reach {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    void Grow(int l, int r, int t, int b) {
        left = std::max(left, l);
        right = std::max(right, r);
        top = std::max(top, t);
        bottom = std::max(bottom, b);
    }
};

int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// A cell has floor(i/2) columns before the ink and floor((i+1)/2) after it.
int IncrementFor(int before, int after) {
    return std::max({0, 2 * before, 2 * after - 1});
}

int OutlineOf(const EffectSettings& effects) {
    return effects.Outline.On ? effects.Outline.Width : 0;
}

Reach StripReach(const Lettrix& font, const EffectSettings& effects) {
    const int o = OutlineOf(effects);
    Reach reach;
    reach.Grow(o, o, o, o);
    const ShadowEffect& shadow = effects.Shadow;
    if (shadow.On && !(font.Masked && font.ShadowMask)) {
        // Without a mask the soft edge is cut at half strength, which never leaves the box.
        const int s = font.Masked ? shadow.Softness : 0;
        reach.Grow(o - shadow.X + s, o + shadow.X + s, o - shadow.Y + s, o + shadow.Y + s);
    }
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

Increments ProposedIncrements(const Lettrix& font, const EffectSettings& effects) {
    Increments out = CurrentIncrements(font);
    const Reach strip = StripReach(font, effects);
    out.CharWidthInc = std::max(out.CharWidthInc, IncrementFor(strip.left, strip.right));
    out.CharHeightInc = std::max(out.CharHeightInc, IncrementFor(strip.top, strip.bottom));
    if (font.Masked) {
        const Reach mask = MaskReach(font, effects);
        out.MaskWidthInc =
            std::max(out.MaskWidthInc, IncrementFor(mask.left, mask.right) - out.CharWidthInc);
        out.MaskHeightInc =
            std::max(out.MaskHeightInc, IncrementFor(mask.top, mask.bottom) - out.CharHeightInc);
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

bool IncrementsClip(const Lettrix& font, const EffectSettings& effects) {
    const Increments now = CurrentIncrements(font);
    const Increments needed = ProposedIncrements(font, effects);
    return needed.CharWidthInc != now.CharWidthInc || needed.CharHeightInc != now.CharHeightInc ||
           needed.MaskWidthInc != now.MaskWidthInc || needed.MaskHeightInc != now.MaskHeightInc;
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
    font.ShadowXPos = static_cast<int16_t>(shadow.X);
    font.ShadowYPos = static_cast<int16_t>(shadow.Y);
    font.ShadowColor = shadow.Color;
}
