#pragma once

class Lettrix;
class Surface;

// The two drawings of the main window: the character strip and the sample text. Both work on
// the Surface port in pixels, so they run the same on the screen and on a test's fake.
namespace Preview {

// How the strip's scroll bar is to be set after a strip was drawn. Steps are pixels.
struct StripScroll {
    int Width = 0;         // width the strip surface was given
    bool Enabled = false;  // the strip is wider than the panel
    int Maximum = 0;       // scrolling by Maximum puts the strip's last column at the right edge
    int SmallStep = 10;
    int LargeStep = 100;
};

// Draws every character of the set in one line on picFont, in the project's face, style and
// colour on its transparent colour. The strip is at least panelWidth wide; its height is left
// as the caller set it.
StripScroll DrawFontPreview(Lettrix& project, Surface& picFont, int panelWidth);

// Draws the sample text character by character with the project's spacing over picSample's
// background picture. Characters missing from the set are drawn as spaces.
void DrawSample(Lettrix& project, Surface& picSample);

}  // namespace Preview
