/*
 * Turns the bytes of a QEB font into a QebFont with its strip and mask decoded, or throws an
 * AppError that names the first fault met. ReadQebFile compares the header with the file's length
 * before it loads the rest, then passes the bytes to ReadQeb. That function parses the header,
 * slices the character tables and sends the bitmap and mask ranges to DecodeStrip and DecodeMask.
 * Both decoders pull bytes through a Section, which checks bounds and counts what was used. Header
 * checks come first because the slices and buffer sizes are computed from those fields.
 */
#include "output/QebReader.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "output/Project.h"

namespace {

const char* const kSource = "ReadQeb";

// Leaves by exception, so the code after a call may rely on the condition just tested.
[[noreturn]] void Bad(const std::string& what) {
    throw AppError(kQebInvalidFormatError, kSource, "Invalid QEB file: " + what);
}

// One data section, [begin, end) of the file; every read is checked against its end.
class Section {
  public:
    Section(const uint8_t* data, size_t begin, size_t end, const char* what)
        : data_(data), pos_(begin), begin_(begin), end_(end), what_(what) {}

    // Throws instead of returning a filler byte, so the decoders need no length checks of their
    // own. An empty section fails on the first call.
    uint8_t Next() {
        if (pos_ >= end_) {
            Bad(std::string("the ") + what_ + " data ends too early");
        }
        return data_[pos_++];
    }
    size_t Used() const { return pos_ - begin_; }
    // Makes the section length exact: spare bytes are refused just as missing ones are. The
    // subtraction cannot wrap as long as begin <= end, because Next never moves pos_ past end_.
    void ExpectEnd() const {
        if (pos_ != end_) {
            Bad(std::string("the ") + what_ + " data has " + std::to_string(end_ - pos_) +
                " bytes more than its pixels need");
        }
    }

  private:
    const uint8_t* data_;
    size_t pos_;
    size_t begin_;
    size_t end_;
    const char* what_;
};

// Fills one plane of one row with run codes; a run may not cross the row's end.
void DecodeRun(Section& in, uint8_t* values, int width, int row) {
    int x = 0;
    while (x < width) {
        const uint8_t code = in.Next();
        int length;
        uint8_t value;
        // The short form packs the length 1..7 into the top three bits and the value into the low
        // five: 101 gives 101 >> 5 = 3 pixels of value 101 & 31 = 5. A code below 32 is itself the
        // value, and the next byte is a length of up to 255. Either way the value stays within
        // 0..31.
        if (code >= 32) {
            length = code >> 5;
            value = code & 31;
        } else {
            value = code;
            length = in.Next();
            // A zero length would consume two bytes without moving x. The short form cannot
            // produce it, since a code of 32 or more has a length of at least 1.
            if (length == 0) {
                Bad("a run of length 0 in row " + std::to_string(row));
            }
        }
        // Tested before the fill, so writes stay inside the width bytes of this row. With width 10
        // and x at 8, a length of 2 ends the row and 3 is refused.
        if (length > width - x) {
            Bad("a run crosses the end of row " + std::to_string(row));
        }
        for (int i = 0; i < length; ++i) {
            values[x + i] = value;
        }
        x += length;
    }
}

// Width and Height must be set beforehand, as they decide how much is read. The section is a copy,
// so its cursor belongs to this call.
void DecodeStrip(Section in, bool rle, QebFont& font) {
    const size_t count = static_cast<size_t>(font.Width) * font.Height;
    font.Pixels.assign(count, 0);
    if (!rle) {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t low = in.Next();
            // The low byte is read in its own statement because C++ does not fix the order in
            // which the operands of | are evaluated. Bytes 0x34, 0x12 give 0x1234.
            font.Pixels[i] = static_cast<uint16_t>(low | in.Next() << 8);
        }
    } else {
        // Holds the three planes of one row and is reused for the next. No stale values survive,
        // because DecodeRun either fills the whole plane or throws.
        std::vector<uint8_t> planes(static_cast<size_t>(font.Width) * 3);
        for (int y = 0; y < font.Height; ++y) {
            for (int k = 0; k < 3; ++k) {
                DecodeRun(in, planes.data() + static_cast<size_t>(k) * font.Width, font.Width, y);
            }
            uint16_t* row = font.Pixels.data() + static_cast<size_t>(y) * font.Width;
            for (int x = 0; x < font.Width; ++x) {
                // Puts the five-bit planes at bits 11, 6 and 1: values 31, 0 and 1 give 0xF800 | 0
                // | 2 | 1 = 0xF803.
                row[x] = static_cast<uint16_t>(planes[x] << 11 | planes[font.Width + x] << 6 |
                                               planes[2 * font.Width + x] << 1 | 1);
            }
        }
    }
    in.ExpectEnd();
    font.BitmapDataSize = in.Used();
}

void DecodeMask(Section in, bool rle, QebFont& font) {
    const size_t count = static_cast<size_t>(font.MaskWidth) * font.MaskHeight;
    font.MaskLevels.assign(count, 0);
    if (!rle) {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t level = in.Next();
            // Raw bytes can exceed 31, run values cannot, so the check is needed here alone. Blend
            // in the renderer computes 31 - a unsigned and relies on this range.
            if (level > 31) {
                Bad("a mask level of " + std::to_string(level) + ", above 31");
            }
            font.MaskLevels[i] = level;
        }
    } else {
        for (int y = 0; y < font.MaskHeight; ++y) {
            DecodeRun(in, font.MaskLevels.data() + static_cast<size_t>(y) * font.MaskWidth,
                      font.MaskWidth, y);
        }
    }
    in.ExpectEnd();
    font.MaskDataSize = in.Used();
}

void ReadHeader(const uint8_t* h, QebFont& font) {
    // Replaces just the header part of the font; the tables and decoded fields are left as they
    // were.
    static_cast<QebHeader&>(font) = QebHeader::Parse(h);
    if (!font.HasSignature) {
        Bad("no QEB signature");
    }
    if (font.Version != Qeb::FormatVersion) {
        Bad("format version " + std::to_string(font.Version) + " is not supported");
    }
    font.FontName = font.NameUpToZero();
}

}  // namespace

QebFont ReadQeb(const uint8_t* data, size_t size) {
    // QebHeader::Parse gets a pointer without a length, so the size has to be checked before it is
    // called.
    if (data == nullptr || size < Qeb::HeaderSize) {
        Bad("shorter than the " + std::to_string(Qeb::HeaderSize) + "-byte header");
    }
    QebFont font;
    ReadHeader(data, font);
    if (!font.Has(QebFlag::Color16)) {
        Bad("8-bit colour fonts are not supported");
    }
    if (!Project::IsValidQebHeader(data, size)) {
        Bad("the bitmap offset " + std::to_string(font.BitmapOffset) +
            " does not follow the character tables");
    }
    if (font.FileSize < 0 || static_cast<size_t>(font.FileSize) != size) {
        Bad("the header gives a length of " + std::to_string(font.FileSize) +
            " bytes, the file has " + std::to_string(size));
    }
    const size_t n = font.CharCount;
    const size_t bitmapOffset = static_cast<size_t>(font.BitmapOffset);
    if (bitmapOffset > size) {
        Bad("the character tables end after the file");
    }
    // The tables follow the header one after another, n bytes each.
    const uint8_t* const tables = data + Qeb::HeaderSize;
    // With n = 3 the characters are bytes 0..2, the widths 3..5, and, when present, the left
    // indents 6..8 and the right indents 9..11.
    font.Chars.assign(reinterpret_cast<const char*>(tables), n);
    font.Widths.assign(tables + n, tables + 2 * n);
    if (font.Has(QebFlag::Indents)) {
        font.LeftIndents.assign(tables + 2 * n, tables + 3 * n);
        font.RightIndents.assign(tables + 3 * n, tables + 4 * n);
    }

    // Widths of 5, 7 and 4 need a strip 16 wide. QebRenderer finds a character's columns by adding
    // up the widths before it, so a different total would misplace glyphs.
    long long widthSum = 0;
    for (const uint8_t w : font.Widths) {
        widthSum += w;
    }
    if (font.BitmapWidth < 0 || widthSum != font.BitmapWidth) {
        Bad("the bitmap width " + std::to_string(font.BitmapWidth) +
            " differs from the sum of the character widths, " + std::to_string(widthSum));
    }
    font.Width = font.BitmapWidth;
    font.Height = font.BitmapHeight;

    // The bitmap runs up to the mask, or to the end of the file without one. Together with
    // ExpectEnd this leaves no unclaimed bytes between or after the sections.
    size_t bitmapEnd = size;
    if (font.Has(QebFlag::Mask)) {
        if (font.MaskOffset < font.BitmapOffset || static_cast<size_t>(font.MaskOffset) > size) {
            Bad("the mask offset " + std::to_string(font.MaskOffset) + " lies outside the file");
        }
        bitmapEnd = static_cast<size_t>(font.MaskOffset);
    } else if (font.MaskOffset != 0) {
        Bad("a mask offset without a mask");
    }
    DecodeStrip(Section(data, bitmapOffset, bitmapEnd, "bitmap"), font.Has(QebFlag::BitmapRle),
                font);

    if (font.Has(QebFlag::Mask)) {
        // Each character's mask cell is MaskWidthInc wider than its strip cell, so the increment
        // counts n times across but once in height. Widths 5 and 7 with an increment of 2 give 12
        // + 2 * 2 = 16. Increments may be negative, hence the check below, which must precede the
        // buffer allocation in DecodeMask.
        font.MaskWidth = font.Width + static_cast<int>(n) * font.MaskWidthInc;
        font.MaskHeight = font.Height + font.MaskHeightInc;
        if (font.MaskWidth < 0 || font.MaskHeight < 0) {
            Bad("the mask increments give a negative mask size");
        }
        DecodeMask(Section(data, bitmapEnd, size, "mask"), font.Has(QebFlag::MaskRle), font);
    }
    return font;
}

QebFont ReadQeb(const std::string& bytes) {
    return ReadQeb(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

namespace {

// The most bytes a font with this header can hold: header, tables, and strip and mask at the
// costliest encoding (three planes of two-byte runs per pixel; two-byte runs per mask level).
int64_t LargestFileFor(const QebHeader& h) {
    const int64_t n = h.CharCount;
    const int64_t pixels = int64_t{std::max<int16_t>(h.BitmapWidth, 0)} * h.BitmapHeight;
    const int64_t maskWidth = int64_t{h.BitmapWidth} + n * h.MaskWidthInc;
    const int64_t maskHeight = int64_t{h.BitmapHeight} + h.MaskHeightInc;
    const int64_t levels = std::max<int64_t>(maskWidth, 0) * std::max<int64_t>(maskHeight, 0);
    // The four tables are counted even for a font without indents, which keeps this an upper
    // bound. One 8 x 10 character with no mask increments allows 4 + 480 + 160 bytes beyond the
    // header.
    return int64_t{Qeb::HeaderSize} + 4 * n + 6 * pixels + 2 * levels;
}

}  // namespace

// Only what the header says the font needs is read, and never more than the file holds: a
// huge file with a font's header costs no more memory than the font.
QebFont ReadQebFile(const std::string& path) {
    InputFile file(kSource);
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), kSource, path);
    }
    const int64_t length = file.Length();
    // Failures raised from here on do not name the file, so the handler adds the path. The open
    // error above is outside because it is given the path directly.
    try {
        std::string bytes(Qeb::HeaderSize, '\0');
        bytes.resize(file.Read(&bytes[0], bytes.size()));
        // A short or unsuitable header skips the loading. ReadQeb then receives no more than the
        // header's bytes and reports the fault itself.
        if (bytes.size() == Qeb::HeaderSize && Project::IsValidQebHeader(bytes)) {
            const QebHeader header =
                QebHeader::Parse(reinterpret_cast<const uint8_t*>(bytes.data()));
            if (header.FileSize != length) {
                Bad("the header gives a length of " + std::to_string(header.FileSize) +
                    " bytes, the file has " + std::to_string(length));
            }
            if (length > LargestFileFor(header)) {
                Bad("the header gives a length of " + std::to_string(header.FileSize) +
                    " bytes, more than its pixels can need (" +
                    std::to_string(LargestFileFor(header)) + ")");
            }
            bytes.resize(static_cast<size_t>(length));
            const size_t rest = static_cast<size_t>(length) - Qeb::HeaderSize;
            if (file.Read(&bytes[Qeb::HeaderSize], rest) != rest) {
                Bad("the file became shorter while it was read");
            }
        }
        return ReadQeb(bytes);
    } catch (const AppError& error) {
        throw AppError(error.Number, error.Source, error.Description + ": " + path);
    }
}
