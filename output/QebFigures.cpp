/*
 * Measures a decoded font without encoding it: raw and run-length sizes for the whole and per
 * character, the memory for decoding, and the pixels whose colour is neither transparent nor the
 * text colour. The size functions count runs with RleBytes and RunBytes, whose arithmetic has to
 * match the encoder's PutRun. ByteFigures and CharShares check the pixel count first, because the
 * run loops index by width and height. The fringe functions build on IsTransparentPixel and go
 * through the pixels without using the dimensions.
 */
#include "output/QebFigures.h"

#include <algorithm>
#include <array>

#include "output/QebFormat.h"

namespace {

// Clears bit 0, the intensity, and keeps the three 5-bit components.
constexpr uint16_t kComponents = 0xFFFE;

// Bytes of one run of n equal values: pieces of 255 take two bytes each, then 8..255 two,
// 1..7 one.
size_t RunBytes(size_t n) {
    // 600 gives 2 x 2 bytes for the full pieces and 2 for the remaining 90, six in all.
    size_t bytes = (n / 255) * 2;
    n %= 255;
    if (n >= 8) {
        bytes += 2;
    } else if (n > 0) {
        bytes += 1;
    }
    return bytes;
}

// RLE bytes of columns [from, to) of every row, for a value taken from each pixel index.
template <class Value>
size_t RleBytes(int width, int height, int from, int to, Value value) {
    size_t bytes = 0;
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        int x = from;
        while (x < to) {
            const auto v = value(row + x);
            int end = x + 1;
            // Stopping at to cuts a run at the row end or cell edge; the encoder's PutRow also
            // codes each row by itself.
            while (end < to && value(row + end) == v) {
                ++end;
            }
            bytes += RunBytes(static_cast<size_t>(end - x));
            x = end;
        }
    }
    return bytes;
}

size_t StripRle(const QebFont& font, int from, int to) {
    size_t bytes = 0;
    // Red, green and blue sit at these shifts in a colour word, and each is coded as its own
    // plane.
    for (const int shift : {11, 6, 1}) {
        bytes += RleBytes(font.Width, font.Height, from, to,
                          [&](size_t i) { return (font.Pixels[i] >> shift) & 31; });
    }
    return bytes;
}

size_t MaskRle(const QebFont& font, int from, int to) {
    return RleBytes(font.MaskWidth, font.MaskHeight, from, to,
                    [&](size_t i) { return font.MaskLevels[i]; });
}

bool Masked(const QebFont& font) {
    // The flag alone is not enough: the level count must equal width times height before MaskRle
    // may index it.
    return font.Has(QebFlag::Mask) &&
           font.MaskLevels.size() == static_cast<size_t>(font.MaskWidth) * font.MaskHeight;
}

bool Sound(const QebFont& font) {
    // The signs are tested first, since a negative dimension cast to size_t would turn into a huge
    // number.
    return font.Width >= 0 && font.Height >= 0 &&
           font.Pixels.size() == static_cast<size_t>(font.Width) * font.Height;
}

}  // namespace

size_t WorkSize(const QebFont& font) {
    size_t size = 0;
    if (font.Has(QebFlag::BitmapRle)) {
        size += 2 * static_cast<size_t>(std::max(font.Width, 0)) *
                static_cast<size_t>(std::max(font.Height, 0));
    }
    if (font.Has(QebFlag::Mask) && font.Has(QebFlag::MaskRle)) {
        size += static_cast<size_t>(std::max(font.MaskWidth, 0)) *
                static_cast<size_t>(std::max(font.MaskHeight, 0));
    }
    return size;
}

QebByteFigures ByteFigures(const QebFont& font) {
    QebByteFigures figures;
    if (!Sound(font)) {
        // A pixel count that does not match gives all-zero figures instead of an error.
        return figures;
    }
    figures.StripRaw = 2 * font.Pixels.size();
    figures.StripRle = StripRle(font, 0, font.Width);
    if (Masked(font)) {
        figures.MaskRaw = font.MaskLevels.size();
        figures.MaskRle = MaskRle(font, 0, font.MaskWidth);
    }
    return figures;
}

std::vector<QebCharShare> CharShares(const QebFont& font) {
    std::vector<QebCharShare> shares;
    if (!Sound(font)) {
        return shares;
    }
    const bool masked = Masked(font);
    int strip = 0;
    int mask = 0;
    for (size_t k = 0; k < font.Widths.size(); ++k) {
        // With widths 10 and 12 and MaskWidthInc 2, the second character covers strip columns 10
        // to 21 and mask columns 12 to 25.
        QebCharShare share;
        share.Index = static_cast<int>(k);
        const int width = font.Widths[k];
        // A cell beyond the strip's right edge ends before it starts; max then makes its raw share
        // zero, and RleBytes finds no columns.
        const int stripEnd = std::min(strip + width, font.Width);
        share.Raw = 2 * static_cast<size_t>(std::max(stripEnd - strip, 0)) * font.Height;
        share.Rle = StripRle(font, strip, stripEnd);
        if (masked) {
            const int maskEnd = std::clamp(mask + width + font.MaskWidthInc, 0, font.MaskWidth);
            const int maskFrom = std::clamp(mask, 0, font.MaskWidth);
            if (maskEnd > maskFrom) {
                share.Raw += static_cast<size_t>(maskEnd - maskFrom) * font.MaskHeight;
                share.Rle += MaskRle(font, maskFrom, maskEnd);
            }
        }
        strip += width;
        mask += width + font.MaskWidthInc;
        shares.push_back(share);
    }
    return shares;
}

bool IsTransparentPixel(const QebFont& font, uint16_t word) {
    if (font.Has(QebFlag::BitmapRle)) {
        // RLE data carries no intensity bit, so 0x0020 and 0x0021 are the same colour here.
        return (word & kComponents) == (font.TransparentColor & kComponents);
    }
    return word == font.TransparentColor;
}

std::optional<uint16_t> MainStripColor(const QebFont& font) {
    // Counted by components: 15 bits, one slot each.
    std::vector<uint32_t> counts(1u << 15, 0);
    bool any = false;
    for (const uint16_t word : font.Pixels) {
        if (!IsTransparentPixel(font, word)) {
            ++counts[word >> 1];
            any = true;
        }
    }
    // With all counts zero, max_element would return slot 0, as if black had been found.
    if (!any) {
        return std::nullopt;
    }
    // The first of the highest counts is the lower word.
    const auto best = std::max_element(counts.begin(), counts.end());
    // The slot is the word without bit 0, so slot 0x10 gives 0x21, with the intensity bit set.
    return static_cast<uint16_t>((best - counts.begin()) << 1 | 1);
}

std::vector<bool> FringeMap(const QebFont& font, uint16_t textColor) {
    std::vector<bool> map(font.Pixels.size(), false);
    for (size_t i = 0; i < font.Pixels.size(); ++i) {
        const uint16_t word = font.Pixels[i];
        map[i] =
            !IsTransparentPixel(font, word) && (word & kComponents) != (textColor & kComponents);
    }
    return map;
}

size_t CountFringe(const QebFont& font, uint16_t textColor) {
    // Counting the map keeps the number and the marked pixels in agreement.
    const std::vector<bool> map = FringeMap(font, textColor);
    return static_cast<size_t>(std::count(map.begin(), map.end(), true));
}

size_t CountFringe(const QebFont& font) {
    const auto main = MainStripColor(font);
    return main ? CountFringe(font, *main) : 0;
}
