#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/GpCanvas.h"
#include "output/QebReader.h"

// Draws text with a decoded QEB font as a GP32 program draws it: the reference the drawing code
// shipped for GP32 programs follows bit for bit (see the README's drawing rules).
// Text is bytes of the code page, each taken as unsigned; CR LF, a lone CR and a lone LF each
// start a new line.
// How one text is drawn, as a GP32 program asks for it per call. Color -1 keeps the strip's
// colours, any other value is a GP32 colour word (its low 16 bits) that every strip pixel which
// would be drawn takes; ShadowColor -1 keeps the font's. Opacity, clamped to 0..31, scales every
// mask level a to (a * Opacity + 15) div 31; a font without mask, and the strip of a shadow-mask
// font, are blended at level Opacity (31 writes the pixels as stored, 0 draws nothing).
struct QebStyle {
    long long Color = -1;
    long long ShadowColor = -1;
    int Opacity = 31;
};

class QebRenderer {
  public:
    // The font must outlive the renderer.
    explicit QebRenderer(const QebFont& font);

    // The shadow position relative to the neutral one; the font's default (ShadowXPos,
    // ShadowYPos) until set. Only a shadow-mask font draws a shadow.
    void SetShadow(int x, int y);
    int ShadowX() const { return shadowX_; }
    int ShadowY() const { return shadowY_; }
    // The style of every text drawn from now on; the default draws the font as stored.
    void SetStyle(const QebStyle& style) { style_ = style; }

    // Advance of one byte: left indent + width + right indent + character separation for a
    // byte of the table, default width + character separation for any other.
    int Advance(unsigned char byte) const;
    // Sum of a line's advances, less one character separation when the line holds any byte
    // (a line break ends the line: bytes after it do not count); the widest line of a text.
    // Text without line breaks is one line.
    int LineWidth(const std::string& line) const;
    int TextWidth(const std::string& text) const;
    // L x default height + (L - 1) x line separation for L lines; 0 for an empty text.
    int TextHeight(const std::string& text) const;

    // Draws the text with its first line's top-left corner at (x, y), clipped to the canvas, in
    // the style set. Returns the pen x after the last byte: x after a line break, for an empty
    // text and for a font that cannot be drawn.
    long long DrawText(GpCanvas& canvas, int x, int y, const std::string& text) const;

    // The top-left corner of a place in a text, on the canvas's coordinates.
    struct Place {
        long long X;
        long long Y;
    };
    // Draws a text with holes: the byte indexes (ascending) of places the caller has no byte
    // for, such as characters outside the code page. A hole draws nothing and advances as a
    // byte outside the table does; the places of the holes are returned, in order, so the
    // caller can mark them (each is default width x default height).
    std::vector<Place> DrawText(GpCanvas& canvas, int x, int y, const std::string& text,
                                const std::vector<size_t>& holes) const;

    // Where the pixels DrawText may write for character k lie, relative to the pen and the top
    // of its line, with the current shadow position: a strip pixel that is not transparent, a
    // mask level above 0 over the strip cell (generic mask) or at the shadow (shadow mask).
    // Columns Left..Right and rows Top..Bottom; Any is false when it writes none.
    struct Ink {
        bool Any = false;
        int Left = 0;
        int Right = -1;
        int Top = 0;
        int Bottom = -1;
        void Take(int x, int y);
    };
    Ink InkOf(int k) const;

    // How far from a character's pen and its line's top the pixels it draws can lie, for
    // readers that take only what can show: Left and Top (0 or less) are the furthest a pixel
    // can lie left of the pen and above the line's top; MinAdvance the smallest advance of any
    // byte; LineStep the distance from one line's top to the next.
    struct Reach {
        long long Left = 0;
        long long Top = 0;
        int MinAdvance = 0;
        int LineStep = 0;
    };
    Reach CharacterReach() const;

    // Index of a byte in the character table (its first occurrence), -1 when it is not there.
    int IndexOf(unsigned char byte) const { return index_[byte]; }
    // True when the font is drawn through a generic mask, or a shadow mask.
    bool HasGenericMask() const;
    bool HasShadowMask() const;

  private:
    // Calls visit(k, cell left, line top) for every byte of the table, in text order. A byte
    // at one of the holes (ascending indexes, when given) is taken as outside the table, and
    // its place is added to *places when that is given. Returns the pen x at the end.
    template <class Visit>
    long long Layout(long long x, long long y, const std::string& text, Visit visit,
                     const std::vector<size_t>* holes = nullptr,
                     std::vector<Place>* places = nullptr) const;
    long long Draw(GpCanvas& canvas, int x, int y, const std::string& text,
                   const std::vector<size_t>* holes, std::vector<Place>* places) const;
    long long LineWidthOf(const std::string& text, size_t& at) const;
    void DrawPlainCell(GpCanvas& canvas, int k, long long left, long long top) const;
    void DrawMaskedCell(GpCanvas& canvas, int k, long long left, long long top) const;
    void DrawShadowCell(GpCanvas& canvas, int k, long long left, long long top) const;

    const QebFont* font_;
    int shadowX_;
    int shadowY_;
    QebStyle style_;
    bool drawable_ = false;  // the decoded parts agree in size; a hand-built font may not
    std::array<int16_t, 256> index_;
    // Per character: first column of its strip cell and of its mask cell, and its advance.
    std::vector<int> stripStart_;
    std::vector<int> maskStart_;
    std::vector<int> advance_;
};
