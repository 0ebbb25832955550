/*
 * Tests the behaviour that every Surface implementation has to share, once for each factory the
 * suite is instantiated with. A test typically gets a cleared surface from Prepared, draws on it,
 * and compares what Point reads back with known colours or with a second surface drawn another
 * way. Point and PSet serve as the yardstick for bulk reads, row writes and text, so a fault in
 * those two can make other tests here fail as well. Text sizes are asked from the surface under
 * test, which lets the same checks hold for any font.
 */
#include "support/SurfaceContract.h"

#include <cstdint>
#include <string>
#include <vector>

// The tests register themselves and nothing refers to them by name. A call to this function makes
// a linker take the object out of a static library, and the tests come with it.
int LinkSurfaceContract() {
    return 0;
}

namespace {

// The three channels differ in both colours, so an implementation that swaps red and blue cannot
// read back the right value.
constexpr int32_t kBack = 0x00C08040;
constexpr int32_t kFore = 0x00102030;

// A surface of the given size, cleared to kBack, drawing in kFore.
std::unique_ptr<Surface> Prepared(const SurfaceFactory& make, int width, int height) {
    // The colours go in before SetSize, so the new pixels already start as kBack, and Cls then
    // puts the pen at 0, 0.
    auto surface = make.Make();
    surface->SetBackColor(kBack);
    surface->SetForeColor(kFore);
    surface->SetSize(width, height);
    surface->Cls();
    return surface;
}

// Goes row by row from the top, the order ReadPixels uses, so the two results can be compared
// directly. A surface without area gives an empty list.
std::vector<uint32_t> PixelsByPoint(const Surface& surface) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            pixels.push_back(static_cast<uint32_t>(surface.Point(x, y)));
        }
    }
    return pixels;
}

// Number of pixels that differ from colour.
int CountOther(const Surface& surface, int32_t color) {
    int count = 0;
    for (const uint32_t pixel : PixelsByPoint(surface)) {
        count += pixel != static_cast<uint32_t>(color) ? 1 : 0;
    }
    return count;
}

// Fills the surface with a pattern of distinct colours.
void Paint(Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Two pixels can share a value only when their columns lie a multiple of 131 apart,
            // because 7 and 131 have no common factor. Surfaces up to 131 wide therefore get a
            // different colour in every pixel, so a shifted or swapped row shows up.
            surface.PSet(x, y, (x * 7 + y * 131) & 0xFFFFFF);
        }
    }
}

}  // namespace

TEST_P(SurfaceContract, ColorsReadBackExactlyAndClsFillsWithBackColor) {
    for (const int32_t color : {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456,
                                0xFEFDFC, 0x010203, 0x00FF80}) {
        SCOPED_TRACE(color);
        auto surface = Make();
        surface->SetSize(5, 4);
        surface->SetBackColor(color);
        // Flipping all 24 bits makes ForeColor differ from BackColor in each channel, so the pixel
        // set below is sure to be one that Cls has to erase.
        surface->SetForeColor(color ^ 0xFFFFFF);
        EXPECT_EQ(surface->BackColor(), color);
        EXPECT_EQ(surface->ForeColor(), color ^ 0xFFFFFF);
        surface->PSet(2, 2);
        // The pen starts away from 0 on both axes, otherwise the reset by Cls could not be seen.
        surface->SetCurrentX(3);
        surface->SetCurrentY(-2);
        surface->Cls();
        EXPECT_EQ(surface->CurrentX(), 0);
        EXPECT_EQ(surface->CurrentY(), 0);
        EXPECT_EQ(CountOther(*surface, color), 0);
    }
}

TEST_P(SurfaceContract, PSetPaintsOnePixelAndPointIsMinusOneOutside) {
    auto surface = Prepared(GetParam(), 6, 5);
    surface->PSet(1, 2);
    surface->PSet(4, 0, 0x00ABCDEF);
    EXPECT_EQ(surface->Point(1, 2), kFore);
    EXPECT_EQ(surface->Point(4, 0), 0x00ABCDEF);
    EXPECT_EQ(CountOther(*surface, kBack), 2);

    // Writes outside are ignored, reads outside give -1.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {6, 0}, {0, 5}, {6, 5}, {-100000, 100000}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // In a flat buffer 6 wide, an unchecked write to (6, 0) would land on (0, 1). The second
        // count catches such a wrapped write, since it must still find just the two pixels set
        // above.
        surface->PSet(x, y, 0x00FFFFFF);
        EXPECT_EQ(surface->Point(x, y), -1);
    }
    EXPECT_EQ(CountOther(*surface, kBack), 2);
}

TEST_P(SurfaceContract, BulkReadsGiveWhatPointGives) {
    // Starts with height 0 because the line height is known only once a surface exists to ask.
    auto surface = Prepared(GetParam(), 23, 0);
    surface->SetSize(23, surface->TextHeight("X") + 3);
    surface->Cls();
    Paint(*surface);
    surface->SetCurrentX(2);
    surface->SetCurrentY(1);
    // Text is drawn over the pattern so that pixels painted by Print are compared too, not just
    // those from PSet.
    surface->Print("Ag");
    const std::vector<uint32_t> expected = PixelsByPoint(*surface);

    std::vector<uint32_t> all(3, 0x12345678u);  // wrong size on purpose: must be replaced
    surface->ReadPixels(all);
    EXPECT_EQ(all, expected);

    const int w = surface->Width();
    // Runs one row past either end, where ReadRow must fill the buffer with -1 just as Point
    // answers.
    for (int y = -1; y <= surface->Height(); ++y) {
        SCOPED_TRACE(y);
        // The extra last element is a guard: its value must survive, which shows that ReadRow
        // writes exactly Width() values.
        std::vector<uint32_t> row(static_cast<size_t>(w) + 1, 0xABABABABu);
        surface->ReadRow(y, row.data());
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(row[static_cast<size_t>(x)], static_cast<uint32_t>(surface->Point(x, y)))
                << "x " << x;
        }
        EXPECT_EQ(row.back(), 0xABABABABu) << "wrote past the row";
    }
}

TEST_P(SurfaceContract, WriteRowPaintsWhatPSetPaints) {
    auto bulk = Make();
    auto single = Make();
    // Both surfaces get the same background and size, so any difference at the end comes from
    // WriteRow.
    for (Surface* s : {bulk.get(), single.get()}) {
        s->SetBackColor(0x00FF00);
        s->SetSize(5, 3);
        s->Cls();
    }
    const std::vector<uint32_t> row = {0x000000, 0xFFFFFF, 0x123456, 0x00FF00, 0xABCDEF};
    bulk->WriteRow(1, row.data());
    bulk->WriteRow(-1, row.data());  // outside: nothing happens
    bulk->WriteRow(3, row.data());
    for (int x = 0; x < 5; ++x) {
        single->PSet(x, 1, static_cast<int32_t>(row[static_cast<size_t>(x)]));
    }
    EXPECT_EQ(PixelsByPoint(*bulk), PixelsByPoint(*single));
    // Checks one lopsided colour against a fixed value, in case WriteRow and PSet both change
    // colours in the same way.
    EXPECT_EQ(bulk->Point(2, 1), 0x123456);
}

TEST_P(SurfaceContract, PrintAdvancesByTextWidthAndKeepsCurrentY) {
    for (const std::string text : {"H", "ab", "Hello", " ", "W W", ""}) {
        SCOPED_TRACE(text);
        auto surface = Prepared(GetParam(), 40, 20);
        // A start left of the surface shows that the pen moves by the full text width even when
        // part of the text is clipped. The empty text must leave it at -3.
        surface->SetCurrentX(-3);
        surface->SetCurrentY(2);
        surface->Print(text);
        EXPECT_EQ(surface->CurrentX(), -3 + surface->TextWidth(text));
        EXPECT_EQ(surface->CurrentY(), 2);
    }
    auto surface = Make();
    EXPECT_EQ(surface->TextWidth(""), 0);
    EXPECT_GT(surface->TextWidth("W"), 0);
    EXPECT_GT(surface->TextHeight("X"), 0);
    // The height belongs to the line and not to the letters, so a descender or a longer text must
    // not change it.
    EXPECT_EQ(surface->TextHeight("g"), surface->TextHeight("X"));
    EXPECT_EQ(surface->TextHeight("Hello"), surface->TextHeight("X"));
}

// The measurement prints " " followed by a character and takes the character's pen position
// to be TextWidth(" "): one print of a text must equal its characters printed one by one.
TEST_P(SurfaceContract, PrintingATextEqualsPrintingItsCharactersInTurn) {
    // "AV" and "To" are pairs that many fonts kern. A surface that applied kerning would place the
    // second letter differently when the text is printed whole, and fail here.
    for (const std::string text : {" H", " g", "AV", "To", "Hello"}) {
        SCOPED_TRACE(text);
        // With the pen at 10, the 20 extra columns leave 10 on either side, so ink overhanging the
        // text is compared and not clipped away.
        const int width = Make()->TextWidth(text) + 20;
        const int height = Make()->TextHeight(text) + 4;
        auto whole = Prepared(GetParam(), width, height);
        auto parts = Prepared(GetParam(), width, height);
        whole->SetCurrentX(10);
        whole->SetCurrentY(2);
        whole->Print(text);
        parts->SetCurrentX(10);
        parts->SetCurrentY(2);
        int widths = 0;
        for (const char c : text) {
            parts->Print(std::string(1, c));
            widths += parts->TextWidth(std::string(1, c));
        }
        EXPECT_EQ(whole->TextWidth(text), widths);
        EXPECT_EQ(whole->CurrentX(), parts->CurrentX());
        EXPECT_EQ(PixelsByPoint(*whole), PixelsByPoint(*parts));
    }
}

TEST_P(SurfaceContract, PrintPaintsOnlyGlyphPixelsInsideItsCell) {
    auto probe = Make();
    const int cellWidth = probe->TextWidth("H");
    const int cellHeight = probe->TextHeight("H");
    // The margin of 10 pixels around the cell is what makes stray ink visible; on a surface as
    // small as the cell it would be clipped unseen.
    auto surface = Prepared(GetParam(), cellWidth + 20, cellHeight + 20);
    surface->SetCurrentX(10);
    surface->SetCurrentY(10);
    surface->Print("H");
    int ink = 0;
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x) {
            if (surface->Point(x, y) == kBack) {
                continue;
            }
            ++ink;
            EXPECT_TRUE(x >= 10 && x < 10 + cellWidth && y >= 10 && y < 10 + cellHeight)
                << "ink outside the text cell at " << x << "," << y;
        }
    }
    EXPECT_GT(ink, 0);
    // Text is transparent: the cell is not filled, so ink is far from the whole cell.
    EXPECT_LT(ink, cellWidth * cellHeight);
}

TEST_P(SurfaceContract, PrintIsTransparentOverWhatIsDrawn) {
    auto surface = Prepared(GetParam(), 30, 0);
    surface->SetSize(30, surface->TextHeight("X") + 2);
    Paint(*surface);
    const std::vector<uint32_t> before = PixelsByPoint(*surface);
    surface->SetCurrentX(1);
    surface->SetCurrentY(1);
    // Spaces have width but no ink, so a single changed pixel means that Print painted the
    // background of its cell.
    surface->Print("   ");
    EXPECT_EQ(PixelsByPoint(*surface), before);
}

TEST_P(SurfaceContract, PrintIsClippedAtEveryEdge) {
    // The first four positions push the text over one edge each, and the last two put it wholly
    // outside. In each case the pen must still advance by the whole width, and the surface must
    // not grow to fit.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {-4, 0}, {0, -5}, {8, 0}, {0, 6}, {-1000, -1000}, {1000, 1000}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        auto surface = Prepared(GetParam(), 12, 10);
        surface->SetCurrentX(x);
        surface->SetCurrentY(y);
        surface->Print("HW");
        EXPECT_EQ(surface->CurrentX(), x + surface->TextWidth("HW"));
        EXPECT_EQ(surface->Width(), 12);
        EXPECT_EQ(surface->Point(12, 0), -1);
    }
}

TEST_P(SurfaceContract, ResizingKeepsTheOverlapAndFillsNewPixelsWithBackColor) {
    auto surface = Prepared(GetParam(), 4, 3);
    surface->PSet(0, 0, 0x000001);
    // This is the last pixel of the 4 x 3 surface, at index 11 of a flat buffer. Copied without
    // regard to the new row length of 6 it would turn up at (5, 1).
    surface->PSet(3, 2, 0x000002);
    surface->PSet(1, 1, 0x000003);
    constexpr int32_t kNewBack = 0x0055AA11;
    // Changing BackColor must not repaint anything by itself; only pixels added by the next
    // SetSize take the new colour.
    surface->SetBackColor(kNewBack);

    surface->SetSize(6, 5);
    ASSERT_EQ(surface->Width(), 6);
    ASSERT_EQ(surface->Height(), 5);
    EXPECT_EQ(surface->Point(0, 0), 0x000001);
    EXPECT_EQ(surface->Point(3, 2), 0x000002);
    EXPECT_EQ(surface->Point(1, 1), 0x000003);
    EXPECT_EQ(surface->Point(2, 2), kBack);  // old area keeps its old background
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (x >= 4 || y >= 3) {
                EXPECT_EQ(surface->Point(x, y), kNewBack) << x << "," << y;
            }
        }
    }

    // Shrinking cuts from the right and the bottom, so the pixel at (3, 2) is gone while those
    // inside 2 x 2 stay where they were.
    surface->SetSize(2, 2);
    EXPECT_EQ(surface->Width(), 2);
    EXPECT_EQ(surface->Height(), 2);
    EXPECT_EQ(surface->Point(0, 0), 0x000001);
    EXPECT_EQ(surface->Point(1, 1), 0x000003);
    EXPECT_EQ(surface->Point(3, 2), -1);
}

// An empty character set gives a strip without columns; nothing may break on it.
TEST_P(SurfaceContract, ASurfaceWithoutAreaWorksAndReadsNothing) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto surface = Prepared(GetParam(), w, h);
        EXPECT_EQ(surface->Width(), w);
        EXPECT_EQ(surface->Height(), h);
        surface->Print("Hi");
        surface->PSet(0, 0);
        EXPECT_EQ(surface->Point(0, 0), -1);
        // Starts with five elements, so the check below fails if ReadPixels returns early and
        // leaves the old contents.
        std::vector<uint32_t> pixels(5);
        surface->ReadPixels(pixels);
        EXPECT_TRUE(pixels.empty());
        // Growing afterwards must give plain kBack everywhere: what was drawn while there was no
        // area is lost and does not reappear.
        surface->SetSize(3, 2);
        EXPECT_EQ(CountOther(*surface, kBack), 0);
    }
}
