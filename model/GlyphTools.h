#pragma once

#include <optional>

#include "model/GlyphTool.h"

// Pencil: paints every pixel it passes (always paints, never toggles); Shift+press draws a
// line from the last point. The right button paints the second colour.
class PencilTool : public GlyphTool {
  public:
    std::string Name() const override { return "Pencil"; }
    char Key() const override { return 'B'; }
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;
    void Drag(GlyphEditor& editor, CellPoint p) override;
    void Release(GlyphEditor& editor, CellPoint p) override;

  protected:
    virtual void Paint(GlyphEditor& editor, CellPoint p);
    MouseButton button_ = MouseButton::Left;
    CellPoint last_;
};

// Eraser: the transparent colour and mask level 0, whichever button.
class EraserTool : public PencilTool {
  public:
    std::string Name() const override { return "Eraser"; }
    char Key() const override { return 'E'; }

  protected:
    void Paint(GlyphEditor& editor, CellPoint p) override;
};

// Line and rectangle: drawn from the press to the pointer, shown while dragging.
class ShapeTool : public GlyphTool {
  public:
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;
    void Drag(GlyphEditor& editor, CellPoint p) override;
    void Release(GlyphEditor& editor, CellPoint p) override;

  protected:
    virtual std::vector<CellPoint> Shape(CellPoint from, CellPoint to) const = 0;
    void Draw(GlyphEditor& editor, CellPoint to);
    MouseButton button_ = MouseButton::Left;
    CellPoint from_;
};

class LineTool : public ShapeTool {
  public:
    std::string Name() const override { return "Line"; }
    char Key() const override { return 'L'; }
    // Shift+press starts the line at the last point painted.
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;

  protected:
    std::vector<CellPoint> Shape(CellPoint from, CellPoint to) const override;
};

class RectangleTool : public ShapeTool {
  public:
    std::string Name() const override { return "Rectangle"; }
    char Key() const override { return 'U'; }

  protected:
    std::vector<CellPoint> Shape(CellPoint from, CellPoint to) const override;
};

// Flood fill of the 4-connected area of one colour (or, painting the mask alone, one level).
class FillTool : public GlyphTool {
  public:
    std::string Name() const override { return "Fill"; }
    char Key() const override { return 'G'; }
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;
    void Drag(GlyphEditor&, CellPoint) override {}
    void Release(GlyphEditor&, CellPoint) override {}
};

// Colour picker: the pixel's colour (and its mask level) become the ones painted with.
class PickerTool : public GlyphTool {
  public:
    std::string Name() const override { return "Colour picker"; }
    char Key() const override { return 'I'; }
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;
    void Drag(GlyphEditor& editor, CellPoint p) override;
    void Release(GlyphEditor&, CellPoint) override {}
};

// Rectangle selection: a drag outside the selection marks a new one, a drag inside moves it.
class SelectionTool : public GlyphTool {
  public:
    std::string Name() const override { return "Selection"; }
    char Key() const override { return 'M'; }
    void Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) override;
    void Drag(GlyphEditor& editor, CellPoint p) override;
    void Release(GlyphEditor& editor, CellPoint p) override;

  private:
    bool moving_ = false;
    CellPoint from_;
};
