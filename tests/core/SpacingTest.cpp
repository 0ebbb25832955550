// Indents set by hand and fixed widths: in the QEB tables and in the text drawn with the font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "output/GpCanvas.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "support/ErrorNumberOf.h"
#include "support/MeasuringFake.h"

namespace {

using Glyph = FakeSurface::Glyph;

std::vector<int> Signed(const std::string& bytes) {
    std::vector<int> values;
    for (char c : bytes) {
        values.push_back(static_cast<signed char>(c));
    }
    return values;
}

class Spacing : public ::testing::Test {
  protected:
    Spacing() {
        // ink left, width; the advance leaves the rest as the right indent
        measure_.SetGlyph('A', Glyph::Box(6, 1, 1, 3, 4));  // 1 + 3 + 2
        measure_.SetGlyph('0', Glyph::Box(5, 0, 1, 3, 4));  // 0 + 3 + 2
        measure_.SetGlyph('1', Glyph::Box(4, 1, 1, 1, 4));  // 1 + 1 + 2
        font.SetChars("A01");
        font.Color = 0xFFFFFF;
        font.TransColor = 0x000000;
        font.CharSepExtra = 1;
    }

    QebFont Encoded() {
        FakeSurface picTemp;
        return ReadQeb(EncodeQebFont(font, picTemp, QebWriteOptions{}, nullptr));
    }

    MeasuringFake measure_;
    Lettrix font;
};

TEST_F(Spacing, IndentsAndFixedWidthsInTheTables) {
    const struct {
        const char* name;
        std::map<unsigned char, CharSpacing> spacing;
        FixedWidth fixed;
        std::vector<int> left;
        std::vector<int> right;
    } cases[] = {
        {"measured", {}, FixedWidth::None, {1, 0, 1}, {2, 2, 2}},
        {"set by hand", {{'1', {3, -1}}, {'Z', {9, 9}}}, FixedWidth::None, {1, 0, 3}, {2, 2, -1}},
        // digits: 5 and 4 wide; '1' gains 1, all on the right
        {"digits", {}, FixedWidth::Digits, {1, 0, 1}, {2, 2, 3}},
        // all: 6, 5 and 4 wide; '0' gains 1 (right), '1' gains 2 (one each side)
        {"all", {}, FixedWidth::All, {1, 0, 2}, {2, 3, 3}},
        // set first, then widened: '1' is 1 wide, gains 4
        {"set and digits", {{'1', {0, 0}}}, FixedWidth::Digits, {1, 0, 2}, {2, 2, 2}},
        // 'A' set 0 wide gains 5: two on the left, three on the right
        {"negative set and all", {{'A', {-2, -1}}}, FixedWidth::All, {0, 0, 1}, {2, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        font.Settings.Spacing = c.spacing;
        font.Settings.Fixed = c.fixed;
        font.QebGetBitmapWidth();  // measures
        EXPECT_EQ(Signed(font.CharLeftIndents()), c.left);
        EXPECT_EQ(Signed(font.CharRightIndents()), c.right);
        const QebFont qeb = Encoded();
        EXPECT_EQ(std::vector<int>(qeb.LeftIndents.begin(), qeb.LeftIndents.end()), c.left);
        EXPECT_EQ(std::vector<int>(qeb.RightIndents.begin(), qeb.RightIndents.end()), c.right);
    }
}

TEST_F(Spacing, TheDrawnTextFollows) {
    font.Settings.Spacing = {{'1', {3, -1}}};
    const QebFont qeb = Encoded();
    const QebRenderer renderer(qeb);
    // A: 1 + 3 + 2 and the separation; '1': 3 + 1 - 1
    EXPECT_EQ(renderer.Advance('A'), 7);
    EXPECT_EQ(renderer.Advance('1'), 4);
    EXPECT_EQ(renderer.LineWidth("A1"), 7 + 4 - 1);
    GpCanvas canvas(40, qeb.DefaultHeight, 0x0001);
    renderer.DrawText(canvas, 0, 0, "A1");
    std::vector<int> inked;
    for (int x = 0; x < canvas.Width; ++x) {
        for (int y = 0; y < canvas.Height; ++y) {
            if (canvas.At(x, y) == 0xFFFF) {
                inked.push_back(x);
                break;
            }
        }
    }
    EXPECT_EQ(inked, (std::vector<int>{1, 2, 3, 10})) << "'1' drawn 3 after its pen at 7";

    font.Settings.Fixed = FixedWidth::All;
    const QebRenderer fixed(Encoded());
    EXPECT_EQ(fixed.Advance('A'), fixed.Advance('0'));
    EXPECT_EQ(fixed.Advance('0'), fixed.Advance('1'));
}

TEST_F(Spacing, AnIndentTheTableCannotHoldIsAnOverflow) {
    font.Settings.Spacing = {{'1', {127, 0}}};
    font.Settings.Fixed = FixedWidth::Digits;  // widens the other digit past 127
    font.Settings.Spacing['0'] = {127, 0};
    font.QebGetBitmapWidth();
    EXPECT_EQ(ErrorNumberOf([&] { font.CharLeftIndents(); }), ErrorNumber::Overflow);
}

}  // namespace
