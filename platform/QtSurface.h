#pragma once

#include <QFont>
#include <QImage>
#include <array>

#include "model/Surface.h"

// The drawing surface on Qt: a 32-bit QImage as the persistent bitmap, text by QPainter with the
// platform's rasteriser (FreeType through Qt). Sizes in points behave as on a 96-dpi screen.
//
// Text is laid out the way a classic bitmap-font renderer does it: every character is drawn at
// a whole-pixel pen position and advances by its own whole-pixel width, without kerning or
// ligatures. So TextWidth of a text is the sum of its characters' widths, printing " " then c
// puts c exactly where printing " c" does, and measurements made one character at a time hold
// for whole lines.
class QtSurface : public Surface {
  public:
    QtSurface();

    void SetFont(const FontSpec& font) override;
    FontSpec Font() const override;
    void SetTextSmoothing(TextSmoothing mode) override;
    TextSmoothing GetTextSmoothing() const override { return smoothing_; }

    void SetBackColor(int32_t color) override { backColor_ = color; }
    int32_t BackColor() const override { return backColor_; }
    void SetForeColor(int32_t color) override { foreColor_ = color; }
    int32_t ForeColor() const override { return foreColor_; }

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
    int TextHeight(const std::string& text) const override;

    int32_t Point(int x, int y) const override;
    void PSet(int x, int y) override { PSet(x, y, foreColor_); }
    void PSet(int x, int y, int32_t color) override;

    void ReadRow(int y, uint32_t* out) const override;
    void ReadPixels(std::vector<uint32_t>& out) const override;
    void WriteRow(int y, const uint32_t* pixels) override;

    void SaveImage(const std::string& path) const override;
    std::string ImageBytes(const std::string& path) const override;
    void LoadPicture(const std::string& path) override;
    int PictureWidth() const override { return picture_.width(); }
    int PictureHeight() const override { return picture_.height(); }

    // The bitmap, for widgets that show the surface. Null while the surface has no area.
    const QImage& Image() const { return image_; }

    // Largest side and area a surface may have; larger requests fail with "Out of memory"
    // instead of exhausting the machine.
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 256LL * 1024 * 1024;

  private:
    void ApplyFont();
    int CharWidth(unsigned char byte) const;
    void ShowPicture();

    QImage image_;  // Format_RGB32; null when width or height is 0
    QImage picture_;
    int width_ = 0;
    int height_ = 0;
    int32_t backColor_ = 0xFFFFFF;
    int32_t foreColor_ = 0x000000;
    int currentX_ = 0;
    int currentY_ = 0;
    FontSpec requested_;
    // The font file last drawn from and the family the font system knows its face by.
    std::string drawnFile_;
    QString drawnFamily_;
    TextSmoothing smoothing_ = TextSmoothing::System;
    QFont font_;  // what is drawn with; underline and strikethrough are drawn separately
    int ascent_ = 0;
    int lineHeight_ = 0;
    int underlinePos_ = 0;
    int strikeOutPos_ = 0;
    int lineWidth_ = 1;
    mutable std::array<int, 256> widths_{};  // per byte, -1 until first asked
    mutable int widthsPage_ = 0;             // the code page the widths were taken in
};
