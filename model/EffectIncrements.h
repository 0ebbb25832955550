#pragma once

#include <cstdint>

#include "model/Effects.h"

class Lettrix;

// Cell and mask increments of a project, and the neutral shadow position that goes with them.
struct Increments {
    int CharWidthInc = 0;
    int CharHeightInc = 0;
    int MaskWidthInc = 0;
    int MaskHeightInc = 0;
    int ShadowOX = 0;
    int ShadowOY = 0;
};

bool operator==(const Increments& a, const Increments& b);

// The project's increments.
Increments CurrentIncrements(const Lettrix& font);

// The increments that keep every effect inside its cell: the current ones, raised where the
// effects need more (never lowered, so room left for retouching by hand stays). An outline of
// w pixels needs character increments of at least 2w; a shadow or a glow painted in the strip
// needs room for its offset, softness or radius on each side; the mask increments make the
// mask cells hold what goes into the mask. For a shadow-mask font the neutral position is the
// one that puts each mask cell's shape just underneath its character with these increments.
Increments ProposedIncrements(const Lettrix& font, const EffectSettings& effects);

// True when the current increments are too small for the effects, so some would be cut off.
bool IncrementsClip(const Lettrix& font, const EffectSettings& effects);

// Sets the increments of the project, and for a shadow-mask font its neutral shadow position.
void ApplyIncrements(Lettrix& font, const Increments& increments);

// A shadow-mask font's console program draws the shadow, so the shadow effect's offset and
// colour become the font's default shadow position and colour. Other fonts are left alone.
void AdoptShadowDefaults(Lettrix& font);
