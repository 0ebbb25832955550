// The effects are worked out cell by cell on a canvas a margin larger than the cell, so what
// would fall beyond the cell's border is counted rather than painted into the neighbour.
#include "model/StripEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/EffectShapes.h"
#include "model/Lettrix.h"
#include "model/Surface.h"

namespace {

enum class MaskKind { None, Generic, Shadow };

MaskKind KindOf(const Lettrix& font) {
    if (!font.Masked) {
        return MaskKind::None;
    }
    return font.ShadowMask ? MaskKind::Shadow : MaskKind::Generic;
}

struct Cell {
    int start;
    int width;
};

std::vector<Cell> Cells(const Lettrix& font, int widthInc) {
    std::vector<Cell> cells;
    int start = 0;
    for (const Char& record : font.Characters()) {
        const int width = record.Width + widthInc;
        if (width > 0) {
            cells.push_back({start, width});
        }
        start += width;
    }
    return cells;
}

// Room around a cell for everything the effects could reach.
int Margin(const EffectSettings& effects) {
    int margin = 0;
    if (effects.Outline.On) {
        margin += effects.Outline.Width;
    }
    if (effects.Shadow.On) {
        margin += std::max(std::abs(effects.Shadow.X), std::abs(effects.Shadow.Y)) +
                  effects.Shadow.Softness;
    }
    if (effects.Glow.On) {
        margin += effects.Glow.Radius;
    }
    return margin;
}

uint32_t Channel(uint32_t color, int shift) {
    return (color >> shift) & 0xFF;
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double value =
            Channel(a, shift) +
            (static_cast<double>(Channel(b, shift)) - static_cast<double>(Channel(a, shift))) * t;
        out |= static_cast<uint32_t>(std::lround(value)) << shift;
    }
    return out;
}

// Shadow over glow, as one colour and one level 0..255.
struct Blend {
    uint32_t color;
    int level;
};

Blend Over(uint32_t shadowColor, int shadow, uint32_t glowColor, int glow) {
    // Most pixels hold one of the two or neither; the blend below gives the same for them.
    if (glow == 0) {
        return {shadow == 0 ? 0u : shadowColor, shadow};
    }
    if (shadow == 0) {
        return {glowColor, glow};
    }
    const int glowPart = glow * (255 - shadow);  // scaled by 255
    const int level = shadow + (glowPart + 127) / 255;
    if (level == 0) {
        return {0, 0};
    }
    const long long total = static_cast<long long>(shadow) * 255 + glowPart;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const long long value = Channel(shadowColor, shift) * 255LL * shadow +
                                Channel(glowColor, shift) * static_cast<long long>(glowPart);
        out |= static_cast<uint32_t>((value + total / 2) / total) << shift;
    }
    return {out, level};
}

// The shapes of one cell, on a canvas Margin() larger than the cell on every side. They are
// reused cell after cell.
struct CellShapes {
    int margin = 0;
    Plane glyph;       // 255 where the cell holds ink
    Plane existing;    // the mask's level there (masks only)
    Plane silhouette;  // glyph with its outline
    Plane placed;      // the silhouette where the shadow falls
    Plane shadow;
    Plane glow;
    ShapeScratch scratch;
};

// Reads the cell's ink; false when it holds none, so there is nothing to do.
bool ReadCell(const std::vector<uint32_t>& pixels, int width, int height, const Cell& cell,
              uint32_t back, bool maskLevels, bool invert, CellShapes& shapes) {
    const int m = shapes.margin;
    const int end = std::min(cell.width, width - cell.start);
    const int begin = std::max(0, -cell.start);
    bool any = false;
    for (int y = 0; y < height && !any; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width + cell.start;
        for (int x = begin; x < end; ++x) {
            any = any || row[x] != back;
        }
    }
    if (!any) {
        return false;
    }
    shapes.glyph.Reset(cell.width + 2 * m, height + 2 * m);
    if (maskLevels) {
        shapes.existing.Reset(cell.width + 2 * m, height + 2 * m);
    }
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width + cell.start;
        for (int x = begin; x < end; ++x) {
            const uint32_t pixel = row[x];
            if (pixel == back) {
                continue;
            }
            shapes.glyph(x + m, y + m) = 255;
            if (maskLevels) {
                const auto red = static_cast<uint8_t>(pixel & 0xFF);
                shapes.existing(x + m, y + m) = invert ? 255 - red : red;
            }
        }
    }
    return true;
}

void BuildShapes(const EffectSettings& effects, bool shadowShifted, CellShapes& shapes) {
    if (effects.Outline.On) {
        Dilate(shapes.glyph, effects.Outline.Width, effects.Outline.Round, shapes.silhouette,
               shapes.scratch);
    } else {
        shapes.silhouette = shapes.glyph;
    }
    if (effects.Shadow.On) {
        if (shadowShifted) {
            Shift(shapes.silhouette, effects.Shadow.X, effects.Shadow.Y, shapes.placed);
            BoxBlur(shapes.placed, effects.Shadow.Softness, shapes.shadow, shapes.scratch);
        } else {
            BoxBlur(shapes.silhouette, effects.Shadow.Softness, shapes.shadow, shapes.scratch);
        }
    }
    if (effects.Glow.On) {
        Halo(shapes.silhouette, effects.Glow.Radius, shapes.glow, shapes.scratch);
    }
}

// Calls paint(x, y, inside, canvas index) for every canvas pixel that any shape touches, with
// image coordinates; the others have nothing to paint and nothing to lose.
template <typename Paint>
void ForEachPixel(const CellShapes& shapes, bool shadow, bool glow, const Cell& cell, int width,
                  int height, Paint paint) {
    const int m = shapes.margin;
    const int w = shapes.glyph.Width;
    const uint8_t* silhouette = shapes.silhouette.Levels.data();
    const uint8_t* shadowLevels = shadow ? shapes.shadow.Levels.data() : nullptr;
    const uint8_t* glowLevels = glow ? shapes.glow.Levels.data() : nullptr;
    // The canvas columns inside the cell and the image.
    const int firstInside = std::max(m, m - cell.start);
    const int lastInside = std::min(m + cell.width, m + width - cell.start);
    for (int cy = 0; cy < shapes.glyph.Height; ++cy) {
        const int y = cy - m;
        const bool rowInside = y >= 0 && y < height;
        const size_t row = static_cast<size_t>(cy) * w;
        for (int cx = 0; cx < w; ++cx) {
            const size_t at = row + cx;
            // The silhouette holds the glyph.
            if (silhouette[at] == 0 && (shadowLevels == nullptr || shadowLevels[at] == 0) &&
                (glowLevels == nullptr || glowLevels[at] == 0)) {
                continue;
            }
            const bool inside = rowInside && cx >= firstInside && cx < lastInside;
            paint(cell.start + cx - m, y, inside, at);
        }
    }
}

// Counts a pixel at image (x, y) that falls outside its cell, and how far outside.
void LeftOut(EffectsOutcome& outcome, const Cell& cell, int height, int x, int y) {
    ++outcome.Clipped;
    outcome.Left = std::max(outcome.Left, cell.start - x);
    outcome.Right = std::max(outcome.Right, x - (cell.start + cell.width - 1));
    outcome.Top = std::max(outcome.Top, -y);
    outcome.Bottom = std::max(outcome.Bottom, y - (height - 1));
}

// Everything about one pass (a strip or its mask) that is the same for every pixel.
struct PassRules {
    bool mask = false;
    MaskKind kind = MaskKind::None;
    bool invert = false;
    bool outline = false;     // an outline is drawn
    bool shadowOn = false;    // a shadow is asked for, wherever it is painted
    bool shadowHere = false;  // the shadow's levels are painted in this pass
    bool glowHere = false;    // the glow's levels are painted in this pass
    uint32_t shadowColor = 0;
    uint32_t glowColor = 0;
    uint32_t outlineColor = 0;
    std::vector<uint32_t> gradient;  // the fill's colour of every row; empty: glyphs keep theirs
};

PassRules RulesFor(const Lettrix& font, const EffectSettings& effects, bool mask, int height) {
    PassRules rules;
    rules.mask = mask;
    rules.kind = KindOf(font);
    rules.invert = font.InvertMask;
    rules.outline = effects.Outline.On;
    rules.shadowOn = effects.Shadow.On;
    // A shadow-mask font's shadow lives in the mask; only a generic mask holds the glow.
    rules.shadowHere = effects.Shadow.On && (mask || rules.kind != MaskKind::Shadow);
    rules.glowHere = effects.Glow.On && (!mask || rules.kind == MaskKind::Generic);
    rules.shadowColor = static_cast<uint32_t>(effects.Shadow.Color);
    rules.glowColor = static_cast<uint32_t>(effects.Glow.Color);
    rules.outlineColor = static_cast<uint32_t>(effects.Outline.Color);
    if (!mask && effects.Fill.IsGradient()) {
        for (int y = 0; y < height; ++y) {
            rules.gradient.push_back(
                static_cast<uint32_t>(GradientColor(effects.Fill.Gradient, y, height)));
        }
    }
    return rules;
}

// What one canvas pixel of a cell is: glyph, outline ring, and the soft parts' levels there
// (the glow only outside glyph and ring, which cover it).
struct PixelParts {
    bool glyph;
    bool ring;
    int shadow;
    int glow;
};

PixelParts PartsAt(const CellShapes& shapes, const PassRules& rules, size_t at) {
    PixelParts parts{};
    parts.glyph = shapes.glyph.Levels[at] != 0;
    parts.ring = !parts.glyph && shapes.silhouette.Levels[at] != 0;
    parts.shadow = rules.shadowHere ? shapes.shadow.Levels[at] : 0;
    parts.glow = rules.glowHere && !parts.ring && !parts.glyph ? shapes.glow.Levels[at] : 0;
    return parts;
}

// The strip's rule: glyphs take the gradient (or keep their colour), the ring the outline's
// colour; below them a generic-mask font gets the blended colour of shadow and glow (the mask
// gives the levels), a font without one the shadow where it is at least half strength and the
// glow wherever it reaches. Nothing where nothing is painted.
std::optional<uint32_t> StripColor(const PassRules& rules, const PixelParts& p, int y) {
    if (p.glyph) {
        if (rules.gradient.empty()) {
            return std::nullopt;
        }
        return rules.gradient[static_cast<size_t>(y)];
    }
    if (p.ring) {
        return rules.outlineColor;
    }
    if (rules.kind == MaskKind::Generic) {
        const Blend blend = Over(rules.shadowColor, p.shadow, rules.glowColor, p.glow);
        return blend.level > 0 ? std::optional<uint32_t>(blend.color) : std::nullopt;
    }
    if (p.shadow >= 128) {
        return rules.shadowColor;
    }
    if (p.glow > 0) {
        return rules.glowColor;
    }
    return std::nullopt;
}

// The mask's rule, as a level 0..255 before inversion. A shadow mask holds the softened shape
// when there is a shadow, else the glyph's own levels and an opaque ring; a generic mask makes
// glyph (when outlined) and ring opaque and gives shadow and glow their blended level.
int MaskLevel(const PassRules& rules, const PixelParts& p, int existing) {
    if (rules.kind == MaskKind::Shadow) {
        if (rules.shadowOn) {
            return p.shadow;
        }
        return p.glyph ? existing : p.ring ? 255 : 0;
    }
    if (p.glyph) {
        return rules.outline ? 255 : existing;
    }
    if (p.ring) {
        return 255;
    }
    return Over(rules.shadowColor, p.shadow, rules.glowColor, p.glow).level;
}

// only: the one cell to work on, or every cell of the font's layout.
EffectsOutcome ApplyCells(const Lettrix& font, const EffectSettings& effects,
                          std::vector<uint32_t>& pixels, int width, int height, bool mask,
                          const std::optional<Cell>& only = std::nullopt) {
    EffectsOutcome outcome;
    if (!effects.Any() || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * height) {
        return outcome;
    }
    const PassRules rules = RulesFor(font, effects, mask, height);
    if (mask && !rules.outline && !rules.shadowHere && !rules.glowHere) {
        return outcome;  // nothing of the effects lives in this mask
    }
    const uint32_t back =
        mask ? (rules.invert ? 0xFFFFFFu : 0u) : static_cast<uint32_t>(font.TransColor);
    const int widthInc = mask ? font.CharWidthInc + font.MaskWidthInc : font.CharWidthInc;
    CellShapes shapes;
    shapes.margin = Margin(effects);
    const std::vector<Cell> cells = only ? std::vector<Cell>{*only} : Cells(font, widthInc);
    for (const Cell& cell : cells) {
        if (cell.width <= 0) {
            continue;
        }
        if (!ReadCell(pixels, width, height, cell, back, mask, rules.invert, shapes)) {
            continue;
        }
        BuildShapes(effects, !(mask && rules.kind == MaskKind::Shadow), shapes);
        ForEachPixel(
            shapes, rules.shadowHere, rules.glowHere, cell, width, height,
            [&](int x, int y, bool inside, size_t at) {
                const PixelParts parts = PartsAt(shapes, rules, at);
                std::optional<uint32_t> paint;
                if (!mask) {
                    paint = StripColor(rules, parts, y);
                } else if (const int level = MaskLevel(rules, parts, shapes.existing.Levels[at]);
                           level > 0 || inside) {
                    const auto grey = static_cast<uint32_t>(rules.invert ? 255 - level : level);
                    paint = grey | grey << 8 | grey << 16;
                }
                if (!paint) {
                    return;
                }
                if (inside) {
                    pixels[static_cast<size_t>(y) * width + x] = *paint;
                } else {
                    LeftOut(outcome, cell, height, x, y);
                }
            });
    }
    return outcome;
}

EffectsOutcome ApplyToSurface(const Lettrix& font, const EffectSettings& effects, Surface& surface,
                              bool mask) {
    if (!effects.Any()) {
        return {};
    }
    std::vector<uint32_t> before;
    surface.ReadPixels(before);
    std::vector<uint32_t> after = before;
    const EffectsOutcome outcome =
        ApplyCells(font, effects, after, surface.Width(), surface.Height(), mask);
    const auto width = static_cast<size_t>(surface.Width());
    for (int y = 0; y < surface.Height(); ++y) {
        const size_t at = static_cast<size_t>(y) * width;
        if (!std::equal(after.begin() + at, after.begin() + at + width, before.begin() + at)) {
            surface.WriteRow(y, after.data() + at);
        }
    }
    return outcome;
}

}  // namespace

int32_t GradientColor(const std::vector<int32_t>& colors, int y, int height) {
    if (colors.empty()) {
        return 0;
    }
    if (colors.size() == 1 || height <= 1) {
        return colors.front();
    }
    const double t = std::clamp(static_cast<double>(y) / (height - 1), 0.0, 1.0);
    const auto a = static_cast<uint32_t>(colors[0]);
    const auto b = static_cast<uint32_t>(colors[1]);
    if (colors.size() == 2) {
        return static_cast<int32_t>(Mix(a, b, t));
    }
    const auto c = static_cast<uint32_t>(colors[2]);
    return static_cast<int32_t>(t <= 0.5 ? Mix(a, b, t * 2) : Mix(b, c, t * 2 - 1));
}

EffectsOutcome ApplyStripEffects(const Lettrix& font, const EffectSettings& effects,
                                 std::vector<uint32_t>& pixels, int width, int height) {
    return ApplyCells(font, effects, pixels, width, height, false);
}

EffectsOutcome ApplyMaskEffects(const Lettrix& font, const EffectSettings& effects,
                                std::vector<uint32_t>& pixels, int width, int height) {
    return ApplyCells(font, effects, pixels, width, height, true);
}

EffectsOutcome ApplyCellEffects(const Lettrix& font, const EffectSettings& effects,
                                std::vector<uint32_t>& pixels, int width, int height, int start,
                                int cellWidth, bool mask) {
    return ApplyCells(font, effects, pixels, width, height, mask, Cell{start, cellWidth});
}

EffectsOutcome ApplyStripEffects(const Lettrix& font, const EffectSettings& effects,
                                 Surface& strip) {
    return ApplyToSurface(font, effects, strip, false);
}

EffectsOutcome ApplyMaskEffects(const Lettrix& font, const EffectSettings& effects, Surface& mask) {
    return ApplyToSurface(font, effects, mask, true);
}
