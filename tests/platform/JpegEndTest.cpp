// Whether a JPEG's bytes lead to its end marker, on hand-made marker sequences: segments by
// their lengths, compressed data with its stuffed bytes and restart markers, fill bytes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <string>

#include "platform/JpegEnd.h"

namespace {

// Passes the length along, so zero bytes inside a sequence count as data.
bool Whole(const std::string& bytes) {
    return JpegReachesItsEnd(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(JpegEnd, FollowsSegmentsAndCompressedDataToTheEndMarker) {
    const std::string start = "\xFF\xD8";
    // The length field counts its own two bytes: 4 means two more follow, here "ab". The explicit
    // size of 4 keeps the zero byte, which would otherwise end the literal early.
    const std::string app = std::string("\xFF\xE0\x00\x04", 4) + "ab";  // a 2-byte segment
    // The length of 3 covers only itself and the "s"; the compressed data comes after the segment
    // and has no length, so its end is found by looking for a marker.
    const std::string scan = std::string("\xFF\xDA\x00\x03", 4) + "s";
    const std::string end = "\xFF\xD9";
    // Within compressed data, FF 00 is a plain FF byte and FF D3 a restart marker, so neither ends
    // the scan. An FF D9 covered by a segment's length is skipped with it, and the bytes then run
    // out. Input that does not begin as a JPEG, the empty string included, counts as whole.
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"segments and a scan to the end", start + app + scan + "data" + end, true},
        {"bytes after the end", start + app + scan + "data" + end + "more", true},
        {"a stuffed FF and a restart marker in the data",
         start + scan + std::string("d\xFF\x00", 3) + "a\xFF\xD3ta" + end, true},
        {"fill bytes before a marker", start + "\xFF\xFF\xFF" + app.substr(1) + scan + end, true},
        {"stray bytes between segments", start + app + "junk" + scan + end, true},
        {"two scans", start + scan + "one" + scan + "two" + end, true},
        {"cut inside the data", start + app + scan + "da", false},
        {"cut inside a segment", start + app.substr(0, 5), false},
        {"cut inside a length", start + "\xFF\xE0\x00", false},
        {"a length shorter than itself", start + std::string("\xFF\xE0\x00\x01", 4) + end, false},
        {"an end marker inside a segment is its data",
         start + std::string("\xFF\xE0\x00\x04\xFF\xD9", 6), false},
        {"the start marker alone", start, false},
        {"cut after a marker's FF", start + app + "\xFF", false},
        {"no JPEG", "BM\x00\x01", true},
        {"empty", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Whole(c.bytes), c.whole);
    }
}

// A JPEG the toolkit writes, baseline and progressive: whole, and not whole when cut anywhere.
TEST(JpegEnd, EveryCutOfARealJpegFallsShort) {
    // Neither 29 nor 17 is a multiple of 8, so the picture ends in partly filled blocks at the
    // right and bottom.
    QImage image(29, 17, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Red reaches 28 * 9 = 252 and green 16 * 13 = 208; the blue product goes up to 2240
            // and is masked to stay within a byte.
            image.setPixel(x, y, qRgb(x * 9, y * 13, (x * y * 5) & 0xFF));
        }
    }
    // A progressive file spreads the picture over several scans, so the walk must continue past
    // the end of the first.
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setProgressiveScanWrite(progressive);
        ASSERT_TRUE(writer.write(image));
        const std::string jpeg = bytes.toStdString();
        EXPECT_TRUE(Whole(jpeg));
        for (size_t size = 0; size < jpeg.size(); ++size) {
            // Cuts of 0 or 1 byte are too short for the start marker and count as no JPEG, hence
            // true. From 2 bytes on each cut is false, even the last, which lacks only the D9 of
            // the end marker.
            EXPECT_EQ(Whole(jpeg.substr(0, size)), size < 2) << size;
        }
    }
}

}  // namespace
