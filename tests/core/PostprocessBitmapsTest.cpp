/*
 * Checks the bitmap files written by GeneratePostprocessBitmaps against what the project draws
 * itself. The fixture sets up a project with a mask, a smoothed working surface and file names in
 * a temporary folder. Drawn then makes the expected image straight from the project, and Read
 * loads a written file at that image's size for comparison. Counting the files in the folder shows
 * that nothing else was written.
 */
#include "output/PostprocessBitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "support/FakeSurface.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<uint32_t>;

struct Image {
    int width = 0;
    int height = 0;
    Pixels pixels;
    bool operator==(const Image& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const Image& other) const { return !(*this == other); }
};

// What a bitmap file holds, read at the size of the drawing it should match.
Image Read(const std::string& path, const Image& like) {
    FakeSurface reader;
    reader.SetSize(like.width, like.height);
    reader.LoadPicture(path);
    // Width and height are taken over from like, so comparing the result with like is decided by
    // the pixels.
    Image image{like.width, like.height, {}};
    reader.ReadPixels(image.pixels);
    return image;
}

size_t FilesIn(const fs::path& folder) {
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries, subfolders included.
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Coloured fringes, neither grey nor ink, so a lost Antialiased choice shows in strip and mask.
void Smooth(FakeSurface& surface) {
    surface.SetTextSmoothing(TextSmoothing::On);
    surface.FringeColor = 0x0000FF;
}

class PostprocessBitmaps : public ::testing::Test {
  protected:
    PostprocessBitmaps() : scope_(measure_) {
        project.SetChars("ABC");
        project.Color = 0x102030;
        project.TransColor = 0x00FF00;
        project.Postprocessed = true;
        project.Masked = true;
        Smooth(picTemp);
        names.Bitmap = dir.File("strip.bmp");
        names.Mask = dir.File("strip_mask.bmp");
    }

    // What the project draws itself for one file.
    Image Drawn(bool mask, int16_t count, int16_t from, bool antialiased) {
        FakeSurface surface;
        // Smoothed in the same way as picTemp, since otherwise the fringes alone would make the
        // expected image differ from the file.
        Smooth(surface);
        if (mask) {
            project.QebGenerateMask(surface, count, from, antialiased);
        } else {
            project.QebGenerateBitmap(surface, count, from, antialiased);
        }
        Image image{surface.Width(), surface.Height(), {}};
        surface.ReadPixels(image.pixels);
        return image;
    }

    TempDir dir;
    Lettrix project;
    FakeSurface picTemp;
    ExportNames names;

  private:
    // Declared before scope_, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the surface outlives the scope.
    FakeSurface measure_;
    MeasuringSurfaceScope scope_;
};

TEST_F(PostprocessBitmaps, EachFileHoldsItsShareOfTheStripOrMask) {
    // With a count of 2 the strip and the mask are each written as two numbered parts and once
    // whole, under the name without a number.
    GeneratePostprocessBitmaps(project, picTemp, names, 2, true);
    struct File {
        std::string name;
        bool mask;
        int16_t count, from;
    };
    const File files[] = {
        {"strip1.bmp", false, 2, 1},     {"strip2.bmp", false, 2, 2},
        {"strip.bmp", false, 1, 1},      {"strip_mask1.bmp", true, 2, 1},
        {"strip_mask2.bmp", true, 2, 2}, {"strip_mask.bmp", true, 1, 1},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const Image expected = Drawn(f.mask, f.count, f.from, true);
        EXPECT_TRUE(Read(dir.File(f.name), expected) == expected);
    }
    // The parts differ from each other, and normalising changes what is drawn.
    EXPECT_TRUE(Drawn(false, 2, 1, true) != Drawn(false, 2, 2, true));
    EXPECT_TRUE(Drawn(true, 2, 1, true) != Drawn(true, 2, 2, true));
    // Shows that the antialiased choice changes strip and mask, whole or in parts; if it did not,
    // the comparisons above could not notice a wrong choice.
    for (const bool mask : {false, true}) {
        EXPECT_TRUE(Drawn(mask, 2, 1, true) != Drawn(mask, 2, 1, false)) << mask;
        EXPECT_TRUE(Drawn(mask, 1, 1, true) != Drawn(mask, 1, 1, false)) << mask;
    }
    // Three strip files and three mask files.
    EXPECT_EQ(FilesIn(dir.Path()), 6u);
}

TEST_F(PostprocessBitmaps, OneBitmapWithoutMaskIsOneFile) {
    project.Masked = false;
    GeneratePostprocessBitmaps(project, picTemp, names, 1, false);
    const Image expected = Drawn(false, 1, 1, false);
    EXPECT_TRUE(Read(names.Bitmap, expected) == expected);
    // A count of 1 adds no numbered part, and without Masked no mask file appears.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

}  // namespace
