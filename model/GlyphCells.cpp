/*
 * Cuts a font's strip and mask into one cell per character and reads and writes pixels inside
 * those cells. LayoutOf measures the font and lays its characters side by side; a GlyphCells is
 * then built from that layout and two pictures of exactly its sizes. Callers give positions in
 * strip cell coordinates, and the pixel methods add the cell's start and, for the mask, the offset
 * MaskDX, MaskDY. Whole cells go out through Take and come back through Put, which is how the
 * editor keeps and restores them.
 */
#include "model/GlyphCells.h"

#include <algorithm>
#include <string>

#include "model/AppError.h"
#include "model/GlyphColors.h"
#include "model/Lettrix.h"

namespace {

constexpr const char* kSource = "GlyphCells";

// Rounds towards minus infinity, as the strip drawing does for negative increments.
int HalfDown(int value) {
    // Integer division rounds towards zero, so negatives are handled apart: -3 gives -((3 + 1) /
    // 2) = -2, where -3 / 2 would give -1.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Lays the cells end to end: widths 10 and 7 with an increment of 2 give {0, 12} and {12, 9}. A
// negative sum is stored as width 0, but x still moves by the unclamped sum.
std::vector<CellSpan> Spans(const std::vector<Char>& records, int increment) {
    std::vector<CellSpan> spans;
    spans.reserve(records.size());
    int x = 0;
    for (const Char& record : records) {
        const int width = record.Width + increment;
        spans.push_back({x, std::max(0, width)});
        x += width;
    }
    return spans;
}

int SpanWidth(const std::vector<CellSpan>& spans) {
    return spans.empty() ? 0 : spans.back().X + spans.back().Width;
}

void CheckSize(const PixelImage& image, int width, int height, const char* what) {
    if (image.Width != width || image.Height != height) {
        throw AppError(ErrorNumber::InvalidPicture, kSource,
                       std::string("Invalid picture: the ") + what + " is " +
                           std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                           " pixels, but the font's layout needs " + std::to_string(width) + "x" +
                           std::to_string(height));
    }
}

// Pixels of the span that lie outside the image keep the value a new PixelImage has.
PixelImage Cut(const PixelImage& image, const CellSpan& span, int height) {
    PixelImage cell(span.Width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < span.Width; ++x) {
            if (image.Contains(span.X + x, y)) {
                cell.Set(x, y, image.At(span.X + x, y));
            }
        }
    }
    return cell;
}

// Copies the part that cell, span and image share; a smaller cell leaves the rest of the span as
// it was.
void Paste(PixelImage& image, const CellSpan& span, const PixelImage& cell) {
    for (int y = 0; y < std::min(cell.Height, image.Height); ++y) {
        for (int x = 0; x < std::min(cell.Width, span.Width); ++x) {
            if (image.Contains(span.X + x, y)) {
                image.Set(span.X + x, y, cell.At(x, y));
            }
        }
    }
}

}  // namespace

int CellLayout::StripWidth() const {
    return SpanWidth(Strip);
}

int CellLayout::MaskWidth() const {
    return SpanWidth(Mask);
}

bool operator==(const CellSpan& a, const CellSpan& b) {
    return a.X == b.X && a.Width == b.Width;
}

// TransColor, Masked and InvertMask count too, because the same stored pixels mean something else
// under a different setting.
bool SameLayout(const CellLayout& a, const CellLayout& b) {
    return a.Strip == b.Strip && a.Mask == b.Mask && a.StripHeight == b.StripHeight &&
           a.MaskHeight == b.MaskHeight && a.MaskDX == b.MaskDX && a.MaskDY == b.MaskDY &&
           a.TransColor == b.TransColor && a.Masked == b.Masked && a.InvertMask == b.InvertMask;
}

CellLayout LayoutOf(Lettrix& font) {
    CellLayout layout;
    layout.StripHeight = font.QebGetBitmapHeight(false);  // measures first when stale
    layout.Strip = Spans(font.Characters(), font.CharWidthInc);
    layout.TransColor = font.TransColor;
    layout.Masked = font.Masked;
    layout.InvertMask = font.InvertMask;
    if (font.Masked) {
        layout.MaskHeight = font.QebGetMaskHeight();
        layout.Mask = Spans(font.Characters(), font.CharWidthInc + font.MaskWidthInc);
        // Each margin is rounded by itself before subtracting: CharWidthInc 1 and MaskWidthInc 1
        // give 1 - 0 = 1, where half of MaskWidthInc alone would give 0.
        layout.MaskDX =
            HalfDown(font.CharWidthInc + font.MaskWidthInc) - HalfDown(font.CharWidthInc);
        layout.MaskDY =
            HalfDown(font.CharHeightInc + font.MaskHeightInc) - HalfDown(font.CharHeightInc);
    }
    return layout;
}

bool operator==(const CellPixels& a, const CellPixels& b) {
    return a.Strip == b.Strip && a.Mask == b.Mask;
}

GlyphCells::GlyphCells(CellLayout layout, PixelImage strip, PixelImage mask)
    : layout_(std::move(layout)), strip_(std::move(strip)), mask_(std::move(mask)) {
    // Checks the members, since the parameters have been moved from; the mask of an unmasked font
    // goes unchecked.
    CheckSize(strip_, layout_.StripWidth(), layout_.StripHeight, "strip");
    if (layout_.Masked) {
        CheckSize(mask_, layout_.MaskWidth(), layout_.MaskHeight, "mask");
    }
}

bool GlyphCells::InStrip(size_t k, int x, int y) const {
    return k < Count() && x >= 0 && y >= 0 && x < layout_.Strip[k].Width &&
           y < layout_.StripHeight && strip_.Contains(layout_.Strip[k].X + x, y);
}

// Works in mask cell coordinates: with MaskDX 2, x = -2 is column 0 of the mask cell and x = -3 is
// outside.
bool GlyphCells::InMask(size_t k, int x, int y) const {
    if (!layout_.Masked || k >= Count()) {
        return false;
    }
    const int mx = x + layout_.MaskDX;
    const int my = y + layout_.MaskDY;
    return mx >= 0 && my >= 0 && mx < layout_.Mask[k].Width && my < layout_.MaskHeight &&
           mask_.Contains(layout_.Mask[k].X + mx, my);
}

// Does not depend on the character, because MaskDX is one offset for the whole font: 2 gives -2, a
// negative one gives 0.
int GlyphCells::Left(size_t) const {
    return layout_.Masked ? std::min(0, -layout_.MaskDX) : 0;
}

int GlyphCells::Top() const {
    return layout_.Masked ? std::min(0, -layout_.MaskDY) : 0;
}

// A strip cell 10 wide with a mask cell 14 wide and MaskDX 2 ends at max(10, 14 - 2) = 12.
int GlyphCells::Right(size_t k) const {
    if (k >= Count()) {
        return 0;
    }
    const int strip = layout_.Strip[k].Width;
    return layout_.Masked ? std::max(strip, layout_.Mask[k].Width - layout_.MaskDX) : strip;
}

int GlyphCells::Bottom() const {
    return layout_.Masked ? std::max(layout_.StripHeight, layout_.MaskHeight - layout_.MaskDY)
                          : layout_.StripHeight;
}

uint32_t GlyphCells::Color(size_t k, int x, int y) const {
    return InStrip(k, x, y) ? strip_.At(layout_.Strip[k].X + x, y) : Transparent();
}

void GlyphCells::SetColor(size_t k, int x, int y, uint32_t color) {
    if (InStrip(k, x, y)) {
        // The transparent colour is kept exactly as the strip drawing writes it.
        const uint32_t stored = color == Transparent() ? color : GlyphColors::Snap(color);
        strip_.Set(layout_.Strip[k].X + x, y, stored);
    }
}

int GlyphCells::Level(size_t k, int x, int y) const {
    if (!InMask(k, x, y)) {
        return 0;
    }
    return GlyphColors::LevelOf(
        mask_.At(layout_.Mask[k].X + x + layout_.MaskDX, y + layout_.MaskDY), layout_.InvertMask);
}

void GlyphCells::SetLevel(size_t k, int x, int y, int level) {
    if (InMask(k, x, y)) {
        mask_.Set(layout_.Mask[k].X + x + layout_.MaskDX, y + layout_.MaskDY,
                  GlyphColors::MaskPixelOf(level, layout_.InvertMask));
    }
}

CellPixels GlyphCells::Take(size_t k) const {
    CellPixels pixels;
    if (k >= Count()) {
        return pixels;
    }
    pixels.Strip = Cut(strip_, layout_.Strip[k], layout_.StripHeight);
    if (layout_.Masked) {
        pixels.Mask = Cut(mask_, layout_.Mask[k], layout_.MaskHeight);
    }
    return pixels;
}

void GlyphCells::Put(size_t k, const CellPixels& pixels) {
    if (k >= Count()) {
        return;
    }
    Paste(strip_, layout_.Strip[k], pixels.Strip);
    if (layout_.Masked) {
        Paste(mask_, layout_.Mask[k], pixels.Mask);
    }
}

CellPixels GlyphCells::Blank(size_t k) const {
    CellPixels pixels;
    if (k >= Count()) {
        return pixels;
    }
    pixels.Strip = PixelImage(layout_.Strip[k].Width, layout_.StripHeight, Transparent());
    if (layout_.Masked) {
        // Level 0 is white (0xFFFFFF) in an inverted mask and black otherwise, so the fill has to
        // follow InvertMask.
        pixels.Mask = PixelImage(layout_.Mask[k].Width, layout_.MaskHeight,
                                 GlyphColors::MaskPixelOf(0, layout_.InvertMask));
    }
    return pixels;
}
