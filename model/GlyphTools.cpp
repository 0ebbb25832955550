/*
 * Turns mouse events into calls on the editor, which holds the pixels, the open stroke and the
 * last point. Freehand tools add pixels as the pointer moves, while shape tools redraw the whole
 * shape each time. Both open a stroke on press and close it on release, and ignore a drag or
 * release when none is open.
 */
#include "model/GlyphTools.h"

#include "model/GlyphEditor.h"

void PencilTool::Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) {
    button_ = button;
    editor.BeginStroke();
    const std::optional<CellPoint> last = editor.LastPoint();
    // With Shift the stroke starts at the editor's last point, so the Drag below joins it to p
    // with a line; otherwise that Drag paints the single pixel p.
    last_ = shift && last ? *last : p;
    Drag(editor, p);
}

void PencilTool::Drag(GlyphEditor& editor, CellPoint p) {
    if (!editor.InStroke()) {
        return;
    }
    // Every pixel between two pointer positions, so a fast stroke leaves no gaps.
    for (CellPoint point : LinePoints(last_, p)) {
        Paint(editor, point);
    }
    last_ = p;
}

void PencilTool::Release(GlyphEditor& editor, CellPoint p) {
    if (!editor.InStroke()) {
        return;
    }
    Drag(editor, p);
    editor.EndStroke(Name());
    editor.SetLastPoint(p);
}

void PencilTool::Paint(GlyphEditor& editor, CellPoint p) {
    editor.Plot(p, button_ == MouseButton::Right);
}

// The button is not looked at, so either one erases.
void EraserTool::Paint(GlyphEditor& editor, CellPoint p) {
    editor.Erase(p);
}

void ShapeTool::Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool) {
    button_ = button;
    from_ = p;
    editor.BeginStroke();
    Draw(editor, p);
}

void ShapeTool::Drag(GlyphEditor& editor, CellPoint p) {
    if (editor.InStroke()) {
        Draw(editor, p);
    }
}

void ShapeTool::Release(GlyphEditor& editor, CellPoint p) {
    if (!editor.InStroke()) {
        return;
    }
    Draw(editor, p);
    editor.EndStroke(Name());
    editor.SetLastPoint(p);
}

void ShapeTool::Draw(GlyphEditor& editor, CellPoint to) {
    // Without this, pixels of the shape drawn for the previous pointer position would stay behind.
    editor.RestoreStroke();
    for (CellPoint p : Shape(from_, to)) {
        editor.Plot(p, button_ == MouseButton::Right);
    }
}

void LineTool::Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool shift) {
    const std::optional<CellPoint> last = editor.LastPoint();
    // With Shift from_ becomes the last point and this call draws just that pixel; the Drag after
    // it extends the line to p.
    ShapeTool::Press(editor, shift && last ? *last : p, button, false);
    Drag(editor, p);
}

std::vector<CellPoint> LineTool::Shape(CellPoint from, CellPoint to) const {
    return LinePoints(from, to);
}

std::vector<CellPoint> RectangleTool::Shape(CellPoint from, CellPoint to) const {
    return RectanglePoints(from, to);
}

void FillTool::Press(GlyphEditor& editor, CellPoint p, MouseButton button, bool) {
    editor.BeginStroke();
    editor.Fill(p, button == MouseButton::Right);
    editor.EndStroke(Name());
}

void PickerTool::Press(GlyphEditor& editor, CellPoint p, MouseButton, bool) {
    editor.Pick(p);
}

void PickerTool::Drag(GlyphEditor& editor, CellPoint p) {
    editor.Pick(p);
}

void SelectionTool::Press(GlyphEditor& editor, CellPoint p, MouseButton, bool) {
    from_ = p;
    moving_ = editor.Selection() && editor.Selection()->Contains(p);
    if (moving_) {
        editor.BeginSelectionDrag();
    } else {
        editor.Select(CellRect::Spanning(p, p));
    }
}

void SelectionTool::Drag(GlyphEditor& editor, CellPoint p) {
    if (moving_) {
        // The offset is the total since the press, as from_ stays put: pressed at (2,2) and now at
        // (5,3) gives (3,1).
        editor.DragSelection(p.X - from_.X, p.Y - from_.Y);
    } else {
        editor.Select(CellRect::Spanning(from_, p));
    }
}

void SelectionTool::Release(GlyphEditor& editor, CellPoint p) {
    Drag(editor, p);
    if (moving_) {
        editor.EndSelectionDrag();
        moving_ = false;
    }
}
