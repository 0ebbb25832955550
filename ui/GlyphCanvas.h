#pragma once

#include <QWidget>
#include <optional>

#include "model/GlyphGeometry.h"

class GlyphEditor;
class QPainter;

// How the mask shows in the enlarged cell.
enum class MaskView { Hidden, Over, Alone, Blended };

// The guides drawn over the cell: where the character's advance begins and ends (its indents)
// and the font's top row.
struct CellGuides {
    int LeftIndent = 0;
    int RightIndent = 0;
    int TopRow = 0;
    uint32_t Backdrop = 0xFFFFFF;  // what the console blends the mask over
};

// One character's cell enlarged: strip pixels as the console shows them, the mask as chosen,
// the cell's and the mask cell's borders, the grid and the guides. Mouse presses go to the
// editor's tool (Ctrl+click picks a colour with any tool); Ctrl+wheel asks for another zoom.
class GlyphCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit GlyphCanvas(GlyphEditor& editor, QWidget* parent = nullptr);

    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    void SetGrid(bool shown);
    bool Grid() const { return grid_; }
    void SetMaskView(MaskView view);
    MaskView View() const { return view_; }
    void SetGuides(const CellGuides& guides);
    // A ghost drawn under the cell (another character, or the typeface's own drawing).
    void SetReference(std::optional<QImage> image);
    bool HasReference() const { return reference_.has_value(); }
    // Under effects: the cell's result, shown faintly where the glyph being edited is
    // transparent, so outline, shadow and glow stay in sight.
    void SetEffectsResult(std::optional<QImage> image);
    // Size follows the cell and the zoom.
    void Relayout();

    // The cell position under a point of the widget.
    CellPoint CellAt(QPoint point) const;
    // The widget point at the centre of a cell pixel.
    QPoint PointOf(CellPoint p) const;

    QSize sizeHint() const override;

  signals:
    // The cell's pixels changed (during a stroke too).
    void Changed();
    // The colours or level changed (the picker).
    void PaintChanged();
    void ZoomRequested(int steps);
    // A press with the middle button or while Space is held: the view pans by this much.
    void PanBy(QPoint delta);
    // An indent guide was dragged to new indents.
    void GuidesMoved(int left, int right);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    static constexpr int kMargin = 12;
    GlyphEditor& editor_;
    int zoom_ = 16;
    bool grid_ = true;
    MaskView view_ = MaskView::Hidden;
    CellGuides guides_;
    std::optional<QImage> reference_;
    std::optional<QImage> effects_;
    // The drawing steps of paintEvent, in their order, for the current character's cell.
    QRect Square(int x, int y) const;  // a cell pixel's square on the widget
    QColor PixelColor(int x, int y) const;
    void PaintPixels(QPainter& painter) const;
    void PaintReference(QPainter& painter) const;
    void PaintGrid(QPainter& painter) const;
    QRect PaintCellBorders(QPainter& painter) const;  // returns the strip cell's border
    void PaintGuides(QPainter& painter, const QRect& stripCell) const;
    void PaintSelection(QPainter& painter) const;
    enum class Guide { None, Pen, Advance };
    Guide GuideAt(QPoint point) const;
    Guide dragging_ = Guide::None;
    bool painting_ = false;
    bool panning_ = false;
    bool space_ = false;
    QPoint panFrom_;
};
