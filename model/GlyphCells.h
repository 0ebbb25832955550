#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/PixelImage.h"

class Lettrix;

// Where one character's cell lies in its strip: first column and width.
struct CellSpan {
    int X = 0;
    int Width = 0;
};

// How the strip and the mask are cut into cells, as the strip drawing lays them out.
struct CellLayout {
    std::vector<CellSpan> Strip;
    std::vector<CellSpan> Mask;  // empty for a font without a mask
    int StripHeight = 0;
    int MaskHeight = 0;
    // Where a strip pixel's own mask pixel lies, relative to it inside the cells: the mask cell
    // has its wider margins before the ink and above it.
    int MaskDX = 0;
    int MaskDY = 0;
    int32_t TransColor = 0x00FF00;
    bool Masked = false;
    bool InvertMask = true;

    int StripWidth() const;
    int MaskWidth() const;
};

bool operator==(const CellSpan& a, const CellSpan& b);
// The same cells in the same places: edits made on one fit the other.
bool SameLayout(const CellLayout& a, const CellLayout& b);

// The layout of a project's strip and mask (measures it when stale).
CellLayout LayoutOf(Lettrix& font);

// One character's pixels: its strip cell and, for a masked font, its mask cell.
struct CellPixels {
    PixelImage Strip;
    PixelImage Mask;
};
bool operator==(const CellPixels& a, const CellPixels& b);
inline bool operator!=(const CellPixels& a, const CellPixels& b) {
    return !(a == b);
}

// The strip and mask of a font held for editing, read and written one cell at a time; a
// character index past the last reads as an empty cell and takes no writes. Every
// position is in the coordinates of the character's strip cell: (0, 0) is its top-left pixel;
// the mask pixel of (x, y) is (x + MaskDX, y + MaskDY) of the mask cell, so a mask cell wider
// or taller than its strip cell reaches into negative coordinates.
class GlyphCells {
  public:
    // Throws AppError (InvalidPicture) when the pictures do not have the layout's sizes.
    GlyphCells(CellLayout layout, PixelImage strip, PixelImage mask);

    const CellLayout& Layout() const { return layout_; }
    size_t Count() const { return layout_.Strip.size(); }
    bool Masked() const { return layout_.Masked; }
    uint32_t Transparent() const { return static_cast<uint32_t>(layout_.TransColor); }
    int Height() const { return layout_.StripHeight; }
    int Width(size_t k) const { return k < Count() ? layout_.Strip[k].Width : 0; }

    bool InStrip(size_t k, int x, int y) const;
    bool InMask(size_t k, int x, int y) const;
    // The area covering both cells, in strip cell coordinates.
    int Left(size_t k) const;
    int Top() const;
    int Right(size_t k) const;  // one past the last column
    int Bottom() const;         // one past the last row

    // Outside its cell a colour reads as the transparent colour and a level as 0; writes
    // outside are ignored. Colours are stored as the console holds them (snapped to 5 bits).
    uint32_t Color(size_t k, int x, int y) const;
    void SetColor(size_t k, int x, int y, uint32_t color);
    int Level(size_t k, int x, int y) const;
    void SetLevel(size_t k, int x, int y, int level);

    CellPixels Take(size_t k) const;
    // Writes a cell's pixels back, cut off or left as they were where sizes differ.
    void Put(size_t k, const CellPixels& pixels);
    // The empty cell: transparent colour, level 0.
    CellPixels Blank(size_t k) const;

    const PixelImage& Strip() const { return strip_; }
    const PixelImage& Mask() const { return mask_; }

  private:
    CellLayout layout_;
    PixelImage strip_;
    PixelImage mask_;
};
