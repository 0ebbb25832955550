/*
 * Checks and compares complete sets of effect values. Both look at effects that are switched off
 * too: an outline that is off still needs a width in range, and two settings that differ only in
 * its width are not equal.
 */
#include "model/Effects.h"

#include <cstdlib>

namespace {

// A colour uses the low three bytes only, so a negative value or a set top byte is refused.
bool IsColor(int32_t color) {
    return color >= 0 && color <= 0xFFFFFF;
}

}  // namespace

bool EffectSettings::Valid() const {
    if (Outline.Width < OutlineEffect::kMinWidth || Outline.Width > OutlineEffect::kMaxWidth ||
        !IsColor(Outline.Color)) {
        return false;
    }
    // An empty gradient stands for the text colour and is valid, so the limits on the number of
    // colours apply only when there are some.
    if (Fill.IsGradient() && (Fill.Gradient.size() < FillEffect::kMinColors ||
                              Fill.Gradient.size() > FillEffect::kMaxColors)) {
        return false;
    }
    for (const int32_t color : Fill.Gradient) {
        if (!IsColor(color)) {
            return false;
        }
    }
    if (std::abs(Shadow.X) > ShadowEffect::kMaxOffset ||
        std::abs(Shadow.Y) > ShadowEffect::kMaxOffset || Shadow.Softness < 0 ||
        Shadow.Softness > ShadowEffect::kMaxSoftness || !IsColor(Shadow.Color)) {
        return false;
    }
    return Glow.Radius >= GlowEffect::kMinRadius && Glow.Radius <= GlowEffect::kMaxRadius &&
           IsColor(Glow.Color);
}

bool operator==(const EffectSettings& a, const EffectSettings& b) {
    return a.Outline.On == b.Outline.On && a.Outline.Width == b.Outline.Width &&
           a.Outline.Color == b.Outline.Color && a.Outline.Round == b.Outline.Round &&
           a.Fill.Gradient == b.Fill.Gradient && a.Shadow.On == b.Shadow.On &&
           a.Shadow.X == b.Shadow.X && a.Shadow.Y == b.Shadow.Y &&
           a.Shadow.Color == b.Shadow.Color && a.Shadow.Softness == b.Shadow.Softness &&
           a.Glow.On == b.Glow.On && a.Glow.Radius == b.Glow.Radius && a.Glow.Color == b.Glow.Color;
}
