#pragma once

class Lettrix;
class Surface;

// True when the typeface is drawn with smoothed colours: some pixel of the full strip, drawn
// on picTemp without normalising, is neither the transparent colour nor the text colour. The
// export presets "Antialiased" from it for masked postprocessed fonts. A project the export
// refuses is refused first, with the export's message (AppError). The measuring surface must be
// in place.
bool DetectAntialiasing(Lettrix& font, Surface& picTemp);
