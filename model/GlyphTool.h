#pragma once

#include <string>

#include "model/GlyphGeometry.h"

class GlyphEditor;

enum class MouseButton { Left, Right };

// One tool of the glyph editor: what a press, a drag and a release of the mouse do on the
// current character's cell. Tools change pixels only through the editor's stroke, so every
// stroke is one step of the history.
class GlyphTool {
  public:
    virtual ~GlyphTool() = default;
    virtual std::string Name() const = 0;
    // The key that chooses the tool (upper case letter).
    virtual char Key() const = 0;
    virtual void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) = 0;
    virtual void Drag(GlyphEditor& editor, CellPoint p) = 0;
    virtual void Release(GlyphEditor& editor, CellPoint p) = 0;
};
