// The whole postprocessing workflow: bitmaps exported from the dialog, retouched by a real
// image editor (ImageMagick) and saved in the bitmap depths editors write, then read back
// into the QEB font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ExportDialogDriver.h"
#include "output/QebReader.h"

namespace fs = std::filesystem;

namespace {

std::string Convert() {
    // The package's own program, else whatever the path offers.
    if (fs::exists("/usr/bin/convert")) {
        return "/usr/bin/convert";
    }
    return std::system("command -v convert >/dev/null 2>&1") == 0 ? "convert" : "";
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

void Shell(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bits per pixel of a Windows bitmap file, from its info header.
int BitsPerPixel(const std::string& path) {
    const std::string bytes = Slurp(path);
    if (bytes.size() < 30) {
        return 0;
    }
    return static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
}

// The pixels of a bitmap as ImageMagick decodes them: 0x00BBGGRR, row after row.
std::vector<int32_t> Pixels(const std::string& convert, const std::string& path,
                            const std::string& dir) {
    const std::string raw = dir + "/pixels.rgb";
    Shell(convert + " " + Quoted(path) + " -depth 8 " + Quoted("RGB:" + raw));
    const std::string bytes = Slurp(raw);
    std::vector<int32_t> pixels;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        const auto r = static_cast<unsigned char>(bytes[i]);
        const auto g = static_cast<unsigned char>(bytes[i + 1]);
        const auto b = static_cast<unsigned char>(bytes[i + 2]);
        pixels.push_back(static_cast<int32_t>(r | (g << 8) | (b << 16)));
    }
    return pixels;
}

std::vector<uint16_t> Gp32Words(const std::vector<int32_t>& pixels) {
    std::vector<uint16_t> words;
    for (const int32_t p : pixels) {
        words.push_back(static_cast<uint16_t>(Project::ColorToGP32(p, 1)));
    }
    return words;
}

// An inverted mask is drawn black on white; the file stores full coverage as 31.
std::vector<uint8_t> InvertedLevels(const std::vector<int32_t>& pixels) {
    std::vector<uint8_t> levels;
    for (const int32_t p : pixels) {
        levels.push_back(static_cast<uint8_t>(31 - Project::ColorComponent5(p, 1)));
    }
    return levels;
}

class PostprocessRoundTrip : public ::testing::Test, public ExportDialogDriver {
  protected:
    std::vector<uint8_t> FreshMask(bool antialiased) {
        QtSurface drawn;
        font.QebGenerateMask(drawn, 1, 1, antialiased);
        std::vector<uint32_t> pixels;
        drawn.ReadPixels(pixels);
        return InvertedLevels(std::vector<int32_t>(pixels.begin(), pixels.end()));
    }

    PostprocessRoundTrip() {
        font.SetSize(16.0f);
        font.Color = 0x803010;
        font.Postprocessed = true;
        font.CharWidthInc = 2;
        font.CharHeightInc = 2;
        font.Masked = true;
        font.UpdateDerivedNames();
    }
};

TEST_F(PostprocessRoundTrip, RetouchedBitmapsOfEveryDepthBecomeTheFontAndMissingOnesAreDrawn) {
    const std::string convert = Convert();
    if (convert.empty()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    struct Format {
        const char* name;
        const char* output;  // options and coder before the output file
        int stripBits;
        int maskBits;
        bool rle;
        // The mask's left half made fully transparent (its colours kept), as an editor's
        // eraser leaves it: the background shows there, so the level is 0.
        bool erasedHalf;
    };
    const Format formats[] = {
        {"24-bit", "-type TrueColor BMP3:", 24, 24, true, false},
        {"32-bit", "-type TrueColorAlpha -define bmp:format=bmp4 BMP:", 32, 32, true, false},
        {"32-bit half erased", "-type TrueColorAlpha -define bmp:format=bmp4 BMP:", 32, 32, false,
         true},
        {"8-bit palette", "-type Palette BMP3:", 8, 8, false, false},
    };
    std::string strip;
    std::string mask;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        feedback.messages.clear();
        const std::string folder = dir.File(format.name);
        fs::create_directory(folder);
        strip = folder + "/retouch.bmp";
        mask = folder + "/retouch_mask.bmp";

        Open();
        Choose(0, strip);
        BitmapMode();
        Ok();
        ASSERT_TRUE(fs::exists(strip) && fs::exists(mask));
        const bool antialiased = Check("chkAntialiased")->isChecked();

        // Recolour the ink with a gradient across the strip; blur the mask.
        const int width = font.QebGetBitmapWidth();
        const int height = font.QebGetBitmapHeight();
        const std::string size = std::to_string(height) + "x" + std::to_string(width);
        Shell(convert + " " + Quoted(strip) + " \\( -size " + size +
              " gradient:'rgb(255,64,0)-rgb(64,0,255)' -rotate -90 \\) \\( " + Quoted(strip) +
              " -fill white -opaque 'rgb(16,48,128)' -fill black +opaque white \\) -composite " +
              format.output + Quoted(strip));
        const std::string erase =
            format.erasedHalf ? " -alpha set -channel A -fx 'i<w/2?0:1' +channel " : " ";
        Shell(convert + " " + Quoted(mask) + " -blur 0x1" + erase + format.output + Quoted(mask));
        ASSERT_EQ(BitsPerPixel(strip), format.stripBits);
        ASSERT_EQ(BitsPerPixel(mask), format.maskBits);

        const std::vector<uint16_t> words = Gp32Words(Pixels(convert, strip, folder));
        std::vector<uint8_t> levels = InvertedLevels(Pixels(convert, mask, folder));
        const int maskWidth = font.QebGetMaskWidth();
        for (size_t i = 0; format.erasedHalf && i < levels.size(); ++i) {
            if (static_cast<int>(i % static_cast<size_t>(maskWidth)) * 2 < maskWidth) {
                levels[i] = 0;
            }
        }
        ASSERT_EQ(words.size(), static_cast<size_t>(width) * height);
        ASSERT_TRUE(words != FreshStrip(antialiased)) << "the retouching changed nothing";
        ASSERT_TRUE(levels != FreshMask(antialiased)) << "the blur changed nothing";

        Option(format.rle ? "optRLEFormat" : "optRAWFormat")->click();
        Ok();
        ASSERT_TRUE(Closed());
        const QebFont qeb = ReadQebFile(folder + "/" + font.GP32FileName() + ".qeb");
        EXPECT_EQ(qeb.Has(QebFlag::BitmapRle), format.rle);
        EXPECT_TRUE(qeb.Has(QebFlag::Postprocessed));
        EXPECT_TRUE(qeb.Pixels == words);
        ASSERT_EQ(qeb.MaskLevels.size(), levels.size());
        EXPECT_TRUE(qeb.MaskLevels == levels);
    }

    // The retouched files deleted: the font is drawn afresh, without a word about it.
    const std::string qebPath =
        fs::path(strip).parent_path().string() + "/" + font.GP32FileName() + ".qeb";
    for (const std::string& path : {strip, mask, qebPath}) {
        fs::remove(path);
    }
    feedback.messages.clear();
    Open();
    Choose(0, strip);
    const bool antialiased = Check("chkAntialiased")->isChecked();
    Ok();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Font file generated correctly."});
    const QebFont qeb = ReadQebFile(qebPath);
    EXPECT_TRUE(qeb.Pixels == FreshStrip(antialiased));
    EXPECT_TRUE(qeb.MaskLevels == FreshMask(antialiased));
}

}  // namespace
