// A picture cut short (an upload that stopped, a retouched bitmap saved onto a full disk) is
// refused by both picture loaders, however far into the file the cut falls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "model/AppError.h"
#include "platform/CanvasImage.h"
#include "platform/QtSurface.h"
#include "support/GifBytes.h"
#include "support/TempDir.h"

namespace {

std::string Encoded(const char* format, int width, int height, bool progressive = false) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes.toStdString();
}

TEST(TruncatedPicture, IsAnInvalidPictureForEveryLoader) {
    TempDir dir;
    const std::string bmp = Encoded("BMP", 37, 23);  // 24-bit rows padded to four bytes
    const std::string png = Encoded("PNG", 37, 23);
    const std::string jpeg = Encoded("JPEG", 37, 23);
    const std::string progressive = Encoded("JPEG", 37, 23, true);
    const std::string gif = GifBytes(37, 23);
    constexpr size_t kBmpHeader = 54;
    const struct {
        const char* name;
        std::string bytes;
        bool valid;
        bool approximate = false;  // lossy, or a palette of its own: not the pattern exactly
    } cases[] = {
        {"whole bitmap", bmp, true},
        {"bitmap cut after its headers", bmp.substr(0, kBmpHeader), false},
        {"bitmap cut in its first row", bmp.substr(0, kBmpHeader + 10), false},
        {"bitmap cut halfway", bmp.substr(0, bmp.size() / 2), false},
        {"bitmap one byte short", bmp.substr(0, bmp.size() - 1), false},
        {"whole PNG", png, true},
        {"PNG cut halfway", png.substr(0, png.size() / 2), false},
        {"PNG without its end", png.substr(0, png.size() - 12), false},
        {"whole JPEG", jpeg, true, true},
        {"JPEG with bytes after its end", jpeg + "trailing", true, true},
        {"JPEG cut halfway", jpeg.substr(0, jpeg.size() / 2), false},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), false},
        {"whole progressive JPEG", progressive, true, true},
        {"progressive JPEG cut in its last scan", progressive.substr(0, progressive.size() - 20),
         false},
        {"whole GIF", gif, true, true},
        {"GIF without its trailer", gif.substr(0, gif.size() - 1), true, true},
        {"GIF cut halfway", gif.substr(0, gif.size() / 2), false},
        {"GIF cut before its closing sub-block", gif.substr(0, gif.size() - 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("picture");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        QtSurface surface;
        surface.SetBackColor(0x00ABCDEF);
        surface.SetSize(40, 30);
        const auto number = [](auto load) {
            try {
                load();
                return 0;
            } catch (const AppError& e) {
                EXPECT_NE(e.Description.find("Invalid picture"), std::string::npos) << e.Message();
                return static_cast<int>(e.Number);
            }
        };
        const int expected = c.valid ? 0 : ErrorNumber::InvalidPicture;
        EXPECT_EQ(number([&] { surface.LoadPicture(path); }), expected);
        EXPECT_EQ(number([&] { CanvasImage::LoadPicture(path); }), expected);
        // Nothing of a refused picture shows; a whole one shows where it lies.
        const int32_t corner = (36 * 7) | (22 * 11) << 8 | ((36 * 22) & 0xFF) << 16;
        if (c.approximate) {
            EXPECT_NE(surface.Point(36, 22), 0x00ABCDEF);
        } else {
            EXPECT_EQ(surface.Point(36, 22), c.valid ? corner : 0x00ABCDEF);
        }
        EXPECT_EQ(surface.Point(39, 29), 0x00ABCDEF);
    }
}

// A picture too large to decode is refused before it is allocated, saying how large it is.
TEST(PictureFile, APictureTooLargeToDecodeSaysItsSize) {
    TempDir dir;
    // A 24-bit bitmap header for 12000 x 12000 pixels (576 MB decoded), and a few of them.
    std::string bmp = Encoded("BMP", 4, 4);
    const auto put = [&](size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    put(18, 12000);
    put(22, 12000);
    const std::string path = dir.File("huge.bmp");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bmp;
    QtSurface surface;
    for (const auto& load : std::initializer_list<std::function<void()>>{
             [&] { surface.LoadPicture(path); }, [&] { CanvasImage::LoadPicture(path); }}) {
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Message(), "481: Invalid picture: " + path +
                                       " is 12000 x 12000 pixels, more than the 256 MB a "
                                       "picture may take once decoded");
        }
    }
}

// Only a regular file is read as a picture: a FIFO would wait for a writer for ever, a device
// never ends. Both loaders refuse at once, naming the file.
TEST(PictureFile, OnlyARegularFileIsRead) {
    TempDir dir;
    const std::string fifo = dir.File("strip.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {fifo, "75: Path/File access error (not a regular file): " + fifo},
        {"/dev/zero", "75: Path/File access error (not a regular file): /dev/zero"},
        {dir.Path().string(), "75: Path/File access error: " + dir.Path().string()},
        {dir.File("gone.bmp"), "53: File not found: " + dir.File("gone.bmp")},
    };
    for (const auto& c : cases) {
        QtSurface surface;
        for (const auto& load : std::initializer_list<std::function<void()>>{
                 [&] { surface.LoadPicture(c.path); }, [&] { CanvasImage::LoadPicture(c.path); }}) {
            try {
                load();
                ADD_FAILURE() << c.path << " loaded";
            } catch (const AppError& e) {
                EXPECT_EQ(e.Message(), c.message);
            }
        }
    }
}

}  // namespace
