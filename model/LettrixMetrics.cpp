// Measurement of the font's characters: each one is printed on the measuring surface and its
// pixels are scanned for the ink box. The records and font-wide values are cached until the
// face, size, style or character set change.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Checked.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Surface.h"

namespace {

const char* const kSource = "Lettrix";

// Metrics are 16-bit: compute wide, refuse what does not fit.
int16_t ToInt16(long long value) {
    return Checked::ToInt16(value, kSource);
}

char ToByte(long long value) {
    return static_cast<char>(Checked::ToByte(value, kSource));
}

// The indent tables hold signed bytes, which every reader takes as -128..127: a value beyond
// that would come back as another number (204 as -52), so it is refused as an overflow, as in
// the header's signed fields.
char ToSignedByte(long long value) {
    if (value < -128 || value > 127) {
        throw AppError::Overflow(kSource);
    }
    return ToByte(value < 0 ? value + 256 : value);
}

Surface& Measuring() {
    Surface* surface = MeasuringSurface();
    if (surface == nullptr) {
        throw AppError(ErrorNumber::InvalidArgument, kSource,
                       "No measuring surface is available to measure the characters on");
    }
    return *surface;
}

// The bounding box of the pixels that differ from the background, in surface coordinates.
// This is what scanning from each side and stopping at the first hit finds, read from the
// whole buffer at once.
struct InkBox {
    bool inked = false;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

InkBox FindInk(const std::vector<uint32_t>& pixels, int width, int height, uint32_t back) {
    InkBox box;
    const auto row = [&](int y) { return pixels.data() + static_cast<size_t>(y) * width; };
    const auto rowHasInk = [&](int y) {
        const uint32_t* r = row(y);
        return std::any_of(r, r + width, [back](uint32_t p) { return p != back; });
    };
    int top = 0;
    while (top < height && !rowHasInk(top)) {
        ++top;
    }
    if (top == height) {
        return box;
    }
    int bottom = height - 1;
    while (!rowHasInk(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint32_t* r = row(y);
        // Only columns outside the box found so far can widen it.
        for (int x = 0; x < left; ++x) {
            if (r[x] != back) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (r[x] != back) {
                right = x;
                break;
            }
        }
    }
    box.inked = true;
    box.top = top;
    box.left = left;
    box.bottom = bottom;
    box.right = right;
    return box;
}

// Height of the union of the inked records' boxes; blank records take no part.
int16_t FontHeightOf(const std::vector<Char>& records) {
    bool any = false;
    int16_t top = 0;
    int16_t bottom = 0;
    for (const Char& record : records) {
        if (!record.Inked()) {
            continue;
        }
        const int16_t last = ToInt16(record.Top + record.Height - 1);
        top = any ? std::min(top, record.Top) : record.Top;
        bottom = any ? std::max(bottom, last) : last;
        any = true;
    }
    return any ? ToInt16(bottom - top + 1) : int16_t{0};
}

}  // namespace

void Lettrix::CalculateMetrics() {
    Surface& surface = Measuring();
    characters_.clear();
    const std::string chars = FontChars();
    const int16_t w = GetDefaultWidth();

    surface.SetFont(RenderFont());
    surface.SetBackColor(TransColor);
    surface.SetForeColor(Color);
    const int16_t height = ToInt16(surface.TextHeight("X"));
    const auto back = static_cast<uint32_t>(surface.BackColor());

    std::vector<Char> records;
    records.reserve(chars.size());
    std::vector<uint32_t> pixels;
    for (const char c : chars) {
        const std::string one(1, c);
        Char record;
        record.TextHeight = ToInt16(surface.TextHeight(one));
        record.TextWidth = ToInt16(surface.TextWidth(one));
        // Margins of w columns on both sides catch ink that lies outside the advance.
        surface.SetSize(ToInt16(w + record.TextWidth + w), height);
        surface.Cls();
        surface.SetCurrentX(0);
        surface.SetCurrentY(0);
        surface.Print(" " + one);
        surface.ReadPixels(pixels);
        const InkBox ink = FindInk(pixels, surface.Width(), surface.Height(), back);
        if (ink.inked) {
            record.Top = ToInt16(ink.top);
            record.Left = ToInt16(ink.left - w);
            record.Height = ToInt16(ink.bottom - ink.top + 1);
            record.Width = ToInt16(ink.right - ink.left + 1);
        }
        records.push_back(record);
    }

    characters_ = std::move(records);
    Obsolete = false;
    defaultWidth_ = w;
    defaultHeight_ = GetFontHeight();
    lineSep_ = ToInt16(height - defaultHeight_);
}

int16_t Lettrix::GetDefaultWidth() {
    Surface& surface = Measuring();
    surface.SetFont(RenderFont());
    return ToInt16(surface.TextWidth(" "));
}

int16_t Lettrix::DefaultWidth() {
    if (Obsolete) {
        CalculateMetrics();
    }
    return defaultWidth_;
}

int16_t Lettrix::DefaultHeight() {
    if (Obsolete) {
        CalculateMetrics();
    }
    return defaultHeight_;
}

int16_t Lettrix::LineSep() {
    if (Obsolete) {
        CalculateMetrics();
    }
    return lineSep_;
}

int16_t Lettrix::GetFontHeight() {
    if (Obsolete) {
        CalculateMetrics();
        return defaultHeight_;
    }
    return FontHeightOf(characters_);
}

int16_t Lettrix::GetFontTop() {
    if (Obsolete) {
        CalculateMetrics();
    }
    int16_t top = -1;
    for (const Char& record : characters_) {
        if (record.Inked() && (top < 0 || record.Top < top)) {
            top = record.Top;
        }
    }
    return top;
}

int16_t Lettrix::QebDefaultWidth() {
    return ToInt16(DefaultWidth() + CharWidthInc);
}

int16_t Lettrix::QebDefaultHeight() {
    return ToInt16(DefaultHeight() + CharHeightInc);
}

int16_t Lettrix::QebMaxCharWidth() const {
    int16_t widest = 0;
    for (const Char& record : characters_) {
        widest = std::max(widest, record.Width);
    }
    return ToInt16(widest + CharWidthInc);
}

int16_t Lettrix::QebMaxCharHeight() const {
    int16_t tallest = 0;
    for (const Char& record : characters_) {
        tallest = std::max(tallest, record.Height);
    }
    return ToInt16(tallest + CharHeightInc);
}

std::string Lettrix::QebCharWidths() const {
    std::string bytes;
    bytes.reserve(characters_.size());
    for (const Char& record : characters_) {
        bytes += ToByte(ToInt16(record.Width + CharWidthInc));
    }
    return bytes;
}

std::vector<Lettrix::Indents> Lettrix::FinalIndents() const {
    const std::string chars = FontChars();
    std::vector<Indents> indents;
    indents.reserve(characters_.size());
    for (size_t k = 0; k < characters_.size(); ++k) {
        const Char& record = characters_[k];
        Indents own{record.Left, record.TextWidth - (record.Left + record.Width)};
        if (k < chars.size()) {
            const auto set = Settings.Spacing.find(static_cast<unsigned char>(chars[k]));
            if (set != Settings.Spacing.end()) {
                own = {set->second.Left, set->second.Right};
            }
        }
        indents.push_back(own);
    }
    if (Settings.Fixed == FixedWidth::None) {
        return indents;
    }
    // Every affected character takes the widest affected advance, the difference shared
    // between its indents (the odd pixel on the right), so its ink stays centred.
    const auto affected = [&](size_t k) {
        const auto byte = k < chars.size() ? static_cast<unsigned char>(chars[k]) : 0;
        return Settings.Fixed == FixedWidth::All || (byte >= 0x30 && byte <= 0x39);
    };
    const auto advance = [&](size_t k) {
        return static_cast<long long>(indents[k].Left) + characters_[k].Width + CharWidthInc +
               indents[k].Right;
    };
    long long widest = std::numeric_limits<long long>::min();
    for (size_t k = 0; k < indents.size(); ++k) {
        if (affected(k)) {
            widest = std::max(widest, advance(k));
        }
    }
    for (size_t k = 0; k < indents.size(); ++k) {
        if (affected(k)) {
            const long long d = widest - advance(k);
            indents[k].Left += d / 2;
            indents[k].Right += d - d / 2;
        }
    }
    return indents;
}

std::string Lettrix::CharLeftIndents() const {
    std::string bytes;
    bytes.reserve(characters_.size());
    for (const Indents& indents : FinalIndents()) {
        bytes += ToSignedByte(indents.Left);
    }
    return bytes;
}

std::string Lettrix::CharRightIndents() const {
    std::string bytes;
    bytes.reserve(characters_.size());
    for (const Indents& indents : FinalIndents()) {
        bytes += ToSignedByte(indents.Right);
    }
    return bytes;
}
