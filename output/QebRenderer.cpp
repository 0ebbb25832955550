/*
 * Draws text with a decoded QEB font onto a canvas of 16-bit colour words, and measures text and
 * glyph extents without drawing. The constructor works out where each character starts in the
 * strip and mask and how far it moves the pen. Layout walks a text with these tables and hands
 * each glyph it finds to a visitor, which Draw chooses by the font's kind of mask. Colours and
 * opacity come from style_ and the shadow position from SetShadow, both read at the time of
 * drawing. The renderer keeps a pointer to the font, so the font must outlive it and stay
 * unchanged.
 */
#include "output/QebRenderer.h"

#include <algorithm>
#include <limits>

#include "output/LinePosition.h"
#include "output/QebFormat.h"

namespace {

// floor(v / 2), also for negative v (-1 gives -1, -3 gives -2).
int FloorHalf(int v) {
    // Plain division rounds towards zero and would give 0 for -1. The negative branch rounds the
    // magnitude up instead, so odd mask increments are split the same way on either side of zero.
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// Sums are kept in long long and narrowed here, so an extremely long text saturates instead of
// overflowing.
int ClampToInt(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Blends a source colour word over a destination word by a level a of 0..31, per 5-bit
// component: (src * a + dst * (31 - a) + 15) div 31, intensity bit 1.
uint16_t Blend(uint16_t src, uint16_t dst, unsigned a) {
    // Needs a <= 31, otherwise this unsigned difference wraps. Adding 15 before dividing rounds to
    // nearest: components 20 over 10 at level 8 give (160 + 230 + 15) / 31 = 13, for an exact
    // 12.58. Level 31 returns the source components unchanged.
    const unsigned rest = 31 - a;
    const unsigned r = (((src >> 11) & 31) * a + ((dst >> 11) & 31) * rest + 15) / 31;
    const unsigned g = (((src >> 6) & 31) * a + ((dst >> 6) & 31) * rest + 15) / 31;
    const unsigned b = (((src >> 1) & 31) * a + ((dst >> 1) & 31) * rest + 15) / 31;
    return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | 1);
}

// The part [first, last) of a span of `length` pixels starting at `origin` that falls within
// 0..limit - 1, as offsets into the span.
struct Span {
    int First = 0;
    int Last = 0;
    bool Empty() const { return First >= Last; }
};

Span Clip(long long origin, int length, int limit) {
    Span span;
    // A span of 8 at origin -3 gives First = 3, so its first three pixels are dropped. One wholly
    // outside ends with First equal to Last and counts as empty. A negative length is treated as
    // 0.
    span.First = static_cast<int>(std::clamp<long long>(-origin, 0, std::max(length, 0)));
    span.Last = static_cast<int>(std::clamp<long long>(limit - origin, 0, std::max(length, 0)));
    return span;
}

unsigned Opacity(const QebStyle& style) {
    // Clamping here keeps the levels passed to Blend within its range, whatever the style holds.
    return static_cast<unsigned>(std::clamp(style.Opacity, 0, 31));
}

// A mask level scaled by the style's opacity.
unsigned Scaled(unsigned a, unsigned opacity) {
    // Opacity 31 leaves the level as it is. At opacity 15, level 10 becomes 165 / 31 = 5, while
    // level 1 becomes 30 / 31 = 0 and draws nothing.
    return (a * opacity + 15) / 31;
}

}  // namespace

QebRenderer::QebRenderer(const QebFont& font)
    : font_(&font), shadowX_(font.ShadowXPos), shadowY_(font.ShadowYPos) {
    // -1 marks a byte the font has no character for.
    index_.fill(-1);
    // Taking the shorter table keeps the loops in bounds for an inconsistent font. Such a font can
    // still be measured, but drawable_ stays false.
    const size_t n = std::min(font.Chars.size(), font.Widths.size());
    for (size_t k = n; k-- > 0;) {
        // Walking backwards leaves the first occurrence in the table.
        index_[static_cast<unsigned char>(font.Chars[k])] = static_cast<int16_t>(k);
    }
    stripStart_.resize(n);
    maskStart_.resize(n);
    advance_.resize(n);
    int strip = 0;
    int mask = 0;
    for (size_t k = 0; k < n; ++k) {
        // Running sums give the starting columns: widths 5 and 7 with a mask increment of 2 start
        // at 0 and 5 in the strip, and at 0 and 7 in the mask.
        stripStart_[k] = strip;
        maskStart_[k] = mask;
        strip += font.Widths[k];
        mask += font.Widths[k] + font.MaskWidthInc;
        const int left = k < font.LeftIndents.size() ? font.LeftIndents[k] : 0;
        const int right = k < font.RightIndents.size() ? font.RightIndents[k] : 0;
        // The separation is part of every advance, so LineWidthOf has to take it off once at the
        // end of a line.
        advance_[k] = left + font.Widths[k] + right + font.CharSeparation;
    }
    // Gives -1 for a negative side, which no buffer size equals. Without it, two negative sides
    // would multiply to a plausible positive area.
    const auto area = [](long long w, long long h) { return w < 0 || h < 0 ? -1 : w * h; };
    // The cell painters index the font's buffers through raw pointers and rely on these sizes
    // matching, so Draw and InkOf test drawable_ first.
    drawable_ = font.Chars.size() == font.Widths.size() && strip == font.Width &&
                static_cast<long long>(font.Pixels.size()) == area(font.Width, font.Height) &&
                (font.LeftIndents.empty() || font.LeftIndents.size() == n) &&
                (font.RightIndents.empty() || font.RightIndents.size() == n) &&
                (!font.Has(QebFlag::Mask) || static_cast<long long>(font.MaskLevels.size()) ==
                                                 area(font.MaskWidth, font.MaskHeight));
}

// Overrides the position taken from the font in the constructor. It affects CharacterReach and
// InkOf as well as later drawing.
void QebRenderer::SetShadow(int x, int y) {
    shadowX_ = x;
    shadowY_ = y;
}

bool QebRenderer::HasGenericMask() const {
    return font_->Has(QebFlag::Mask) && !font_->Has(QebFlag::ShadowMask);
}

bool QebRenderer::HasShadowMask() const {
    return font_->Has(QebFlag::Mask) && font_->Has(QebFlag::ShadowMask);
}

// Collects the extremes over all 256 byte values, including those without a character. Left and
// Top are at most 0. The indent and shadow offsets add up because a shadow is placed from the
// indented cell: an indent of -2 and a shadow at -3 give Left = -5.
QebRenderer::Reach QebRenderer::CharacterReach() const {
    const QebFont& font = *font_;
    Reach reach;
    reach.LineStep = font.DefaultHeight + font.LineSeparation;
    reach.MinAdvance = Advance(0);
    for (int b = 1; b < 256; ++b) {
        reach.MinAdvance = std::min(reach.MinAdvance, Advance(static_cast<unsigned char>(b)));
    }
    long long indent = 0;
    for (const int left : font.LeftIndents) {
        indent = std::min<long long>(indent, left);
    }
    // A generic mask draws only over its strip cell; a shadow lies at its position, which may
    // be left of or above the cell.
    long long maskLeft = 0;
    long long maskTop = 0;
    if (HasShadowMask()) {
        maskLeft = static_cast<long long>(font.ShadowOX) + shadowX_;
        maskTop = static_cast<long long>(font.ShadowOY) + shadowY_;
    }
    reach.Left = indent + std::min<long long>(0, maskLeft);
    reach.Top = std::min<long long>(0, maskTop);
    return reach;
}

// A byte without a character still moves the pen by a default step. Layout uses the same step, so
// measured and drawn widths agree.
int QebRenderer::Advance(unsigned char byte) const {
    const int k = index_[byte];
    return k >= 0 ? advance_[static_cast<size_t>(k)] : font_->DefaultWidth + font_->CharSeparation;
}

// The width of the line starting at `at`; `at` is left on the line break that ends it, or at
// the end of the text.
long long QebRenderer::LineWidthOf(const std::string& text, size_t& at) const {
    long long width = 0;
    bool any = false;
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (IsLineBreak(byte)) {
            break;
        }
        width += Advance(byte);
        any = true;
    }
    // Drops the separation after the last character: advances 6 and 8 with separation 1 make 13.
    // An empty line has no separation to drop and must give 0, which is why `any` is tracked.
    return any ? width - font_->CharSeparation : 0;
}

int QebRenderer::LineWidth(const std::string& line) const {
    size_t at = 0;
    return ClampToInt(LineWidthOf(line, at));
}

int QebRenderer::TextWidth(const std::string& text) const {
    // Starting at 0 keeps the result from going negative when indents or separation make a line's
    // sum negative.
    long long widest = 0;
    size_t at = 0;
    for (;;) {
        widest = std::max(widest, LineWidthOf(text, at));
        if (at >= text.size()) {
            break;
        }
        // Step over the break; CR LF is one.
        at += LineBreakSize(text, at);
    }
    return ClampToInt(widest);
}

int QebRenderer::TextHeight(const std::string& text) const {
    if (text.empty()) {
        return 0;
    }
    LinePosition position;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (IsLineBreak(byte)) {
            position.Break(byte, at);
        }
    }
    const auto lines = static_cast<long long>(position.Line);
    // Line separation counts between lines and not after the last one: 3 lines of height 10 with
    // separation 2 take 30 + 4 = 34.
    return ClampToInt(lines * font_->DefaultHeight + (lines - 1) * font_->LineSeparation);
}

// Calls visit with the character's table index, its left edge including the indent, and the top of
// its line. Returns the pen after the last line, trailing separation included. `holes` holds byte
// offsets in ascending order, since a single cursor is compared with the current offset and moves
// on only after a match.
template <class Visit>
long long QebRenderer::Layout(long long x, long long y, const std::string& text, Visit visit,
                              const std::vector<size_t>* holes, std::vector<Place>* places) const {
    const long long lineStep = font_->DefaultHeight + font_->LineSeparation;
    const long long missing = font_->DefaultWidth + font_->CharSeparation;
    long long pen = x;
    long long top = y;
    const size_t size = text.size();
    size_t hole = 0;
    for (size_t at = 0; at < size; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Tested before anything else, so the byte at a hole is neither drawn nor taken as a line
        // break. The pen position is recorded before the default step is added.
        if (holes != nullptr && hole < holes->size() && (*holes)[hole] == at) {
            ++hole;
            if (places != nullptr) {
                places->push_back({pen, top});
            }
            pen += missing;
            continue;
        }
        if (IsLineBreak(byte)) {
            // The loop's own increment covers the last byte of the break, hence the - 1.
            at += LineBreakSize(text, at) - 1;
            pen = x;
            top += lineStep;
            continue;
        }
        const int k = index_[byte];
        if (k < 0) {
            pen += missing;
            continue;
        }
        const auto index = static_cast<size_t>(k);
        const int left = index < font_->LeftIndents.size() ? font_->LeftIndents[index] : 0;
        // The indent shifts just the drawn cell, as the advance already contains it. With left 2,
        // width 5, right 1 and separation 1, a pen at 10 draws at 12 and moves to 19.
        visit(k, pen + left, top);
        pen += advance_[index];
    }
    return pen;
}

// Paints the strip pixels that differ from the font's transparent colour, in their own colours or,
// when style_.Color is not -1, all in that one.
void QebRenderer::DrawPlainCell(GpCanvas& canvas, int k, long long left, long long top) const {
    const QebFont& font = *font_;
    const auto index = static_cast<size_t>(k);
    const Span cols = Clip(left, font.Widths[index], canvas.Width);
    const Span rows = Clip(top, font.Height, canvas.Height);
    if (cols.Empty() || rows.Empty()) {
        return;
    }
    const bool rle = font.Has(QebFlag::BitmapRle);
    // RLE data holds only the three components; a RAW word must match in full.
    const uint16_t compare = rle ? 0xFFFE : 0xFFFF;
    const uint16_t transparent = font.TransparentColor & compare;
    const uint16_t intensity = rle ? 1 : 0;
    const bool recolor = style_.Color != -1;
    const auto color = static_cast<uint16_t>(style_.Color & 0xFFFF);
    const unsigned opacity = Opacity(style_);
    const int start = stripStart_[index];
    const int count = cols.Last - cols.First;
    for (int v = rows.First; v < rows.Last; ++v) {
        const uint16_t* strip =
            font.Pixels.data() + static_cast<size_t>(v) * font.Width + (start + cols.First);
        // Clipping has made top + v and left + cols.First non-negative, so the casts are valid
        // even for a cell that starts off the canvas.
        uint16_t* out = canvas.Words.data() + static_cast<size_t>(top + v) * canvas.Width +
                        static_cast<size_t>(left + cols.First);
        for (int i = 0; i < count; ++i) {
            const uint16_t word = strip[i];
            if ((word & compare) != transparent) {
                const uint16_t value = recolor ? color : static_cast<uint16_t>(word | intensity);
                // Full opacity writes the word directly, which keeps a raw word's bit 0 as stored;
                // Blend would set it to 1.
                out[i] = opacity == 31 ? value : Blend(value, out[i], opacity);
            }
        }
    }
}

// Blends the strip, or the style's colour, through the mask. The mask cell is laid around the
// strip cell, so mask pixel (u, v) covers strip pixel (u - dx, v - dy). An increment of 3 gives dx
// = 1: one extra column on the left and two on the right.
void QebRenderer::DrawMaskedCell(GpCanvas& canvas, int k, long long left, long long top) const {
    const QebFont& font = *font_;
    const auto index = static_cast<size_t>(k);
    const int cellWidth = font.Widths[index];
    const int maskCellWidth = cellWidth + font.MaskWidthInc;
    const int dx = FloorHalf(font.MaskWidthInc);
    const int dy = FloorHalf(font.MaskHeightInc);
    const long long maskLeft = left - dx;
    const long long maskTop = top - dy;
    Span cols = Clip(maskLeft, maskCellWidth, canvas.Width);
    Span rows = Clip(maskTop, font.MaskHeight, canvas.Height);
    // Only mask pixels over the strip cell draw anything: u - dx and v - dy must fall in it.
    cols.First = std::max(cols.First, dx);
    // For a cell 8 wide with dx = 1, this and the line above limit u to 1..8. The limits stay in
    // mask coordinates so that levels, strip and out below start at the same pixel.
    cols.Last = std::min(cols.Last, dx + cellWidth);
    rows.First = std::max(rows.First, dy);
    rows.Last = std::min(rows.Last, dy + font.Height);
    // And levels outside the mask's own columns count as 0.
    const int maskStart = maskStart_[index];
    cols.First = std::max(cols.First, -maskStart);
    cols.Last = std::min(cols.Last, font.MaskWidth - maskStart);
    if (cols.Empty() || rows.Empty()) {
        return;
    }
    const int stripStart = stripStart_[index];
    const int count = cols.Last - cols.First;
    const bool recolor = style_.Color != -1;
    const auto color = static_cast<uint16_t>(style_.Color & 0xFFFF);
    const unsigned opacity = Opacity(style_);
    for (int v = rows.First; v < rows.Last; ++v) {
        const uint8_t* levels = font.MaskLevels.data() + static_cast<size_t>(v) * font.MaskWidth +
                                (maskStart + cols.First);
        const uint16_t* strip = font.Pixels.data() + static_cast<size_t>(v - dy) * font.Width +
                                (stripStart + cols.First - dx);
        uint16_t* out = canvas.Words.data() + static_cast<size_t>(maskTop + v) * canvas.Width +
                        static_cast<size_t>(maskLeft + cols.First);
        for (int i = 0; i < count; ++i) {
            const unsigned a = Scaled(levels[i], opacity);
            // The mask alone decides what is drawn; the transparent colour is not consulted here.
            // Zero is skipped because Blend would still set bit 0 of the canvas word.
            if (a != 0) {
                out[i] = Blend(recolor ? color : strip[i], out[i], a);
            }
        }
    }
}

// Paints one flat colour through the mask and ignores the strip. Unlike a generic mask, the shadow
// is not cut to the strip cell, so it may extend past it on any side.
void QebRenderer::DrawShadowCell(GpCanvas& canvas, int k, long long left, long long top) const {
    const QebFont& font = *font_;
    const auto index = static_cast<size_t>(k);
    const long long shadowLeft = left + font.ShadowOX + shadowX_;
    const long long shadowTop = top + font.ShadowOY + shadowY_;
    Span cols = Clip(shadowLeft, font.Widths[index] + font.MaskWidthInc, canvas.Width);
    const Span rows = Clip(shadowTop, font.MaskHeight, canvas.Height);
    const int maskStart = maskStart_[index];
    cols.First = std::max(cols.First, -maskStart);
    cols.Last = std::min(cols.Last, font.MaskWidth - maskStart);
    if (cols.Empty() || rows.Empty()) {
        return;
    }
    // A style colour of -1 falls back to the shadow colour stored in the font.
    const uint16_t shadow = style_.ShadowColor != -1
                                ? static_cast<uint16_t>(style_.ShadowColor & 0xFFFF)
                                : font.ShadowColor;
    const unsigned opacity = Opacity(style_);
    const int count = cols.Last - cols.First;
    for (int v = rows.First; v < rows.Last; ++v) {
        const uint8_t* levels = font.MaskLevels.data() + static_cast<size_t>(v) * font.MaskWidth +
                                (maskStart + cols.First);
        uint16_t* out = canvas.Words.data() + static_cast<size_t>(shadowTop + v) * canvas.Width +
                        static_cast<size_t>(shadowLeft + cols.First);
        for (int i = 0; i < count; ++i) {
            const unsigned a = Scaled(levels[i], opacity);
            if (a != 0) {
                out[i] = Blend(shadow, out[i], a);
            }
        }
    }
}

// Grows a box whose edges are all inclusive. The first point sets all four edges, so the initial
// values cannot stretch it: (3, 4) then (7, 2) give columns 3..7 and rows 2..4.
void QebRenderer::Ink::Take(int x, int y) {
    if (!Any) {
        Any = true;
        Left = Right = x;
        Top = Bottom = y;
        return;
    }
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
}

// Box of the pixels a character can mark, relative to the pen and the top of the line. Any stays
// false for an index out of range or a blank character. The style is not considered, so a faint
// mask level counts even if the current opacity would scale it to 0.
QebRenderer::Ink QebRenderer::InkOf(int k) const {
    Ink ink;
    if (!drawable_ || k < 0 || static_cast<size_t>(k) >= advance_.size()) {
        return ink;
    }
    // The same spans the Draw*Cell functions take, with the canvas unbounded.
    const QebFont& font = *font_;
    const auto index = static_cast<size_t>(k);
    const int indent = index < font.LeftIndents.size() ? font.LeftIndents[index] : 0;
    const int cellWidth = font.Widths[index];
    const int maskCellWidth = cellWidth + font.MaskWidthInc;
    const int maskStart = maskStart_[index];
    const auto levelsOver = [&](Span cols, Span rows, int x0, int y0) {
        cols.First = std::max(cols.First, -maskStart);
        cols.Last = std::min(cols.Last, font.MaskWidth - maskStart);
        for (int v = rows.First; v < rows.Last; ++v) {
            for (int u = cols.First; u < cols.Last; ++u) {
                if (font.MaskLevel(maskStart + u, v) != 0) {
                    ink.Take(x0 + u, y0 + v);
                }
            }
        }
    };
    if (HasGenericMask()) {
        const int dx = FloorHalf(font.MaskWidthInc);
        const int dy = FloorHalf(font.MaskHeightInc);
        Span cols{0, std::max(maskCellWidth, 0)};
        Span rows{0, font.MaskHeight};
        cols.First = std::max(cols.First, dx);
        cols.Last = std::min(cols.Last, dx + cellWidth);
        rows.First = std::max(rows.First, dy);
        rows.Last = std::min(rows.Last, dy + font.Height);
        // Subtracting dx and dy turns mask coordinates into cell coordinates: column u = dx lands
        // on the indent, the strip cell's left edge.
        levelsOver(cols, rows, indent - dx, -dy);
        return ink;
    }
    // There is no return after this step, because the plain glyph is drawn over its shadow and the
    // box has to cover both.
    if (HasShadowMask()) {
        levelsOver(Span{0, std::max(maskCellWidth, 0)}, Span{0, font.MaskHeight},
                   indent + font.ShadowOX + shadowX_, font.ShadowOY + shadowY_);
    }
    // Must stay the same test as in DrawPlainCell, or the box will no longer match what is drawn.
    const bool rle = font.Has(QebFlag::BitmapRle);
    const uint16_t compare = rle ? 0xFFFE : 0xFFFF;
    const uint16_t transparent = font.TransparentColor & compare;
    const int start = stripStart_[index];
    for (int v = 0; v < font.Height; ++v) {
        for (int u = 0; u < cellWidth; ++u) {
            if ((font.Pixel(start + u, v) & compare) != transparent) {
                ink.Take(indent + u, v);
            }
        }
    }
    return ink;
}

long long QebRenderer::DrawText(GpCanvas& canvas, int x, int y, const std::string& text) const {
    return Draw(canvas, x, y, text, nullptr, nullptr);
}

// Returns one place for each hole reached, in text order, for the caller to fill in; the final pen
// position is dropped.
std::vector<QebRenderer::Place> QebRenderer::DrawText(GpCanvas& canvas, int x, int y,
                                                      const std::string& text,
                                                      const std::vector<size_t>& holes) const {
    std::vector<Place> places;
    Draw(canvas, x, y, text, &holes, &places);
    return places;
}

long long QebRenderer::Draw(GpCanvas& canvas, int x, int y, const std::string& text,
                            const std::vector<size_t>* holes, std::vector<Place>* places) const {
    // An inconsistent font is not laid out at all: the pen stays at x and no places are recorded.
    if (!drawable_) {
        return x;
    }
    // With nothing to paint on or with, the layout still runs with an empty visitor, so the
    // returned pen and places are the same as for a visible drawing. The size test protects the
    // painters, which write to the canvas unchecked after clipping.
    if (canvas.Width <= 0 || canvas.Height <= 0 ||
        canvas.Words.size() < static_cast<size_t>(canvas.Width) * canvas.Height ||
        Opacity(style_) == 0) {
        return Layout(
            x, y, text, [](int, long long, long long) {}, holes, places);
    }
    if (HasGenericMask()) {
        return Layout(
            x, y, text,
            [&](int k, long long left, long long top) { DrawMaskedCell(canvas, k, left, top); },
            holes, places);
    }
    // All shadows go down before any glyph, otherwise a character's shadow could cover its left
    // neighbour. This pass needs the holes to keep the same pen positions, but gets no `places`,
    // so that each hole is recorded once.
    if (HasShadowMask()) {
        Layout(
            x, y, text,
            [&](int k, long long left, long long top) { DrawShadowCell(canvas, k, left, top); },
            holes);
    }
    return Layout(
        x, y, text,
        [&](int k, long long left, long long top) { DrawPlainCell(canvas, k, left, top); }, holes,
        places);
}
