#pragma once

#include <vector>

// Positions inside a character cell, in strip cell coordinates.
struct CellPoint {
    int X = 0;
    int Y = 0;
};
inline bool operator==(CellPoint a, CellPoint b) {
    return a.X == b.X && a.Y == b.Y;
}

struct CellRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(CellPoint p) const {
        return p.X >= X && p.Y >= Y && p.X < X + Width && p.Y < Y + Height;
    }
    // The rectangle with these two corners, both inside it.
    static CellRect Spanning(CellPoint a, CellPoint b);
    CellRect Intersected(const CellRect& other) const;
};
inline bool operator==(const CellRect& a, const CellRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// The pixels of a straight line from a to b, both ends included, each step to a neighbour.
std::vector<CellPoint> LinePoints(CellPoint a, CellPoint b);
// The pixels of a rectangle's outline with corners a and b.
std::vector<CellPoint> RectanglePoints(CellPoint a, CellPoint b);
