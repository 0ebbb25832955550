/*
 * Shows one glyph cell magnified and turns mouse and key input into editing, panning, zoom
 * requests and guide moves. The pixels live in the editor, which the widget holds by reference, so
 * the editor must outlive it; the canvas keeps view state and the current gesture. PointOf and
 * Square lead from cell to widget coordinates and CellAt leads back, and they must share one left
 * edge and margin. A press selects a gesture, be it a guide drag, a pan or a paint stroke, which
 * the move and release handlers then follow until it ends.
 */
#include "ui/GlyphCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"

namespace {

QColor Shown(uint32_t color) {
    const uint32_t c = GlyphColors::Snap(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int FloorDiv(int a, int b) {
    // Plain division rounds towards zero and would fold the points just before the origin into
    // cell 0. Here -5 over 8 gives -(12 / 8) = -1, and -9 over 8 gives -2. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

GlyphCanvas::GlyphCanvas(GlyphEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("picCell"));
    // Without focus the space key used for panning would not reach the key handlers.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    Relayout();
}

void GlyphCanvas::SetZoom(int zoom) {
    zoom_ = zoom;
    Relayout();
}

void GlyphCanvas::SetGrid(bool shown) {
    grid_ = shown;
    update();
}

void GlyphCanvas::SetMaskView(MaskView view) {
    view_ = view;
    update();
}

void GlyphCanvas::SetGuides(const CellGuides& guides) {
    guides_ = guides;
    update();
}

void GlyphCanvas::SetReference(std::optional<QImage> image) {
    reference_ = std::move(image);
    update();
}

void GlyphCanvas::SetEffectsResult(std::optional<QImage> image) {
    effects_ = std::move(image);
    update();
}

void GlyphCanvas::Relayout() {
    resize(sizeHint());
    // Setting the hint as the minimum too keeps a layout from squeezing the canvas, which would
    // cut off pixels.
    setMinimumSize(sizeHint());
    update();
}

// The span covers the glyph's pixels or the indents, whichever reach further, plus one spare
// column a side. With Left -2, LeftIndent 3, Right 10, Width 8 and RightIndent 1 it runs from -4
// to 11: 15 columns, or 120 pixels at zoom 8, plus the margins.
QSize GlyphCanvas::sizeHint() const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    if (cells.Count() == 0) {
        return {2 * kMargin, 2 * kMargin};
    }
    // Room for the indent guides either side.
    const int left = std::min(cells.Left(k), -guides_.LeftIndent) - 1;
    const int right = std::max(cells.Right(k), cells.Width(k) + guides_.RightIndent) + 1;
    return {(right - left) * zoom_ + 2 * kMargin,
            (cells.Bottom() - cells.Top()) * zoom_ + 2 * kMargin};
}

// left must match the first column sizeHint uses, or clicks land on the wrong pixel. At zoom 8
// with left -4, a point 20 past the margin gives 20 / 8 - 4 = -2, and one 5 before it gives -1 - 4
// = -5.
CellPoint GlyphCanvas::CellAt(QPoint point) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    const int left = cells.Count() == 0 ? 0 : std::min(cells.Left(k), -guides_.LeftIndent) - 1;
    return {FloorDiv(point.x() - kMargin, zoom_) + left,
            FloorDiv(point.y() - kMargin, zoom_) + cells.Top()};
}

QPoint GlyphCanvas::PointOf(CellPoint p) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    const int left = cells.Count() == 0 ? 0 : std::min(cells.Left(k), -guides_.LeftIndent) - 1;
    return {kMargin + (p.X - left) * zoom_ + zoom_ / 2,
            kMargin + (p.Y - cells.Top()) * zoom_ + zoom_ / 2};
}

void GlyphCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (editor_.Cells().Count() == 0) {
        return;
    }
    // Order matters: each step draws over the ones before, so the selection stays visible on top,
    // and the strip rectangle must be known before the guides.
    PaintPixels(painter);
    PaintReference(painter);
    PaintGrid(painter);
    const QRect stripCell = PaintCellBorders(painter);
    PaintGuides(painter, stripCell);
    PaintSelection(painter);
}

QRect GlyphCanvas::Square(int x, int y) const {
    // Taking off the same zoom_ / 2 that PointOf added gives the exact corner at odd zooms too.
    const QPoint c = PointOf({x, y});
    return QRect(c.x() - zoom_ / 2, c.y() - zoom_ / 2, zoom_, zoom_);
}

QColor GlyphCanvas::PixelColor(int x, int y) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    const bool strip = cells.InStrip(k, x, y);
    const bool mask = cells.InMask(k, x, y);
    if (!strip && !mask) {
        return palette().window().color();
    }
    const QColor light(236, 236, 236);
    const QColor dark(212, 212, 212);
    const uint32_t transparent = GlyphColors::Snap(cells.Transparent());
    // Transparent pixels show as a checkerboard, as image editors show them.
    QColor color = ((x + y) & 1) ? light : dark;
    const uint32_t c = GlyphColors::Snap(cells.Color(k, x, y));
    const int level = cells.Level(k, x, y);
    const double a = level / 31.0;
    switch (view_) {
        // The mask tint of Over is added in PaintPixels, so both views start from the same colours
        // here.
        case MaskView::Hidden:
        case MaskView::Over:
            if (strip && c != transparent) {
                color = Shown(c);
            } else if (strip && effects_ && effects_->valid(x, y)) {
                // Half way between the checkerboard and what the effects paint there.
                const QColor shown = effects_->pixelColor(x, y);
                if (GlyphColors::Snap(static_cast<uint32_t>(shown.red()) |
                                      static_cast<uint32_t>(shown.green()) << 8 |
                                      static_cast<uint32_t>(shown.blue()) << 16) != transparent) {
                    color =
                        QColor((color.red() + shown.red()) / 2, (color.green() + shown.green()) / 2,
                               (color.blue() + shown.blue()) / 2);
                }
            }
            break;
        case MaskView::Alone:
            if (mask) {
                const int g = GlyphColors::Expand5(static_cast<uint32_t>(level));
                color = QColor(g, g, g);
            }
            break;
        case MaskView::Blended: {
            const QColor back = Shown(guides_.Backdrop);
            // Level 31 shows the pixel's colour and 0 the backdrop; a backdrop red of 200 and a
            // pixel red of 100 at level 10 give 200 - 32.3, cut to 167. Outside the strip both
            // colours are the backdrop, so the level has no effect.
            const QColor fore = strip ? Shown(c) : back;
            color = QColor(static_cast<int>(back.red() + (fore.red() - back.red()) * a),
                           static_cast<int>(back.green() + (fore.green() - back.green()) * a),
                           static_cast<int>(back.blue() + (fore.blue() - back.blue()) * a));
            break;
        }
    }
    return color;
}

void GlyphCanvas::PaintPixels(QPainter& painter) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    for (int y = cells.Top(); y < cells.Bottom(); ++y) {
        for (int x = cells.Left(k); x < cells.Right(k); ++x) {
            const QRect r = Square(x, y);
            painter.fillRect(r, PixelColor(x, y));
            const int level = cells.Level(k, x, y);
            // Level 0 gets no tint at all, and the base of 40 keeps low levels visible: level 1
            // gives alpha 43, level 31 gives 160.
            if (view_ == MaskView::Over && cells.InMask(k, x, y) && level > 0) {
                const double a = level / 31.0;
                painter.fillRect(r, QColor(255, 0, 128, static_cast<int>(40 + 120 * a)));
            }
        }
    }
}

void GlyphCanvas::PaintReference(QPainter& painter) const {
    if (!reference_) {
        return;
    }
    // Under the cell: the ghost's ink shows only where the cell is empty, so the cell's own
    // pixels keep the colours the console shows, and the ghost's transparent colour is not drawn.
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    const QColor none = Shown(cells.Transparent());
    // These two views show mask levels and not the transparent colour, so a pixel counts as empty
    // there when its level is 0.
    const bool levels = cells.Masked() && (view_ == MaskView::Alone || view_ == MaskView::Blended);
    painter.setOpacity(0.35);
    for (int y = 0; y < reference_->height(); ++y) {
        for (int x = 0; x < reference_->width(); ++x) {
            const QColor ghost = reference_->pixelColor(x, y);
            if (ghost == none) {
                continue;
            }
            const bool empty =
                !cells.InStrip(k, x, y) || (levels ? cells.Level(k, x, y) == 0
                                                   : GlyphColors::Snap(cells.Color(k, x, y)) ==
                                                         GlyphColors::Snap(cells.Transparent()));
            if (empty) {
                painter.fillRect(Square(x, y), ghost);
            }
        }
    }
    // The later steps share this painter and must draw at full strength.
    painter.setOpacity(1.0);
}

void GlyphCanvas::PaintGrid(QPainter& painter) const {
    if (!grid_ || zoom_ < 4) {
        return;
    }
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    painter.setPen(QColor(0, 0, 0, 40));
    // The upper bound is included here, unlike in PaintPixels: n columns need n + 1 lines, the
    // last one closing the right edge.
    for (int x = cells.Left(k); x <= cells.Right(k); ++x) {
        const int px = Square(x, cells.Top()).left();
        painter.drawLine(px, Square(x, cells.Top()).top(), px, Square(x, cells.Bottom()).top());
    }
    for (int y = cells.Top(); y <= cells.Bottom(); ++y) {
        const int py = Square(cells.Left(k), y).top();
        painter.drawLine(Square(cells.Left(k), y).left(), py, Square(cells.Right(k), y).left(), py);
    }
}

QRect GlyphCanvas::PaintCellBorders(QPainter& painter) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    const QRect stripCell(Square(0, 0).topLeft(),
                          Square(cells.Width(k) - 1, cells.Height() - 1).bottomRight());
    if (cells.Masked()) {
        // Mask pixel (0, 0) lies at (-MaskDX, -MaskDY): a mask 12 wide with MaskDX 2 covers
        // columns -2 to 9.
        const CellLayout& layout = cells.Layout();
        const QRect maskCell(
            Square(-layout.MaskDX, -layout.MaskDY).topLeft(),
            Square(layout.Mask[k].Width - 1 - layout.MaskDX, layout.MaskHeight - 1 - layout.MaskDY)
                .bottomRight());
        painter.setPen(QPen(QColor(200, 0, 120), 1, Qt::DashLine));
        painter.drawRect(maskCell);
    }
    painter.setPen(QPen(QColor(0, 90, 220), 2));
    painter.drawRect(stripCell);
    return stripCell;
}

void GlyphCanvas::PaintGuides(QPainter& painter, const QRect& stripCell) const {
    const GlyphCells& cells = editor_.Cells();
    const size_t k = editor_.Current();
    // The advance: from the pen position before the indent to the end of the right indent.
    painter.setPen(QPen(QColor(0, 160, 60), 2, Qt::DashDotLine));
    // With a width of 8, LeftIndent 1 and RightIndent 2 the lines stand at the left edges of
    // columns -1 and 10, 11 columns apart.
    const int penX = Square(-guides_.LeftIndent, 0).left();
    const int endX = Square(cells.Width(k) + guides_.RightIndent, 0).left();
    painter.drawLine(penX, 0, penX, height());
    painter.drawLine(endX, 0, endX, height());
    painter.setPen(QPen(QColor(230, 120, 0), 1, Qt::DashLine));
    const int topY = Square(0, guides_.TopRow).top();
    painter.drawLine(stripCell.left() - 6, topY, stripCell.right() + 6, topY);
}

void GlyphCanvas::PaintSelection(QPainter& painter) const {
    const auto& selection = editor_.Selection();
    if (!selection) {
        return;
    }
    const QRect r(Square(selection->X, selection->Y).topLeft(),
                  Square(selection->X + selection->Width - 1, selection->Y + selection->Height - 1)
                      .bottomRight());
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(r);
}

GlyphCanvas::Guide GlyphCanvas::GuideAt(QPoint point) const {
    const GlyphCells& cells = editor_.Cells();
    if (cells.Count() == 0) {
        return Guide::None;
    }
    const size_t k = editor_.Current();
    // A third of a pixel square, but at least 3: zoom 6 gives 3, zoom 24 gives 8. Where both
    // guides are in reach, the pen is tested first and wins.
    const int reach = std::max(3, zoom_ / 3);
    const int penX = PointOf({-guides_.LeftIndent, 0}).x() - zoom_ / 2;
    const int endX = PointOf({cells.Width(k) + guides_.RightIndent, 0}).x() - zoom_ / 2;
    // The guides stand above and below the cell: grabbed there, so painting the cell's edge
    // pixels never moves them by accident.
    const int top = PointOf({0, cells.Top()}).y() - zoom_ / 2;
    const int bottom = PointOf({0, cells.Bottom() - 1}).y() + zoom_ / 2;
    if (point.y() >= top && point.y() < bottom) {
        return Guide::None;
    }
    if (std::abs(point.x() - penX) <= reach) {
        return Guide::Pen;
    }
    if (std::abs(point.x() - endX) <= reach) {
        return Guide::Advance;
    }
    return Guide::None;
}

void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !space_) {
        // Guides go first, so a left press on one neither picks a colour nor paints, whatever
        // modifiers are held.
        dragging_ = GuideAt(at);
        if (dragging_ != Guide::None) {
            return;
        }
    }
    if (event->button() == Qt::MiddleButton || (space_ && event->button() == Qt::LeftButton)) {
        panning_ = true;
        // Global coordinates, because scrolling in answer to PanBy may move this widget under the
        // pointer and shift the local ones.
        panFrom_ = event->globalPosition().toPoint();
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        return;
    }
    const CellPoint p = CellAt(at);
    if (event->modifiers() & Qt::ControlModifier) {
        editor_.Pick(p);
        emit PaintChanged();
        return;
    }
    painting_ = true;
    editor_.Press(p, event->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left,
                  (event->modifiers() & Qt::ShiftModifier) != 0);
    update();
    emit Changed();
    if (editor_.Tool() == ToolKind::Picker) {
        emit PaintChanged();
    }
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ != Guide::None) {
        // The guide lies on the pixel border nearest the pointer.
        const QPoint at = event->position().toPoint() + QPoint(zoom_ / 2, 0);
        // The half square added above turns the floor in CellAt into rounding: at zoom 8, 5 pixels
        // into column 3 gives 9 / 8, one column on, so 4, while 3 pixels in stays at column 3.
        const int x = CellAt(at).X;
        if (dragging_ == Guide::Pen) {
            guides_.LeftIndent = -x;
        } else {
            guides_.RightIndent = x - editor_.Cells().Width(editor_.Current());
        }
        update();
        return;
    }
    if (panning_) {
        const QPoint now = event->globalPosition().toPoint();
        emit PanBy(panFrom_ - now);
        // Moving the start along makes each signal carry just the step since the last one.
        panFrom_ = now;
        return;
    }
    if (!painting_) {
        return;
    }
    editor_.Drag(CellAt(event->position().toPoint()));
    update();
    emit Changed();
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ != Guide::None) {
        // Takes in the final position while dragging_ is still set; clearing it first would lose
        // that move. The new indents are announced here, once, and not during the drag.
        mouseMoveEvent(event);
        dragging_ = Guide::None;
        emit GuidesMoved(guides_.LeftIndent, guides_.RightIndent);
        return;
    }
    if (panning_) {
        panning_ = false;
        return;
    }
    if (!painting_) {
        return;
    }
    painting_ = false;
    editor_.Release(CellAt(event->position().toPoint()));
    update();
    emit Changed();
}

void GlyphCanvas::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // A usual wheel notch is 120 units, so 240 gives two steps, and the sign tells the
        // direction. The event is accepted even at 0 steps, which keeps a Ctrl scroll from also
        // scrolling the parent.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) {
            emit ZoomRequested(steps);
        }
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void GlyphCanvas::keyPressEvent(QKeyEvent* event) {
    // Holding a key sends repeated press and release pairs; skipping them keeps space_ steady.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        space_ = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlyphCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        // A pan already begun goes on, since it hangs on panning_ and not on space_.
        space_ = false;
        unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
