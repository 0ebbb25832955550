/*
 * Exercises QtSurface through its public calls. The shared surface contract runs once per text
 * smoothing, and the tests after it cover what depends on Qt and the file system: font matching,
 * glyph pixels, pictures and saving. Pixels are the main evidence: a test draws or loads, then
 * reads back with Point, or with ReadPixels when the whole bitmap counts. Surface colours are
 * 0x00BBGGRR with red in the low byte, while qRgb takes red first, so the two look reversed side
 * by side. Failures must arrive as AppError and leave the bitmap, or the file already there, as it
 * was.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <set>

#include "model/AppError.h"
#include "platform/QtSurface.h"
#include "support/SurfaceContract.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kBack = 0x00FFFFFF;
constexpr int32_t kFore = 0x00000000;

// The factory for the contract suites sets only font and smoothing, so size and colours start as
// QtSurface itself sets them.
std::unique_ptr<Surface> MakeQtSurface(TextSmoothing smoothing) {
    auto surface = std::make_unique<QtSurface>();
    FontSpec font;
    font.Name = "DejaVu Sans";
    font.Size = 12.0f;
    surface->SetFont(font);
    surface->SetTextSmoothing(smoothing);
    return surface;
}

// A surface sized to hold text, cleared, with the given font and smoothing.
std::unique_ptr<QtSurface> TextSurface(const FontSpec& font, TextSmoothing smoothing,
                                       const std::string& text) {
    auto surface = std::make_unique<QtSurface>();
    surface->SetFont(font);
    surface->SetTextSmoothing(smoothing);
    surface->SetBackColor(kBack);
    surface->SetForeColor(kFore);
    // The font has to be set by now, since the size is measured with it. With the pen at 2, the 4
    // extra pixels leave 2 on either side of the text.
    surface->SetSize(surface->TextWidth(text) + 4, surface->TextHeight(text));
    // Clearing waits for both BackColor and the size, so that the whole bitmap is kBack before any
    // text lands on it.
    surface->Cls();
    surface->SetCurrentX(2);
    surface->Print(text);
    return surface;
}

FontSpec Face(const std::string& name, float size) {
    FontSpec font;
    font.Name = name;
    font.Size = size;
    return font;
}

// Reduces the bitmap to its distinct pixel values, so a test can state exactly which colours
// occur, wherever they lie.
std::set<uint32_t> Colours(const Surface& surface) {
    std::vector<uint32_t> pixels;
    surface.ReadPixels(pixels);
    return {pixels.begin(), pixels.end()};
}

// Many distinct colours, every channel exercising high and low bits.
void PaintGradient(Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Each channel is masked to its own byte. At (3, 2) red is 12, green 8 and blue (3 ^
            // 2) * 5 + 1 = 6, giving 0x0006080C; at x = 69 red wraps from 276 to 20.
            surface.PSet(
                x, y,
                ((x * 4) & 0xFF) | (((y * 4) & 0xFF) << 8) | ((((x ^ y) * 5 + 1) & 0xFF) << 16));
        }
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes without skipping white space. A file that cannot be
    // opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// What the contract demands has to hold under each smoothing, whichever way glyph edges are drawn.
INSTANTIATE_SURFACE_CONTRACT(QtSystemSmoothing,
                             [] { return MakeQtSurface(TextSmoothing::System); });
INSTANTIATE_SURFACE_CONTRACT(QtSmoothingOn, [] { return MakeQtSurface(TextSmoothing::On); });
INSTANTIATE_SURFACE_CONTRACT(QtSmoothingOff, [] { return MakeQtSurface(TextSmoothing::Off); });

TEST(QtSurface, SizesBecomeWholePixelsAsOnA96DpiScreen) {
    // The size in points becomes pixels at 96/72, rounded, and is reported back as pixels * 0.75.
    // Asked for 10, that is 13.33, so 13 pixels and 9.75 points; asked for 11, it is 14.67, so 15
    // pixels and 11.25 points.
    const struct {
        float asked;
        float reported;
        int pixels;
    } cases[] = {
        {10.0f, 9.75f, 13}, {11.0f, 11.25f, 15}, {9.0f, 9.0f, 12},  {12.0f, 12.0f, 16},
        {7.5f, 7.5f, 10},   {9.75f, 9.75f, 13},  {8.0f, 8.25f, 11}, {36.0f, 36.0f, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        QtSurface surface;
        surface.SetFont(Face("DejaVu Sans", c.asked));
        // Quarter points are exact in a float, so plain equality is enough here.
        EXPECT_EQ(surface.Font().Size, c.reported);
        // Asking again for what was reported gives the same font.
        surface.SetFont(surface.Font());
        EXPECT_EQ(surface.Font().Size, c.reported);
        // The text cell has to hold ascent and descent, so the pixel size is only a lower bound
        // for its height.
        EXPECT_GE(surface.TextHeight("X"), c.pixels);
    }
}

TEST(QtSurface, FontReadsBackWhatTheFontSystemChose) {
    QtSurface surface;
    FontSpec asked = Face("DejaVu Sans", 12.0f);
    asked.Bold = true;
    asked.Italic = true;
    asked.Underline = true;
    asked.Strikethrough = true;
    surface.SetFont(asked);
    const FontSpec got = surface.Font();
    EXPECT_EQ(got.Name, "DejaVu Sans");
    EXPECT_TRUE(got.Bold);
    EXPECT_TRUE(got.Italic);
    EXPECT_TRUE(got.Underline);
    EXPECT_TRUE(got.Strikethrough);

    // A missing face resolves to an installed one, so a window always starts with a real face.
    const QStringList installed = QFontDatabase::families();
    // Arial may or may not be installed. Either way the reported family must be one the font
    // database lists, not merely the name asked for.
    for (const std::string name : {"Arial", "No Such Face 42"}) {
        SCOPED_TRACE(name);
        surface.SetFont(Face(name, 9.75f));
        const std::string chosen = surface.Font().Name;
        EXPECT_TRUE(installed.contains(QString::fromStdString(chosen))) << chosen;
        EXPECT_GT(surface.TextWidth("Arial"), 0);
    }
}

TEST(QtSurface, SmoothingOffDrawsTwoColoursAndOnDrawsBlends) {
    QtSurface surface;
    EXPECT_EQ(surface.GetTextSmoothing(), TextSmoothing::System);
    const std::string text = "Smooth &@ 0Oo";
    const FontSpec font = Face("DejaVu Sans", 14.0f);

    auto off = TextSurface(font, TextSmoothing::Off, text);
    EXPECT_EQ(off->GetTextSmoothing(), TextSmoothing::Off);
    EXPECT_EQ(Colours(*off), (std::set<uint32_t>{kBack, kFore}));

    auto on = TextSurface(font, TextSmoothing::On, text);
    EXPECT_EQ(on->GetTextSmoothing(), TextSmoothing::On);
    // How many blended shades appear depends on the rasterizer, so one colour beyond ink and paper
    // is all that is required.
    EXPECT_GT(Colours(*on).size(), 2u);
}

TEST(QtSurface, TextCellTopIsAtCurrentY) {
    // The cell's top is CurrentY, so capitals stand on a baseline in the lower part of the cell
    // and nothing of them is cut at the top when printed at 0.
    auto surface = TextSurface(Face("DejaVu Sans", 24.0f), TextSmoothing::Off, "H");
    // Rows are scanned downwards, so top keeps the first row with ink and bottom ends as the last;
    // -1 means no ink was found.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x) {
            if (surface->Point(x, y) != kBack) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    // This also stops the test when nothing was drawn, as top is then still -1.
    ASSERT_GT(top, 0);
    EXPECT_GT(bottom, surface->Height() / 2);
    EXPECT_LT(bottom, surface->Height() - 1);  // room for descenders below the baseline
}

TEST(QtSurface, UnderlineAndStrikethroughSpanTheWholeAdvance) {
    for (const bool underline : {true, false}) {
        SCOPED_TRACE(underline ? "underline" : "strikethrough");
        FontSpec font = Face("DejaVu Sans", 12.0f);
        font.Underline = underline;
        font.Strikethrough = !underline;
        // Printed in two parts, the line must still be unbroken from the first pen position.
        auto surface = TextSurface(font, TextSmoothing::Off, "");
        // The two advances are measured separately because the parts are printed separately; the
        // second must start exactly where the first ended.
        const int width = surface->TextWidth("ab") + surface->TextWidth("c");
        surface->SetSize(width + 4, surface->Height());
        surface->Cls();
        surface->SetCurrentX(2);
        surface->Print("ab");
        surface->Print("c");
        int fullRows = 0;
        for (int y = 0; y < surface->Height(); ++y) {
            bool full = true;
            for (int x = 2; x < 2 + width; ++x) {
                // The letters leave gaps in their rows, so a row that is ink from the first pen
                // position to the end of the last advance can only be the line.
                full = full && surface->Point(x, y) == kFore;
            }
            fullRows += full ? 1 : 0;
            // The two columns left of the pen must stay clear: the line may not begin before the
            // text does.
            EXPECT_EQ(surface->Point(0, y), kBack);
            EXPECT_EQ(surface->Point(1, y), kBack);
        }
        EXPECT_GE(fullRows, 1);
    }
}

TEST(QtSurface, ColoursSurviveSavingAndLoadingABitmap) {
    TempDir dir;
    const std::string path = dir.File("strip.bmp");
    QtSurface original;
    // A 70-pixel row takes 210 bytes at 24 bits, not a multiple of four, so a bitmap of that depth
    // needs row padding and a wrong stride would show.
    original.SetSize(70, 67);
    PaintGradient(original);
    original.SaveImage(path);
    EXPECT_EQ(ReadFile(path).substr(0, 2), "BM");
    // Only the target is left in the folder, no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);

    std::vector<uint32_t> expected;
    original.ReadPixels(expected);
    QtSurface loaded;
    // Loading does not resize the surface, so it needs the original's size for the pixels to
    // compare one to one.
    loaded.SetSize(70, 67);
    loaded.LoadPicture(path);
    std::vector<uint32_t> got;
    loaded.ReadPixels(got);
    EXPECT_EQ(got, expected);

    // Saving again replaces the file.
    original.PSet(0, 0, 0x00123456);
    original.SaveImage(path);
    loaded.LoadPicture(path);
    EXPECT_EQ(loaded.Point(0, 0), 0x00123456);
}

TEST(QtSurface, ThePictureSitsTopLeftOverBackColorAndClsRedrawsIt) {
    TempDir dir;
    const std::string path = dir.File("picture.png");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0x11, 0x22, 0x33));
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));

    QtSurface surface;
    surface.SetBackColor(0x00AAAAAA);
    surface.SetSize(5, 4);
    surface.LoadPicture(path);
    EXPECT_EQ(surface.Width(), 5);
    EXPECT_EQ(surface.Height(), 4);
    // The last pixel of the 3 x 2 picture is (2, 1); the next two points lie just beyond its right
    // and bottom edges.
    EXPECT_EQ(surface.Point(2, 1), 0x00332211);
    EXPECT_EQ(surface.Point(3, 1), 0x00AAAAAA);
    EXPECT_EQ(surface.Point(2, 2), 0x00AAAAAA);

    // Drawing over the picture and changing BackColor first makes Cls prove two things: the
    // picture is redrawn from a kept copy, and the area around it takes the new colour.
    surface.PSet(0, 0, 0);
    surface.SetBackColor(0x00FFFFFF);
    surface.Cls();
    EXPECT_EQ(surface.Point(0, 0), 0x00332211);
    EXPECT_EQ(surface.Point(4, 3), 0x00FFFFFF);

    // A picture larger than the surface is cut.
    surface.SetSize(2, 1);
    surface.LoadPicture(path);
    EXPECT_EQ(surface.Width(), 2);
    EXPECT_EQ(surface.Point(1, 0), 0x00332211);

    surface.SetSize(5, 4);
    surface.LoadPicture("");
    EXPECT_EQ(Colours(surface), (std::set<uint32_t>{0x00FFFFFF}));
    // Cls would redraw a picture still held, so a plain bitmap after it shows that none is.
    surface.Cls();
    EXPECT_EQ(Colours(surface), (std::set<uint32_t>{0x00FFFFFF}));
}

TEST(QtSurface, AFileThatIsNoPictureFailsAndLeavesTheSurfaceAlone) {
    TempDir dir;
    // A bitmap header that claims 100000 x 100000 pixels, and nothing after it.
    std::string huge = "BM" + std::string(8, '\0') + std::string("\x36\0\0\0", 4) +
                       std::string("\x28\0\0\0", 4) + std::string("\xA0\x86\x01\0", 4) +
                       std::string("\xA0\x86\x01\0", 4) + std::string("\x01\0\x18\0", 4) +
                       std::string(24, '\0');
    WriteFile(dir.File("huge.bmp"), huge);
    WriteFile(dir.File("garbage.bmp"), "BM this is not a bitmap at all");
    WriteFile(dir.File("empty.png"), "");
    // A folder with a picture's extension exists but cannot be read as a file, which must be told
    // apart from a missing one.
    std::filesystem::create_directory(dir.Path() / "folder.bmp");
    const struct {
        std::string path;
        int32_t number;
    } cases[] = {
        {dir.File("missing.bmp"), ErrorNumber::FileNotFound},
        {dir.File("no folder/missing.bmp"), ErrorNumber::PathNotFound},
        {dir.File("garbage.bmp"), ErrorNumber::InvalidPicture},
        {dir.File("empty.png"), ErrorNumber::InvalidPicture},
        {dir.File("huge.bmp"), ErrorNumber::InvalidPicture},
        {dir.File("folder.bmp"), ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QtSurface surface;
        surface.SetSize(9, 8);
        // With a gradient underneath, a partial load or a clear would change some pixel and show
        // in the comparison.
        PaintGradient(surface);
        std::vector<uint32_t> before;
        surface.ReadPixels(before);
        try {
            surface.LoadPicture(c.path);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, c.number) << e.Message();
            // The description must name the file, so the user can tell which one failed.
            EXPECT_NE(e.Description.find(c.path), std::string::npos) << e.Message();
        }
        std::vector<uint32_t> after;
        surface.ReadPixels(after);
        EXPECT_EQ(after, before);
        surface.Cls();  // no picture was taken on
        // No BackColor was set on this surface, so this also relies on white being its default.
        EXPECT_EQ(Colours(surface), (std::set<uint32_t>{static_cast<uint32_t>(kBack)}));
    }
}

TEST(QtSurface, SavingWhereItCannotFailsWithAnError) {
    TempDir dir;
    QtSurface surface;
    surface.SetSize(4, 4);
    const std::string path = dir.File("no folder/strip.bmp");
    try {
        surface.SaveImage(path);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number, ErrorNumber::PathNotFound) << e.Message();
    }
    // A failed save must not create the folder it lacked.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no folder"));

    // An empty surface has no bitmap to write; an existing file is kept.
    WriteFile(dir.File("old.bmp"), "old");
    surface.SetSize(0, 4);
    // The refusal has to come before the target is opened for writing, or the old content would
    // already be cut to nothing.
    EXPECT_THROW(surface.SaveImage(dir.File("old.bmp")), AppError);
    EXPECT_EQ(ReadFile(dir.File("old.bmp")), "old");
}

TEST(QtSurface, ImpossibleSizesFailWithoutLosingTheBitmap) {
    QtSurface surface;
    surface.SetSize(3, 3);
    surface.PSet(1, 1, 0x00010203);
    // One past the longest side allowed, a side of 2^30, and 900 million pixels, which would take
    // 3.6 GB at four bytes each.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {QtSurface::kMaxSide + 1, 1}, {1, 1 << 30}, {30000, 30000}}) {
        EXPECT_THROW(surface.SetSize(w, h), AppError);
        // The same surface goes through every case, so each failure must leave the bitmap intact
        // for the next.
        EXPECT_EQ(surface.Width(), 3);
        EXPECT_EQ(surface.Point(1, 1), 0x00010203);
    }
}

TEST(QtSurface, ImageShowsTheBitmap) {
    QtSurface surface;
    surface.SetSize(3, 2);
    surface.PSet(2, 1, 0x00332211);
    // An assertion, because reading pixel (2, 1) of a smaller image would be out of range.
    ASSERT_EQ(surface.Image().size(), QSize(3, 2));
    // qRgb sets alpha to 255, so the comparison also requires an opaque pixel.
    EXPECT_EQ(surface.Image().pixel(2, 1), qRgb(0x11, 0x22, 0x33));
}
