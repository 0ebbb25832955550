#pragma once

#include <string>

#include "output/GpCanvas.h"
#include "output/QebReader.h"

// Draws text with a decoded QEB font as a GP32 program draws it: the reference the drawing code
// shipped for GP32 programs follows bit for bit (see the README's drawing rules).
// Text is bytes of the code page, each taken as unsigned; CR LF, a lone CR and a lone LF each
// start a new line.
class QebRenderer {
  public:
    // The font must outlive the renderer.
    explicit QebRenderer(const QebFont& font);

    // The shadow position relative to the neutral one; the font's default (ShadowXPos,
    // ShadowYPos) until set. Only a shadow-mask font draws a shadow.
    void SetShadow(int x, int y);
    int ShadowX() const { return shadowX_; }
    int ShadowY() const { return shadowY_; }

    // Advance of one byte: left indent + width + right indent + character separation for a
    // byte of the table, default width + character separation for any other.
    int Advance(unsigned char byte) const;
    // Sum of a line's advances, less one character separation when the line holds any byte;
    // the widest line of a text. Text without line breaks is one line.
    int LineWidth(const std::string& line) const;
    int TextWidth(const std::string& text) const;
    // L x default height + (L - 1) x line separation for L lines; 0 for an empty text.
    int TextHeight(const std::string& text) const;

    // Draws the text with its first line's top-left corner at (x, y), clipped to the canvas.
    void DrawText(GpCanvas& canvas, int x, int y, const std::string& text) const;

  private:
    const QebFont* font_;
    int shadowX_;
    int shadowY_;
};
