/*
 * Turns pairs of points into rectangles and pixel lists with both ends counted in, keeping no
 * state and leaving the lists unclipped, so points outside a cell pass through to the caller.
 */
#include "model/GlyphGeometry.h"

#include <algorithm>
#include <cstdlib>

CellRect CellRect::Spanning(CellPoint a, CellPoint b) {
    const int x = std::min(a.X, b.X);
    const int y = std::min(a.Y, b.Y);
    return {x, y, std::max(a.X, b.X) - x + 1, std::max(a.Y, b.Y) - y + 1};
}

CellRect CellRect::Intersected(const CellRect& other) const {
    const int x = std::max(X, other.X);
    const int y = std::max(Y, other.Y);
    const int right = std::min(X + Width, other.X + other.Width);
    const int bottom = std::min(Y + Height, other.Y + other.Height);
    // Rectangles that do not meet get size 0, not a negative one: X 0 width 4 against X 6 width 2
    // gives x 6, right 4, width 0.
    return {x, y, std::max(0, right - x), std::max(0, bottom - y)};
}

std::vector<CellPoint> LinePoints(CellPoint a, CellPoint b) {
    std::vector<CellPoint> points;
    const int dx = std::abs(b.X - a.X);
    const int dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1;
    const int sy = a.Y < b.Y ? 1 : -1;
    int error = dx + dy;
    CellPoint p = a;
    for (;;) {
        points.push_back(p);
        if (p == b) {
            return points;
        }
        // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
        // to (3,1) gives (0,0), (1,0), (2,1), (3,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.X += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.Y += sy;
        }
    }
}

std::vector<CellPoint> RectanglePoints(CellPoint a, CellPoint b) {
    const CellRect r = CellRect::Spanning(a, b);
    std::vector<CellPoint> points;
    for (int x = r.X; x < r.X + r.Width; ++x) {
        points.push_back({x, r.Y});
        if (r.Height > 1) {
            points.push_back({x, r.Y + r.Height - 1});
        }
    }
    // The top and bottom rows already hold the corners, so the sides skip them and no pixel is
    // listed twice.
    for (int y = r.Y + 1; y < r.Y + r.Height - 1; ++y) {
        points.push_back({r.X, y});
        if (r.Width > 1) {
            points.push_back({r.X + r.Width - 1, y});
        }
    }
    return points;
}
