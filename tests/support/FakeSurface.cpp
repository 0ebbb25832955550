/*
 * Keeps pixels in memory and draws text on them with a table of 256 glyphs, one per byte value.
 * Print walks the bytes of a text, moves the pen by the same advances TextWidth adds up, and sends
 * the ink through DrawGlyph to PSet, where clipping happens. A loaded picture is held apart from
 * the visible pixels, so Cls can bring it back after drawing. Both buffers hold 0x00BBGGRR values
 * with the top row first, and nothing shows until SetSize has given the surface an area.
 * ImageBytes writes a bitmap form that LoadPicture reads back.
 */
#include "support/FakeSurface.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/AppError.h"
#include "model/SafeFile.h"

namespace {

constexpr int32_t kOutOfMemory = 7;

// Averages channel by channel, rounding down, so a carry from one channel cannot spill into the
// next. Black and white give 0x7F7F7F, as 255 / 2 is 127.
uint32_t Mean(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    }
    return out;
}

// Low byte first, as bitmap headers store numbers; Put32 builds on the same order, so 54 becomes
// the bytes 36 00 00 00 in hex.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The caller must make sure that at + 1 lies inside the string. The cast through unsigned char
// keeps bytes from 0x80 up from being sign-extended into the other byte.
uint32_t Get16(const std::string& in, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(in[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(in[at + 1])) << 8;
}

uint32_t Get32(const std::string& in, size_t at) {
    return Get16(in, at) | Get16(in, at + 2) << 16;
}

[[noreturn]] void BadPicture(const std::string& path) {
    throw AppError(ErrorNumber::InvalidPicture, "LoadPicture", "Invalid picture: " + path);
}

}  // namespace

FakeSurface::Glyph FakeSurface::Glyph::Box(int advance, int left, int top, int width, int height) {
    Glyph glyph{advance, left, top, {}};
    if (width > 0 && height > 0) {
        // Without ink the rows stay empty, so DrawGlyph has nothing to loop over while the advance
        // still moves the pen.
        glyph.Rows.assign(static_cast<size_t>(height),
                          std::string(static_cast<size_t>(width), '#'));
    }
    return glyph;
}

FakeSurface::FakeSurface() {
    font_.Name = "Fake Sans";
    font_.Size = 9.0f;
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20) {
            glyphs_[b] = Glyph::Blank(0);
            continue;
        }
        // For 'A' (65) this gives advance 4, left 1, width 3, top 2 and height 7, so the ink fills
        // columns 1 to 3. For '#' (35) it gives advance 4, left 1 and width 4, so the ink ends in
        // column 4, one past the advance.
        const int advance = 4 + b % 5;
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        // Letters keep their ink inside the advance, as real faces do; other bytes may overhang.
        const int left = letter ? b % 2 : b % 3 - 1;
        const int width = letter ? advance - left : advance - 1 + b % 2;
        glyphs_[b] = Glyph::Box(advance, left, 1 + b % 4, width, 5 + b % 3);
    }
    // Must follow the loop, which has just given the space a box with ink like its neighbours.
    glyphs_[' '] = Glyph::Blank(3);
}

void FakeSurface::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Checked before anything is allocated or changed, so a refused size leaves the surface as it
    // was. 8192 x 8192 is exactly kMaxPixels and still passes.
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        throw AppError(kOutOfMemory, "SetSize", "Out of memory");
    }
    // New pixels start in the present BackColor, while the copied ones keep what was drawn, even
    // if BackColor has changed since.
    std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height),
                                  static_cast<uint32_t>(backColor_) & 0xFFFFFF);
    const int rows = std::min(height, height_);
    const int columns = std::min(width, width_);
    // Copied row by row because the row length changes: pixel (0, 1) sits at index 4 when the
    // width is 4 but at index 6 when it is 6.
    for (int y = 0; y < rows; ++y) {
        std::copy_n(pixels_.begin() + static_cast<long>(y) * width_, columns,
                    resized.begin() + static_cast<long>(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

// Lays the picture unscaled at the top left over a BackColor fill, cut off at the surface edge.
// The surface keeps its size and the pen its position.
void FakeSurface::ShowPicture() {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<uint32_t>(backColor_) & 0xFFFFFF);
    for (int y = 0; y < std::min(height_, pictureHeight_); ++y) {
        for (int x = 0; x < std::min(width_, pictureWidth_); ++x) {
            pixels_[static_cast<size_t>(y) * width_ + x] =
                picture_[static_cast<size_t>(y) * pictureWidth_ + x];
        }
    }
}

void FakeSurface::Cls() {
    ShowPicture();
    currentX_ = 0;
    currentY_ = 0;
}

void FakeSurface::DrawGlyph(const Glyph& glyph, int penX, int cellTop) {
    const bool italic = font_.Italic;
    const int rows = static_cast<int>(glyph.Rows.size());
    // Starting as done means plain ForeColor throughout; with smoothing On the first ink pixel
    // clears the way for the rest.
    bool fringeDone = smoothing_ != TextSmoothing::On;
    const uint32_t fore = static_cast<uint32_t>(foreColor_) & 0xFFFFFF;
    const uint32_t fringe = FringeColor >= 0
                                ? static_cast<uint32_t>(FringeColor) & 0xFFFFFF
                                : Mean(fore, static_cast<uint32_t>(backColor_) & 0xFFFFFF);
    for (int r = 0; r < rows; ++r) {
        // With 7 rows, rows 0 to 3 move right and rows 4 to 6 move left, so the middle row of an
        // odd count belongs to the upper half.
        const int shift = !italic ? 0 : (2 * r < rows ? ItalicShift : -ItalicShift);
        const std::string& row = glyph.Rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<size_t>(c)] != '#') {
                continue;
            }
            PSet(penX + glyph.Left + c + shift, cellTop + glyph.Top + r,
                 static_cast<int32_t>(fringeDone ? fore : fringe));
            // Set even when PSet clipped the pixel away, so a glyph cut off at its first ink pixel
            // shows no fringe at all.
            fringeDone = true;
        }
    }
}

// Draws each byte at the running pen position and leaves the pen after the last advance, clipped
// or not. There is no line breaking: a newline is an ordinary control byte, 0 wide in the default
// font.
void FakeSurface::Print(const std::string& text) {
    Printed.push_back(text);
    const int start = currentX_;
    int x = start;
    for (const char c : text) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
        DrawGlyph(glyph, x, currentY_);
        x += glyph.Advance;
    }
    // The lines run from the first pen position up to, but not including, the final one, so they
    // follow the advances and not the ink. They come after the glyphs, in ForeColor without a
    // fringe.
    for (const auto& [on, row] : {std::pair<bool, int>{font_.Underline, UnderlineRow},
                                  std::pair<bool, int>{font_.Strikethrough, StrikethroughRow}}) {
        for (int lx = start; on && lx < x; ++lx) {
            PSet(lx, currentY_ + row, foreColor_);
        }
    }
    currentX_ = x;
}

// Depends on the glyph table alone; the font's size and style do not change it.
int FakeSurface::TextWidth(const std::string& text) const {
    int width = 0;
    for (const char c : text) {
        width += glyphs_[static_cast<unsigned char>(c)].Advance;
    }
    return width;
}

// The -1 cannot be mistaken for a pixel, since stored values have their top byte clear.
int32_t FakeSurface::Point(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return static_cast<int32_t>(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void FakeSurface::PSet(int x, int y, int32_t color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The mask keeps the top byte clear, which Point and the bulk reads rely on.
    pixels_[static_cast<size_t>(y) * width_ + x] = static_cast<uint32_t>(color) & 0xFFFFFF;
}

// The caller's buffer must have room for Width() values, also for a row outside the surface.
void FakeSurface::ReadRow(int y, uint32_t* out) const {
    if (y < 0 || y >= height_) {
        std::fill(out, out + width_, 0xFFFFFFFFu);
        return;
    }
    std::copy_n(pixels_.begin() + static_cast<long>(y) * width_, width_, out);
}

void FakeSurface::ReadPixels(std::vector<uint32_t>& out) const {
    out = pixels_;
}

void FakeSurface::SaveImage(const std::string& path) const {
    // Built before the file is opened, so an empty surface throws without the path being touched.
    const std::string bytes = ImageBytes(path);
    SafeFile file(path, "SaveImage");
    file.Write(bytes);
    file.Commit();
}

std::string FakeSurface::ImageBytes(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        throw AppError(ErrorNumber::InvalidPicture, "SaveImage",
                       "Invalid picture: an empty image cannot be saved: " + path);
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16. The
    // limits in SetSize keep the total well inside 32 bits.
    const uint32_t stride = (static_cast<uint32_t>(width_) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * static_cast<uint32_t>(height_);
    std::string bytes = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header, and the pixel data follows
    // directly.
    Put32(bytes, 54 + dataSize);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<uint32_t>(width_));
    Put32(bytes, static_cast<uint32_t>(height_));  // bottom-up
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, dataSize);
    Put32(bytes, 3780);  // 96 dpi
    Put32(bytes, 3780);
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int y = height_ - 1; y >= 0; --y) {
        const size_t rowStart = bytes.size();
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
            bytes += static_cast<char>((p >> 16) & 0xFF);  // blue, green, red
            bytes += static_cast<char>((p >> 8) & 0xFF);
            bytes += static_cast<char>(p & 0xFF);
        }
        bytes.resize(rowStart + stride, '\0');
    }
    return bytes;
}

// Every check throws before picture_ is replaced, so a failed load leaves both the old picture and
// the visible pixels in place. An empty path drops the picture and repaints in BackColor.
void FakeSurface::LoadPicture(const std::string& path) {
    if (path.empty()) {
        picture_.clear();
        pictureWidth_ = pictureHeight_ = 0;
        ShowPicture();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        throw AppError::FromErrno(ENOENT, "LoadPicture", path);
    }
    if (std::filesystem::is_directory(path, ec)) {
        throw AppError::FromErrno(EISDIR, "LoadPicture", path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AppError::FromErrno(EACCES, "LoadPicture", path);
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test has to come first, since the header reads here and below index the bytes
    // without checks of their own.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Get32(bytes, 14) < 40) {
        BadPicture(path);
    }
    const auto width = static_cast<int32_t>(Get32(bytes, 18));
    const auto rawHeight = static_cast<int32_t>(Get32(bytes, 22));
    const uint32_t bpp = Get16(bytes, 28);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || Get32(bytes, 30) != 0 ||
        (bpp != 24 && bpp != 32)) {
        BadPicture(path);
    }
    const bool topDown = rawHeight < 0;
    // A negative height marks rows stored from the top down. Widening to 64 bits before negating
    // also keeps the product below from overflowing.
    const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        BadPicture(path);
    }
    const uint64_t bytesPerPixel = bpp / 8;
    const uint64_t stride = (static_cast<uint64_t>(width) * bytesPerPixel + 3) & ~3ull;
    const uint64_t offset = Get32(bytes, 10);
    // This one test covers every index the copy loop uses. It counts the padding of the last row
    // too, so a file cut short there is refused.
    if (offset + stride * static_cast<uint64_t>(height) > bytes.size()) {
        BadPicture(path);
    }
    std::vector<uint32_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int64_t row = 0; row < height; ++row) {
        // In a bottom-up file of height 4, stored row 0 lands on y 3 and stored row 3 on y 0.
        const int64_t y = topDown ? row : height - 1 - row;
        const size_t at = static_cast<size_t>(offset + stride * static_cast<uint64_t>(row));
        for (int32_t x = 0; x < width; ++x) {
            // Steps by 3 or 4 bytes; the fourth byte of a 32-bit pixel is ignored.
            const size_t p = at + static_cast<size_t>(x) * bytesPerPixel;
            const auto blue = static_cast<uint32_t>(static_cast<unsigned char>(bytes[p]));
            const auto green = static_cast<uint32_t>(static_cast<unsigned char>(bytes[p + 1]));
            const auto red = static_cast<uint32_t>(static_cast<unsigned char>(bytes[p + 2]));
            picture[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                red | green << 8 | blue << 16;
        }
    }
    picture_ = std::move(picture);
    pictureWidth_ = width;
    pictureHeight_ = static_cast<int>(height);
    ShowPicture();
}
