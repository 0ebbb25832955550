// The character strip and the alpha mask: every character in its own cell, side by side in
// font order, as the QEB file and the retouching bitmaps lay them out.
#include <cstdint>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Checked.h"
#include "model/Lettrix.h"
#include "model/Surface.h"

namespace {

const char* const kSource = "Lettrix";

int16_t ToInt16(long long value) {
    return Checked::ToInt16(value, kSource);
}

// Rounds towards minus infinity, so a negative increment puts the odd column before the ink.
int16_t HalfDown(long long value) {
    return ToInt16(value >= 0 ? value / 2 : -((-value + 1) / 2));
}

// What differs between the strip and the mask.
struct Layout {
    int32_t back;
    int32_t fore;
    int16_t width;
    int16_t height;
    int16_t widthInc;   // horizontal increment of every cell
    int16_t heightInc;  // vertical increment of the strip
    bool grey;          // smoothing pass: grey levels instead of the text colour
};

uint32_t Grey(uint32_t color) {
    const uint32_t g = ((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 3;
    return g | g << 8 | g << 16;
}

// Visits every pixel that differs from the background, top row first and left to right, and
// writes only the pixels whose colour changes.
void Normalise(Surface& bitmap, bool grey) {
    std::vector<uint32_t> pixels;
    bitmap.ReadPixels(pixels);
    const auto back = static_cast<uint32_t>(bitmap.BackColor());
    const auto fore = static_cast<uint32_t>(bitmap.ForeColor());
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            if (pixel == back) {
                continue;
            }
            const uint32_t target = grey ? Grey(pixel) : fore;
            if (pixel != target) {
                bitmap.PSet(x, y, static_cast<int32_t>(target));
            }
        }
    }
}

void Draw(Lettrix& project, Surface& bitmap, int16_t count, int16_t from, bool antialiased,
          const Layout& layout) {
    const int16_t fontTop = project.GetFontTop();  // measures first when stale
    const std::string chars = project.FontChars();
    const std::vector<Char>& records = project.Characters();
    if (records.size() != chars.size()) {
        // Metrics and characters always agree once measured; anything else is a broken caller.
        throw AppError::InvalidArgument(kSource);
    }
    bitmap.SetFont(project.RenderFont());
    bitmap.SetBackColor(layout.back);
    bitmap.SetForeColor(layout.fore);
    bitmap.SetSize(layout.width, layout.height);
    bitmap.Cls();
    bitmap.SetCurrentY(ToInt16(HalfDown(layout.heightInc) - fontTop));

    const int16_t before = HalfDown(layout.widthInc);
    const int16_t after = HalfDown(layout.widthInc + 1);
    int16_t p = 0;
    for (size_t k = 1; k <= chars.size(); ++k) {
        const Char& record = records[k - 1];
        const int16_t e = ToInt16(before + p);
        bitmap.SetCurrentX(ToInt16(e - record.Left));
        if (k >= static_cast<size_t>(from) && (k - static_cast<size_t>(from)) % count == 0) {
            bitmap.Print(std::string(1, chars[k - 1]));
        }
        p = ToInt16(ToInt16(e + record.Width) + after);
    }
    if (antialiased) {
        Normalise(bitmap, layout.grey);
    }
}

void CheckSelection(int16_t count, int16_t from) {
    if (count < 1 || from < 1 || from > count) {
        throw AppError::InvalidArgument(kSource);
    }
}

void CheckSize(int16_t width, int16_t height) {
    if (width < 0 || height < 0) {
        throw AppError(ErrorNumber::InvalidArgument, kSource,
                       "The cell increments leave the bitmap with a negative size");
    }
}

}  // namespace

void Lettrix::QebGenerateBitmap(Surface& bitmap, int16_t count, int16_t from, bool antialiased) {
    CheckSelection(count, from);
    Layout layout{};
    layout.back = TransColor;
    layout.fore = Color;
    layout.width = QebGetBitmapWidth();  // brings the metrics up to date
    layout.height = QebGetBitmapHeight(false);
    layout.widthInc = CharWidthInc;
    layout.heightInc = CharHeightInc;
    layout.grey = false;
    CheckSize(layout.width, layout.height);
    Draw(*this, bitmap, count, from, antialiased, layout);
}

void Lettrix::QebGenerateMask(Surface& bitmap, int16_t count, int16_t from, bool antialiased) {
    CheckSelection(count, from);
    Layout layout{};
    layout.back = InvertMask ? 0xFFFFFF : 0x000000;
    layout.fore = InvertMask ? 0x000000 : 0xFFFFFF;
    layout.width = QebGetMaskWidth();
    layout.height = QebGetMaskHeight();
    layout.widthInc = ToInt16(CharWidthInc + MaskWidthInc);
    layout.heightInc = ToInt16(CharHeightInc + MaskHeightInc);
    layout.grey = true;
    CheckSize(layout.width, layout.height);
    Draw(*this, bitmap, count, from, antialiased, layout);
}

int16_t Lettrix::QebGetBitmapWidth() {
    if (Obsolete) {
        CalculateMetrics();
    }
    int16_t width = 0;
    for (const Char& record : characters_) {
        width = ToInt16(width + ToInt16(record.Width + CharWidthInc));
    }
    return width;
}

int16_t Lettrix::QebGetBitmapHeight(bool) {
    return QebDefaultHeight();
}

int16_t Lettrix::QebGetMaskWidth() {
    if (!Masked) {
        return 0;
    }
    const int16_t strip = QebGetBitmapWidth();
    const auto cells = static_cast<long long>(characters_.size());
    return ToInt16(strip + ToInt16(cells * MaskWidthInc));
}

int16_t Lettrix::QebGetMaskHeight() {
    if (!Masked) {
        return 0;
    }
    return ToInt16(QebGetBitmapHeight(false) + MaskHeightInc);
}
