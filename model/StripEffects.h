#pragma once

#include <cstdint>
#include <vector>

#include "model/Effects.h"

class Lettrix;
class Surface;

// What applying the effects left out: pixels an effect would have painted beyond the border of
// their own cell (cells are worked on one by one, so nothing spills into a neighbour), and how
// far past each border the farthest of them lies, in pixels.
struct EffectsOutcome {
    long long Clipped = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// What the effects left out of a strip and its mask, as drawn.
struct EffectsCut {
    EffectsOutcome Strip;
    EffectsOutcome Mask;
    bool Any() const { return Strip.Clipped > 0 || Mask.Clipped > 0; }
};

// The effects on a strip just drawn by QebGenerateBitmap (any Count and From), in place:
// glyph pixels take the fill, the outline goes around them, then the shadow and the glow below.
// For a shadow-mask font the shadow lives in the mask instead; for a generic-mask font the soft
// parts of shadow and glow get their levels in the mask and their colours here; for a font
// without a mask, which cannot hold levels, the shadow is painted where it is at least half
// strength and the glow over its whole radius. pixels is the strip row after row, 0x00BBGGRR.
EffectsOutcome ApplyStripEffects(const Lettrix& font, const EffectSettings& effects,
                                 std::vector<uint32_t>& pixels, int width, int height);

// The effects on a mask just drawn by QebGenerateMask, in place: a generic mask makes glyph and
// outline opaque and gives shadow and glow their levels; a shadow mask becomes the outlined
// shape, softened by the shadow's softness, where the console program draws the shadow.
EffectsOutcome ApplyMaskEffects(const Lettrix& font, const EffectSettings& effects,
                                std::vector<uint32_t>& pixels, int width, int height);

// The effects on one cell only (its first column and width in pixels), in place: what the
// functions above give that cell, since no cell's effects reach into another. mask: the cell
// is a mask cell. Lets the glyph editor recompute the one cell a stroke changed.
EffectsOutcome ApplyCellEffects(const Lettrix& font, const EffectSettings& effects,
                                std::vector<uint32_t>& pixels, int width, int height, int start,
                                int cellWidth, bool mask);

// The same on the surface the strip or mask was drawn on; only changed pixels are written.
EffectsOutcome ApplyStripEffects(const Lettrix& font, const EffectSettings& effects,
                                 Surface& strip);
EffectsOutcome ApplyMaskEffects(const Lettrix& font, const EffectSettings& effects, Surface& mask);

// The colour of the gradient on row y of a cell of the given height.
int32_t GradientColor(const std::vector<int32_t>& colors, int y, int height);
