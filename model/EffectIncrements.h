#pragma once

#include <cstdint>
#include <string>

#include "model/Effects.h"
#include "model/StripEffects.h"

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
// Where the effects drawn with the current increments were cut off (cut), each side of a cell
// also grows by as much as they reached past it.
Increments ProposedIncrements(const Lettrix& font, const EffectSettings& effects,
                              const EffectsCut& cut = {});

// The warning for effects cut off at the cell borders, saying by how much and what cells would
// hold them; "" when nothing was cut off.
std::string CutWarning(const Lettrix& font, const EffectsCut& cut);

// Sets the increments of the project, and for a shadow-mask font its neutral shadow position.
void ApplyIncrements(Lettrix& font, const Increments& increments);

// A shadow-mask font's console program draws the shadow, so the shadow effect's offset and
// colour become the font's default shadow position and colour. Other fonts are left alone.
void AdoptShadowDefaults(Lettrix& font);
