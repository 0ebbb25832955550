/*
 * Paints small in-memory surfaces and compares the bytes of the run-length and raw encoders with
 * lists worked out by hand. Paint turns levels into grey pixels, while Rle and Raw encode a
 * surface into a string and return its bytes as integers. RecordingProgress keeps the encoders'
 * progress calls in order, so the steps can be checked as well as the output. The last test sends
 * one surface both to a file and to a string and expects equal bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Progress.h"
#include "model/SafeFile.h"
#include "output/PixelEncoder.h"
#include "support/FakeSurface.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<int>;

// Every call, in order, as "min 0", "value 3", "visible 1"...
class RecordingProgress : public Progress {
  public:
    void SetMin(int value) override { calls.push_back("min " + std::to_string(value)); }
    void SetMax(int value) override { calls.push_back("max " + std::to_string(value)); }
    void SetValue(int value) override {
        // Recorded before the throw, so a failed update still appears in calls.
        calls.push_back("value " + std::to_string(value));
        if (failValues) {
            throw std::runtime_error("bar gone");
        }
    }
    void SetVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }

    std::vector<std::string> calls;
    bool failValues = false;
};

// A grey whose 5-bit red component is the level.
int32_t Grey(int level) {
    // The five bits sit at the top of each 8-bit component: level 31 becomes 0xF8 and the grey
    // 0xF8F8F8, which the encoders reduce to 31 again.
    const int32_t c = level * 8;
    return c | c << 8 | c << 16;
}

// One row per entry, each a list of levels, painted grey.
void Paint(FakeSurface& surface, const std::vector<std::vector<int>>& rows) {
    // The first row sets the width, so rows are expected to be equally long; an empty list gives a
    // surface of 0 by 0.
    surface.SetSize(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                    static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            surface.PSet(static_cast<int>(x), static_cast<int>(y), Grey(rows[y][x]));
        }
    }
}

std::vector<int> Levels(int length, int level) {
    return std::vector<int>(length, level);
}

std::vector<int> Cat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes AsBytes(const std::string& s) {
    Bytes bytes;
    for (const char c : s) {
        // Through unsigned char, as a plain char may be signed and 0xFF would then become -1
        // instead of 255.
        bytes.push_back(static_cast<unsigned char>(c));
    }
    return bytes;
}

Bytes Rle(const Surface& surface, int16_t planes, bool invert, Progress* progress = nullptr) {
    std::string out;
    RLEEncodeBitmap16(out, surface, planes, invert, progress);
    return AsBytes(out);
}

Bytes Raw(const Surface& surface, int16_t planes, bool invert, Progress* progress = nullptr) {
    std::string out;
    RAWEncodeBitmap16(out, surface, planes, invert, progress);
    return AsBytes(out);
}

TEST(RLEEncodeBitmap16, MaskRowRuns) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        bool invert;
        Bytes bytes;
    };
    // A run of up to 7 pixels takes one byte, the count in the top three bits and the level below:
    // three of level 0 give 3 * 32 + 0 = 0x60. Longer runs take a level byte and a length byte of
    // at most 255, and the rest is coded anew: 256 of level 7 give 0x07 0xFF, then 0x27 for the
    // one left. Inverting codes 31 minus the level.
    const Case cases[] = {
        {"short runs", {0, 0, 0, 31, 31}, false, {0x60, 0x5F}},
        {"twenty", Levels(20, 5), false, {0x05, 0x14}},
        {"single pixel", {0}, false, {0x20}},
        {"three of 31", Levels(3, 31), false, {0x7F}},
        {"seven is the longest short run", Levels(7, 31), false, {0xFF}},
        {"eight takes a length byte", Levels(8, 1), false, {0x01, 0x08}},
        {"255 fits one pair", Levels(255, 2), false, {0x02, 0xFF}},
        {"256 leaves one", Levels(256, 7), false, {0x07, 0xFF, 0x27}},
        {"262 leaves seven", Levels(262, 3), false, {0x03, 0xFF, 0xE3}},
        {"300 leaves 45", Levels(300, 0), false, {0x00, 0xFF, 0x00, 0x2D}},
        {"510 is two pairs", Levels(510, 9), false, {0x09, 0xFF, 0x09, 0xFF}},
        {"inverted", {31, 31, 0}, true, {0x40, 0x3F}},
        {"inverted long", Levels(9, 0), true, {0x1F, 0x09}},
        {"mixed", Cat(Cat(Levels(7, 4), Levels(8, 4)), Levels(1, 6)), false, {0x04, 0x0F, 0x26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        Paint(surface, {c.levels});
        EXPECT_EQ(Rle(surface, 1, c.invert), c.bytes);
    }
}

TEST(RLEEncodeBitmap16, RowsAndPlanesAreCodedApart) {
    FakeSurface mask;
    Paint(mask, {Levels(2, 4), Levels(2, 4)});
    // A run ends with its row: joined, the four equal pixels would be the single byte 0x84.
    EXPECT_EQ(Rle(mask, 1, false), (Bytes{0x44, 0x44}));

    // Red 0x10 (2), green 0 and blue 0xFF (31) of one pixel, then its neighbour's.
    FakeSurface strip;
    strip.SetSize(2, 1);
    strip.PSet(0, 0, 0xFF0010);
    strip.PSet(1, 0, 0xFF00FF);
    // The planes follow one another as red, green and blue: red 2 and 31 are two runs of one, 0x22
    // 0x3F, then green 0 twice is 0x40 and blue 31 twice is 0x5F.
    EXPECT_EQ(Rle(strip, 3, false), (Bytes{0x22, 0x3F, 0x40, 0x5F}));
}

TEST(RAWEncodeBitmap16, WordsForTheStripLevelsForTheMask) {
    FakeSurface strip;
    strip.SetSize(2, 2);
    strip.PSet(0, 0, 0x0000FF);  // red: 0xF801
    strip.PSet(1, 0, 0x00FF00);  // green: 0x07C1
    strip.PSet(0, 1, 0xFF0000);  // blue: 0x003F
    strip.PSet(1, 1, 0x000000);  // black: 0x0001
    // Each word is written low byte first, so red 0xF801 comes out as 0x01 0xF8.
    EXPECT_EQ(Raw(strip, 3, false), (Bytes{0x01, 0xF8, 0xC1, 0x07, 0x3F, 0x00, 0x01, 0x00}));

    FakeSurface mask;
    Paint(mask, {{0, 31, 16}});
    // With one plane each pixel is a single byte holding its level, and inverting turns 16 into 31
    // - 16 = 15.
    EXPECT_EQ(Raw(mask, 1, false), (Bytes{0, 31, 16}));
    EXPECT_EQ(Raw(mask, 1, true), (Bytes{31, 0, 15}));
}

TEST(PixelEncoders, SurfaceWithoutAreaWritesNothingAndLeavesProgressAlone) {
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        FakeSurface surface;
        surface.SetSize(w, h);
        RecordingProgress progress;
        EXPECT_TRUE(Rle(surface, 3, false, &progress).empty());
        EXPECT_TRUE(Raw(surface, 1, false, &progress).empty());
        EXPECT_TRUE(progress.calls.empty());
    }
}

TEST(PixelEncoders, ProgressStepsPerRowAndPlaneThenHides) {
    FakeSurface surface;
    Paint(surface, {Levels(3, 1), Levels(3, 2)});
    RecordingProgress rle;
    Rle(surface, 3, false, &rle);
    // Run-length coding steps once per row and plane, 2 * 3 = 6, while raw coding writes all
    // planes of a row together and needs 2 steps.
    EXPECT_EQ(rle.calls,
              (std::vector<std::string>{"min 0", "max 6", "value 0", "show", "value 1", "value 2",
                                        "value 3", "value 4", "value 5", "value 6", "hide"}));
    RecordingProgress raw;
    Raw(surface, 3, false, &raw);
    EXPECT_EQ(raw.calls, (std::vector<std::string>{"min 0", "max 2", "value 0", "show", "value 1",
                                                   "value 2", "hide"}));
}

TEST(PixelEncoders, FailingProgressUpdatesAreIgnored) {
    FakeSurface surface;
    Paint(surface, {Levels(3, 1), Levels(3, 2)});
    class LateFailure : public RecordingProgress {
      public:
        void SetValue(int value) override {
            // Value 0 goes through and every later one throws, so the bytes must be complete
            // although no step succeeds.
            failValues = value > 0;
            RecordingProgress::SetValue(value);
        }
    } late;
    EXPECT_EQ(Rle(surface, 1, false, &late), (Bytes{0x61, 0x62}));
    EXPECT_EQ(late.calls.back(), "hide");
}

// Through the file: the same bytes as the buffer, also past the size where the buffer is
// flushed in pieces.
TEST(PixelEncoders, FileGetsTheSameBytes) {
    FakeSurface surface;
    // Raw coding of this size takes 30000 * 3 * 2 = 180000 bytes, well past the 64 KB checked
    // below.
    surface.SetSize(30000, 3);
    for (int x = 0; x < 30000; x += 2) {
        surface.PSet(x, 1, 0x123456);
        surface.PSet(x, 2, 0x000000);
    }
    TempDir dir;
    for (const bool rle : {false, true}) {
        SCOPED_TRACE(rle);
        const std::string path = dir.File(rle ? "strip.rle" : "strip.raw");
        std::string expected;
        {
            SafeFile file(path, "test");
            // Text written first shows that the encoder appends to what the file already holds.
            file.Write("head");
            if (rle) {
                RLEEncodeBitmap16(file, surface, 3, false, nullptr);
                RLEEncodeBitmap16(expected, surface, 3, false, nullptr);
            } else {
                RAWEncodeBitmap16(file, surface, 3, false, nullptr);
                RAWEncodeBitmap16(expected, surface, 3, false, nullptr);
            }
            file.Commit();
        }
        // Read only after the block has ended and the SafeFile is destroyed, and in binary so that
        // no byte is translated.
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_GT(expected.size(), 64u * 1024);
        EXPECT_EQ(written, "head" + expected);
    }
}

}  // namespace
