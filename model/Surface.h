#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The font attributes a surface renders with. Face names are code-page text, as everywhere
// in the core. Reading a surface's font back gives what the font system actually chose.
struct FontSpec {
    std::string Name;
    // The TrueType or OpenType file the face is drawn from; empty for an installed face.
    std::string File;
    float Size = 0.0f;  // points, as on a 96-dpi screen
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    bool Underline = false;
};

// How glyph edges are rendered. System follows the desktop's setting.
enum class TextSmoothing { System, On, Off };

// A raster drawing surface with a persistent bitmap, measured in pixels. Colours are
// 0x00BBGGRR (red in the low byte) on both sides of the port.
class Surface {
  public:
    virtual ~Surface() = default;

    virtual void SetFont(const FontSpec& font) = 0;
    virtual FontSpec Font() const = 0;
    virtual void SetTextSmoothing(TextSmoothing mode) = 0;
    virtual TextSmoothing GetTextSmoothing() const = 0;

    virtual void SetBackColor(int32_t color) = 0;
    virtual int32_t BackColor() const = 0;
    virtual void SetForeColor(int32_t color) = 0;
    virtual int32_t ForeColor() const = 0;

    // Resizing keeps what was drawn where old and new area overlap; new pixels are BackColor.
    virtual void SetSize(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Every pixel becomes BackColor (with the picture, if one is loaded, at the top-left);
    // the text position returns to (0, 0).
    virtual void Cls() = 0;

    virtual void SetCurrentX(int x) = 0;
    virtual int CurrentX() const = 0;
    virtual void SetCurrentY(int y) = 0;
    virtual int CurrentY() const = 0;

    // Draws text in ForeColor, transparently, with the top-left corner of its text cell at
    // (CurrentX, CurrentY); afterwards CurrentX has advanced by TextWidth(text).
    virtual void Print(const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int TextHeight(const std::string& text) const = 0;

    // Colour of a pixel as written or loaded; -1 outside the surface.
    virtual int32_t Point(int x, int y) const = 0;
    virtual void PSet(int x, int y) = 0;
    virtual void PSet(int x, int y, int32_t color) = 0;

    // Bulk reads for scanning: row y (Width() pixels) or the whole buffer, row after row.
    // They give exactly what Point gives pixel by pixel.
    virtual void ReadRow(int y, uint32_t* out) const = 0;
    virtual void ReadPixels(std::vector<uint32_t>& out) const = 0;
    // Bulk write of row y (Width() pixels): exactly what PSet does pixel by pixel, which is
    // what it does unless a surface knows a faster way.
    virtual void WriteRow(int y, const uint32_t* pixels) {
        for (int x = 0; x < Width(); ++x) {
            PSet(x, y, static_cast<int32_t>(pixels[x]));
        }
    }

    // Writes the bitmap as a Windows bitmap file; throws AppError on failure.
    virtual void SaveImage(const std::string& path) const = 0;
    // The bytes SaveImage would write, for writers that must draw every file before they write
    // the first; path only names the file in messages. Throws AppError on failure.
    virtual std::string ImageBytes(const std::string& path) const = 0;
    // Makes the file the surface's picture and shows it at the top-left over BackColor;
    // "" removes the picture. Throws AppError when the file cannot be read as a picture.
    virtual void LoadPicture(const std::string& path) = 0;
    // Size in pixels of the picture loaded last; 0 x 0 when none is loaded.
    virtual int PictureWidth() const = 0;
    virtual int PictureHeight() const = 0;
};
