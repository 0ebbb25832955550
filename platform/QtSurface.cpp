#include "platform/QtSurface.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/AppError.h"
#include "model/SafeFile.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/FontFiles.h"

namespace {

QRgb ToQRgb(int32_t color) {
    const auto c = static_cast<uint32_t>(color);
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// 0xAARRGGBB of the image to the 0x00BBGGRR of the port.
inline uint32_t ToPortColor(QRgb pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// A size in points becomes whole pixels as on a 96-dpi screen.
int PointsToPixels(float points) {
    if (!std::isfinite(points)) {
        return 1;
    }
    const double px = std::round(static_cast<double>(points) * 96.0 / 72.0);
    if (px < 1.0) {
        return 1;
    }
    return px > QtSurface::kMaxSide ? QtSurface::kMaxSide : static_cast<int>(px);
}

}  // namespace

QtSurface::QtSurface() {
    FontSpec initial;
    initial.Name = Ansi::ToAnsi(QGuiApplication::font().family());
    initial.Size = 8.25f;
    SetFont(initial);
}

void QtSurface::SetFont(const FontSpec& font) {
    requested_ = font;
    ApplyFont();
}

void QtSurface::SetTextSmoothing(TextSmoothing mode) {
    smoothing_ = mode;
    ApplyFont();
}

void QtSurface::ApplyFont() {
    if (requested_.File.empty()) {
        drawnFile_.clear();
        drawnFamily_.clear();
    } else if (requested_.File != drawnFile_) {
        drawnFile_ = requested_.File;
        try {
            drawnFamily_ = FontFiles::DrawnFamily(requested_.File);
        } catch (const AppError&) {
            // Reported where the project was opened; meanwhile the family's stand-in draws.
            drawnFamily_.clear();
        }
    }
    QFont f(drawnFamily_.isEmpty() ? Ansi::FromAnsi(requested_.Name) : drawnFamily_);
    f.setPixelSize(PointsToPixels(requested_.Size));
    f.setBold(requested_.Bold);
    f.setItalic(requested_.Italic);
    // Pen positions are whole pixels and each character advances by its own width; kerning or
    // ligatures would shift a character by its neighbour and break measurements made one
    // character at a time.
    f.setKerning(false);
    // Glyphs are drawn as on a 96-dpi screen whatever the screen's scale factor: left to the
    // system, the toolkit drops hinting on a scaled screen and draws other stems and widths.
    // Vertical hinting is the desktop's usual default, so unscaled drawing stays as it was.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    QFont::StyleStrategy strategy = QFont::PreferDefault;
    if (smoothing_ == TextSmoothing::On) {
        strategy = QFont::PreferAntialias;
    } else if (smoothing_ == TextSmoothing::Off) {
        strategy = QFont::NoAntialias;
    }
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(strategy | QFont::PreferNoShaping));
    font_ = f;

    const QFontMetrics metrics(font_);
    ascent_ = metrics.ascent();
    lineHeight_ = metrics.height();
    underlinePos_ = metrics.underlinePos();
    strikeOutPos_ = metrics.strikeOutPos();
    lineWidth_ = std::max(1, metrics.lineWidth());
    widths_.fill(-1);
}

FontSpec QtSurface::Font() const {
    const QFontInfo info(font_);
    FontSpec actual = requested_;
    bool ok = false;
    const std::string family = Ansi::ToAnsi(info.family(), &ok);
    // A face whose name the code page cannot hold keeps the name it was asked by, and so
    // does the face of a font file, known to the font system by a name of its own.
    if (ok && !family.empty() && (drawnFamily_.isEmpty() || info.family() != drawnFamily_)) {
        actual.Name = family;
    }
    actual.Size = static_cast<float>(info.pixelSize()) * 72.0f / 96.0f;
    actual.Bold = info.bold();
    actual.Italic = info.italic();
    return actual;
}

void QtSurface::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels) {
        throw AppError::OutOfMemory("SetSize");
    }
    if (width == width_ && height == height_) {
        return;
    }
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        if (resized.isNull()) {
            throw AppError::OutOfMemory("SetSize");
        }
        resized.fill(ToQRgb(backColor_));
        if (!image_.isNull()) {
            const int rows = std::min(height, height_);
            const size_t bytes = static_cast<size_t>(std::min(width, width_)) * sizeof(QRgb);
            for (int y = 0; y < rows; ++y) {
                std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
            }
        }
    }
    image_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void QtSurface::ShowPicture() {
    if (image_.isNull()) {
        return;
    }
    image_.fill(ToQRgb(backColor_));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
}

void QtSurface::Cls() {
    ShowPicture();
    currentX_ = 0;
    currentY_ = 0;
}

int QtSurface::CharWidth(unsigned char byte) const {
    if (widthsPage_ != Ansi::PageNumber()) {
        // Another page makes the same bytes other characters.
        widths_.fill(-1);
        widthsPage_ = Ansi::PageNumber();
    }
    int& width = widths_[byte];
    if (width < 0) {
        const QFontMetrics metrics(font_);
        width = std::max(
            0, metrics.horizontalAdvance(Ansi::FromAnsi(std::string(1, static_cast<char>(byte)))));
    }
    return width;
}

int QtSurface::TextWidth(const std::string& text) const {
    long long total = 0;
    for (const char c : text) {
        total += CharWidth(static_cast<unsigned char>(c));
    }
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(total);
}

int QtSurface::TextHeight(const std::string&) const {
    return lineHeight_;
}

void QtSurface::Print(const std::string& text) {
    const int start = currentX_;
    int x = start;
    if (!image_.isNull() && !text.empty()) {
        QPainter painter(&image_);
        painter.setFont(font_);
        painter.setPen(QColor(ToQRgb(foreColor_)));
        const int baseline = currentY_ + ascent_;
        for (const char c : text) {
            painter.drawText(QPoint(x, baseline), Ansi::FromAnsi(std::string(1, c)));
            x += CharWidth(static_cast<unsigned char>(c));
        }
        // Lines span the advance exactly, so the lines of consecutive prints join up.
        const QColor line(ToQRgb(foreColor_));
        if (requested_.Underline && x > start) {
            painter.fillRect(QRect(start, baseline + underlinePos_, x - start, lineWidth_), line);
        }
        if (requested_.Strikethrough && x > start) {
            painter.fillRect(QRect(start, baseline - strikeOutPos_, x - start, lineWidth_), line);
        }
    } else {
        x += TextWidth(text);
    }
    currentX_ = x;
}

int32_t QtSurface::Point(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    return static_cast<int32_t>(ToPortColor(row[x]));
}

void QtSurface::PSet(int x, int y, int32_t color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(color);
}

void QtSurface::ReadRow(int y, uint32_t* out) const {
    if (y < 0 || y >= height_) {
        std::fill(out, out + width_, 0xFFFFFFFFu);
        return;
    }
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < width_; ++x) {
        out[x] = ToPortColor(row[x]);
    }
}

void QtSurface::WriteRow(int y, const uint32_t* pixels) {
    if (y < 0 || y >= height_) {
        return;
    }
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < width_; ++x) {
        row[x] = ToQRgb(static_cast<int32_t>(pixels[x]));
    }
}

void QtSurface::ReadPixels(std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        ReadRow(y, out.data() + static_cast<size_t>(y) * static_cast<size_t>(width_));
    }
}

void QtSurface::SaveImage(const std::string& path) const {
    const std::string bytes = ImageBytes(path);
    SafeFile file(path, "SaveImage");
    file.Write(bytes);
    file.Commit();
}

std::string QtSurface::ImageBytes(const std::string& path) const {
    if (image_.isNull()) {
        throw AppError(ErrorNumber::InvalidPicture, "SaveImage",
                       "Invalid picture: an empty image cannot be saved: " + path);
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "BMP");
        // A 32-bit image is written as a 24-bit bitmap, which holds every colour exactly.
        if (!writer.write(image_)) {
            throw AppError::OutOfMemory("SaveImage", writer.errorString().toStdString());
        }
    }
    return bytes.toStdString();
}

void QtSurface::LoadPicture(const std::string& path) {
    if (path.empty()) {
        picture_ = QImage();
        ShowPicture();
        return;
    }
    QImage picture = CanvasImage::ReadPicture(path);
    picture = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull()) {
        throw AppError::OutOfMemory("LoadPicture", path);
    }
    picture_ = std::move(picture);
    ShowPicture();
}
