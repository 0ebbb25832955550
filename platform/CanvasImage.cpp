#include "platform/CanvasImage.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/SafeFile.h"
#include "platform/GifEnd.h"
#include "platform/JpegEnd.h"
#include "platform/PathText.h"

namespace CanvasImage {

namespace {

// Pictures larger than this (in megabytes once decoded) are refused rather than allocated.
constexpr int kAllocationLimitMb = 256;

// Decodes the picture on device into image, which is first made the picture's size and format
// with every byte set to fill, so pixels the decoder leaves alone keep that byte. False when it
// does not decode; tooLarge then tells that its size passes the limit.
bool DecodeInto(QIODevice& device, uint8_t fill, QImage& image, QSize& tooLarge) {
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const bool fits = size.isValid() && format != QImage::Format_Invalid &&
                      static_cast<double>(size.width()) * size.height() *
                              QImage::toPixelFormat(format).bitsPerPixel() / 8 <=
                          static_cast<double>(kAllocationLimitMb) * 1024 * 1024;
    tooLarge = size.isValid() && format != QImage::Format_Invalid && !fits ? size : QSize();
    if (fits) {
        image = QImage(size, format);
        if (!image.isNull()) {
            std::memset(image.bits(), fill, static_cast<size_t>(image.sizeInBytes()));
        }
    }
    // A decoder that fails may leave the image it was given as it was, so its answer counts.
    const bool read = reader.read(&image);
    return read && !image.isNull();
}

// " is W x H pixels, more than ..." for a picture too large to decode (a valid size), else "".
std::string TooLargeNote(const QSize& size) {
    if (!size.isValid()) {
        return std::string();
    }
    return " is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
           " pixels, more than the " + std::to_string(kAllocationLimitMb) +
           " MB a picture may take once decoded";
}

// Whether the bytes of a JPEG or a GIF reach the end of their picture; other formats count.
bool ReachesItsEnd(const unsigned char* data, size_t size) {
    return JpegReachesItsEnd(data, size) && GifReachesItsFirstPicturesEnd(data, size);
}

// A JPEG cut inside its compressed data decodes the same every time (the decoder completes it
// with grey), and so does a GIF (its missing rows left blank), so their bytes are looked at
// instead. The file is mapped, not read, as it may be large.
bool IsWhole(QFile& file, const std::string& path) {
    const qint64 size = file.size();
    if (size < 2) {
        return true;
    }
    const uchar* mapped = file.map(0, size);
    if (mapped != nullptr) {
        const bool whole = ReachesItsEnd(mapped, static_cast<size_t>(size));
        file.unmap(const_cast<uchar*>(mapped));
        return whole;
    }
    unsigned char start[6] = {};
    const qint64 got = file.seek(0) ? file.read(reinterpret_cast<char*>(start), sizeof start) : -1;
    if (got < 0 || !file.seek(0)) {
        throw AppError::FromErrno(EIO, "LoadPicture", path);
    }
    if (!IsJpeg(start, static_cast<size_t>(got)) && !IsGif(start, static_cast<size_t>(got))) {
        return true;
    }
    const QByteArray bytes = file.readAll();
    return ReachesItsEnd(reinterpret_cast<const unsigned char*>(bytes.constData()),
                         static_cast<size_t>(bytes.size()));
}

}  // namespace

QImage ToImage(const GpCanvas& canvas, int scale) {
    scale = std::max(scale, 1);
    QImage image(canvas.Width * scale, canvas.Height * scale, QImage::Format_RGB32);
    if (image.isNull()) {
        throw AppError::OutOfMemory("CanvasImage");
    }
    for (int y = 0; y < canvas.Height; ++y) {
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(y * scale));
        for (int x = 0; x < canvas.Width; ++x) {
            const uint32_t color = Gp32ToColor(canvas.At(x, y));
            const QRgb rgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
            for (int i = 0; i < scale; ++i) {
                first[x * scale + i] = rgb;
            }
        }
        for (int i = 1; i < scale; ++i) {
            std::copy(first, first + image.width(),
                      reinterpret_cast<QRgb*>(image.scanLine(y * scale + i)));
        }
    }
    return image;
}

ArgbPicture ToPicture(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    ArgbPicture picture;
    if (argb.isNull()) {
        return picture;
    }
    picture.Width = argb.width();
    picture.Height = argb.height();
    picture.Pixels.resize(static_cast<size_t>(picture.Width) * picture.Height);
    for (int y = 0; y < picture.Height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::copy(row, row + picture.Width,
                  picture.Pixels.begin() + static_cast<ptrdiff_t>(y) * picture.Width);
    }
    return picture;
}

QImage ReadPicture(const std::string& path) {
    // Only a regular file: a picture a project names is outside input, and a FIFO there would
    // wait for a writer for ever.
    int err = 0;
    const int fd = InputFile::OpenRegular(path, err);
    if (fd < 0) {
        throw AppError::FromErrno(err, "LoadPicture", path);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        throw AppError::FromErrno(EACCES, "LoadPicture", path);
    }
    // Some decoders stop quietly where a file ends and leave the rest of the image as the
    // memory held it. So the picture is decoded twice, into images filled with different
    // bytes first: pixels the file did not provide come out different, and the picture is
    // refused rather than drawn with whatever the heap held.
    QImage images[2];
    for (int pass = 0; pass < 2; ++pass) {
        if (!file.seek(0)) {
            throw AppError::FromErrno(EIO, "LoadPicture", path);
        }
        QSize tooLarge;
        if (!DecodeInto(file, pass == 0 ? 0x00 : 0xFF, images[pass], tooLarge)) {
            throw AppError(ErrorNumber::InvalidPicture, "LoadPicture",
                           "Invalid picture: " + path + TooLargeNote(tooLarge));
        }
    }
    if (images[0] != images[1] || !IsWhole(file, path)) {
        throw AppError(ErrorNumber::InvalidPicture, "LoadPicture",
                       "Invalid picture: " + path + " ends before its pixel data is complete");
    }
    return images[0];
}

ArgbPicture LoadPicture(const std::string& path) {
    const QImage image = ReadPicture(path);
    ArgbPicture picture = ToPicture(image);
    if (picture.Pixels.empty() && !image.isNull() && image.width() * image.height() > 0) {
        throw AppError::OutOfMemory("LoadPicture", path);
    }
    return picture;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw AppError::OutOfMemory("SavePng");
    }
    return bytes;
}

void SavePng(const QImage& image, const std::string& path) {
    const QByteArray bytes = PngBytes(image);
    SafeFile file(path, "SavePng");
    file.Write(bytes.constData(), static_cast<size_t>(bytes.size()));
    file.Commit();
}

}  // namespace CanvasImage
