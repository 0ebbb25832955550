#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Surface.h"

// A surface with a made-up bitmap font whose every glyph is known, so tests can pin measurement
// and layout exactly. It keeps the Surface contract: exact colours, clipping, Point -1 outside,
// bulk reads equal to Point, BMP save and load.
class FakeSurface : public Surface {
  public:
    // One glyph: its advance and its ink, drawn with the top-left of `Rows` at
    // (pen + Left, cell top + Top). In `Rows`, '#' is ink and anything else is none.
    struct Glyph {
        int Advance = 0;
        int Left = 0;
        int Top = 0;
        std::vector<std::string> Rows;

        // A filled ink rectangle; width or height 0 gives a glyph without ink.
        static Glyph Box(int advance, int left, int top, int width, int height);
        static Glyph Blank(int advance) { return Glyph{advance, 0, 0, {}}; }
    };

    // The default font: a space 3 wide without ink, control bytes 0 wide without ink, and for
    // every other byte b a box that varies with b (advance 4..8, top 1..4, height 5..7), all
    // inside a 12-pixel line. Letters keep their ink inside the advance; other bytes start up to
    // one column left or right of the pen and may end one column past the advance.
    FakeSurface();

    void SetGlyph(unsigned char byte, Glyph glyph) { glyphs_[byte] = std::move(glyph); }
    const Glyph& GlyphOf(unsigned char byte) const { return glyphs_[byte]; }
    void SetLineHeight(int height) { lineHeight_ = height; }

    // Rows, from the top of the text cell, of the one-pixel lines drawn across the advance.
    int UnderlineRow = 10;
    int StrikethroughRow = 6;
    // Italic shifts the upper half of each glyph's rows ItalicShift columns right and the lower
    // half ItalicShift columns left, so the ink can start left of the pen and end past the
    // advance.
    int ItalicShift = 1;
    // With smoothing On, the first ink pixel of each glyph (row by row) is painted in this
    // colour instead of ForeColor; -1 paints the per-channel mean of ForeColor and BackColor.
    int32_t FringeColor = -1;

    // Every text printed, in order, so tests can see what was drawn and how often.
    std::vector<std::string> Printed;

    void SetFont(const FontSpec& font) override { font_ = font; }
    FontSpec Font() const override { return font_; }
    void SetTextSmoothing(TextSmoothing mode) override { smoothing_ = mode; }
    TextSmoothing GetTextSmoothing() const override { return smoothing_; }

    void SetBackColor(int32_t color) override { backColor_ = color; }
    int32_t BackColor() const override { return backColor_; }
    void SetForeColor(int32_t color) override { foreColor_ = color; }
    int32_t ForeColor() const override { return foreColor_; }

    // Negative sizes count as 0; a side above kMaxSide or an area above kMaxPixels fails with
    // "Out of memory" (7).
    void SetSize(int width, int height) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Cls() override;

    void SetCurrentX(int x) override { currentX_ = x; }
    int CurrentX() const override { return currentX_; }
    void SetCurrentY(int y) override { currentY_ = y; }
    int CurrentY() const override { return currentY_; }

    void Print(const std::string& text) override;
    int TextWidth(const std::string& text) const override;
    int TextHeight(const std::string&) const override { return lineHeight_; }

    int32_t Point(int x, int y) const override;
    void PSet(int x, int y) override { PSet(x, y, foreColor_); }
    void PSet(int x, int y, int32_t color) override;

    // Rows outside the surface read as -1 (0xFFFFFFFF), as Point does.
    void ReadRow(int y, uint32_t* out) const override;
    void ReadPixels(std::vector<uint32_t>& out) const override;

    // 24-bit uncompressed Windows bitmap; an empty surface fails with "Invalid picture" (481).
    void SaveImage(const std::string& path) const override;
    std::string ImageBytes(const std::string& path) const override;
    // Reads uncompressed 24- and 32-bit Windows bitmaps; anything else fails with 481.
    void LoadPicture(const std::string& path) override;
    int PictureWidth() const override { return pictureWidth_; }
    int PictureHeight() const override { return pictureHeight_; }

    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

  private:
    void DrawGlyph(const Glyph& glyph, int penX, int cellTop);
    void ShowPicture();

    std::array<Glyph, 256> glyphs_;
    int lineHeight_ = 12;
    FontSpec font_;
    TextSmoothing smoothing_ = TextSmoothing::System;
    int32_t backColor_ = 0xFFFFFF;
    int32_t foreColor_ = 0x000000;
    int width_ = 0;
    int height_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
    std::vector<uint32_t> pixels_;  // 0x00BBGGRR, row after row
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::vector<uint32_t> picture_;
};
