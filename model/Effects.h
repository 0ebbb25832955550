#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The built-in looks a console font usually wants, applied to the bitmaps for retouching when
// they are generated. Colours are 0x00BBGGRR. Every effect is off in a new project.
struct OutlineEffect {
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 4;
    bool On = false;
    int Width = 1;
    int32_t Color = 0x000000;
    bool Round = false;  // round corners (a disc around the ink) instead of square ones
};

struct FillEffect {
    static constexpr size_t kMinColors = 2;
    static constexpr size_t kMaxColors = 3;
    // Empty: the text colour as rendered. Otherwise a vertical gradient over the cell height,
    // first colour on the top row, last on the bottom row, a third one in the middle.
    std::vector<int32_t> Gradient;
    bool IsGradient() const { return !Gradient.empty(); }
};

struct ShadowEffect {
    static constexpr int kMaxOffset = 16;
    static constexpr int kMaxSoftness = 3;
    bool On = false;
    int X = 1;
    int Y = 1;
    int32_t Color = 0x000000;
    int Softness = 0;  // pixels of blur at the shadow's edge
};

struct GlowEffect {
    static constexpr int kMinRadius = 1;
    static constexpr int kMaxRadius = 6;
    bool On = false;
    int Radius = 2;
    int32_t Color = 0x00FFFF;
};

struct EffectSettings {
    OutlineEffect Outline;
    FillEffect Fill;
    ShadowEffect Shadow;
    GlowEffect Glow;

    bool Any() const { return Outline.On || Fill.IsGradient() || Shadow.On || Glow.On; }
    // Every value inside its range: what the settings file and the command line accept.
    bool Valid() const;
};

bool operator==(const EffectSettings& a, const EffectSettings& b);
inline bool operator!=(const EffectSettings& a, const EffectSettings& b) {
    return !(a == b);
}
