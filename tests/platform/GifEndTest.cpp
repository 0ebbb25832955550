// Whether a GIF's blocks lead to the end of its first picture: a GIF made here, cut anywhere,
// and hand-made block sequences (extensions, a local colour table, stray bytes).
#include <gtest/gtest.h>

#include <string>

#include "platform/GifEnd.h"
#include "support/GifBytes.h"

namespace {

bool Whole(const std::string& bytes) {
    return GifReachesItsFirstPicturesEnd(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size());
}

// Whole from the closing empty sub-block of the picture on (the trailer after it may be
// missing); every shorter cut falls short.
TEST(GifEnd, EveryCutBeforeThePicturesEndFallsShort) {
    const std::string gif = GifBytes(29, 17);
    const size_t end = gif.size() - 1;  // just past the closing sub-block
    for (size_t size = 0; size <= gif.size(); ++size) {
        EXPECT_EQ(Whole(gif.substr(0, size)), size < 6 || size >= end) << size;
    }
}

TEST(GifEnd, FollowsTheBlocksToThePicture) {
    const std::string screen = std::string("GIF87a\x02\x00\x02\x00\x00\x00\x00", 13);  // no table
    // The separator, left, top, width, height and the packed byte (no local table).
    const std::string picture = std::string("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
    const std::string data = std::string("\x02\x02\x4C\x01\x00", 5);  // code size, one block, end
    const std::string comment = std::string("\x21\xFE\x03\x61\x62\x63\x00", 7);
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"a picture", screen + picture + data + ";", true},
        {"a comment before it", screen + comment + picture + data, true},
        {"a local colour table of 2 colours",
         screen + picture.substr(0, 9) + "\x80" + std::string(6, '\x7F') + data, true},
        {"the local colour table cut", screen + picture.substr(0, 9) + "\x80" + "\x7F\x7F", false},
        {"a global table of 4 colours",
         std::string("GIF89a\x02\x00\x02\x00\x81\x00\x00", 13) + std::string(12, '\x10') + picture +
             data,
         true},
        {"the global table cut", std::string("GIF89a\x02\x00\x02\x00\x81\x00\x00", 13) + "\x10",
         false},
        {"a comment cut", screen + comment.substr(0, 4), false},
        {"only the screen", screen, false},
        {"the picture's descriptor cut", screen + picture.substr(0, 5), false},
        {"the trailer and no picture: the decoder judges", screen + ";", true},
        {"no GIF", "GIF90a and more", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Whole(c.bytes), c.whole);
    }
}

}  // namespace
