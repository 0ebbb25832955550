// A text file drawn on a picture is read only as far as it can show: a table of texts, fonts and
// pictures, and inputs with no end.
#include <gtest/gtest.h>

#include <string>

#include "output/TextFileReader.h"
#include "output/VisibleText.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// 'a' advances 4 (width 3 + separation 1), 'b' 5, any other byte 3; lines are 5 apart.
QebFont Font() {
    QebFont font;
    font.Chars = "ab";
    font.CharCount = 2;
    // Widths and both indent lists follow the order of Chars, so the first entry belongs to 'a'
    // and the second to 'b'.
    font.Widths = {3, 4};
    font.LeftIndents = {0, 0};
    font.RightIndents = {0, 0};
    font.CharSeparation = 1;
    font.DefaultWidth = 2;
    font.DefaultHeight = 5;
    return font;
}

QebFont Indented() {  // 'a' draws 2 pixels left of its pen and still advances 4
    QebFont font = Font();
    // The two indents cancel in the advance, so only the place of drawing moves: a pen at 12 draws
    // from 10, inside a picture 11 wide, while the next pen at 16 draws from 14, outside it.
    font.LeftIndents = {-2, 0};
    font.RightIndents = {2, 0};
    return font;
}

QebFont NoLineStep() {
    QebFont font = Font();
    // Cancels the height of 5, so every line falls on the first and none gets below the picture;
    // reading must end by a count of characters.
    font.LineSeparation = -5;
    return font;
}

QebFont BackwardAdvance() {  // bytes outside the table move the pen back
    QebFont font = Font();
    // The default width gives 2 - 3 = -1; the widths below grow by 4 so that 'a' and 'b' still
    // advance 4 and 5.
    font.CharSeparation = -3;
    font.Widths = {7, 8};
    return font;
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(VisibleText, ReadsOnlyWhatCanShow) {
    const struct {
        const char* what;
        QebFont font;
        std::string text;
        // Left, top, width and height. With {0, -5, 10, 5} the lines start at -5, 0 and 5, and the
        // third is already below the picture.
        TextPicture picture;
        // In a picture 10 wide, 'a' starts at 0, 4 and 8; the next would start at 12, so the line
        // gives "aaa" and reading resumes at its line break.
        std::string bytes;
        // Stays true when only text that cannot show was left out. It is false when the limit of
        // 10 x 10 = 100 characters cut the text: 33 times "ab\n" is 99, plus one 'a'.
        bool complete;
    } cases[] = {
        {"a short text whole", Font(), "ab\r\nb", {0, 0, 10, 10}, "ab\r\nb", true},
        {"a line passes the right edge", Font(), "aaaaaa\nb", {0, 0, 10, 10}, "aaa\nb", true},
        {"lines below the picture",
         Font(),
         "aaaaaa\nab\nab\nab",
         {0, 0, 10, 10},
         "aaa\nab\n",
         true},
        {"the first line's top sets the lines", Font(), "a\nb\nb", {0, -5, 10, 5}, "a\nb\n", true},
        {"a cell left of its pen", Indented(), "aaaaaaa", {0, 0, 11, 10}, "aaaa", true},
        {"no cell can reach in from the right", Indented(), "aaaaaaa", {12, 0, 11, 10}, "a", true},
        {"a long line passed over",
         Font(),
         "aaa" + std::string(100000, 'b') + "\nb",
         {0, 0, 10, 10},
         "aaa\nb",
         true},
        {"a line step of 0 reads width x height characters",
         NoLineStep(),
         Repeat("ab\n", 100),
         {0, 0, 10, 10},
         Repeat("ab\n", 33) + "a",
         false},
        {"an advance below 0 too",
         BackwardAdvance(),
         Repeat("z", 500),
         {0, 0, 10, 10},
         Repeat("z", 100),
         false},
        {"passed-over characters are not checked",
         Font(),
         "aaa\xE2\x82\xAC",
         {0, 0, 10, 10},
         "aaa",
         true},
    };
    TempDir dir;
    const std::string path = dir.File("text.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.text);
        const QebRenderer renderer(c.font);
        TextFileReader reader(CodePage::Latin1(1252));
        ASSERT_TRUE(reader.Open(path));
        const VisibleText visible =
            ReadVisibleText(reader, renderer, CodePage::Latin1(1252), c.picture);
        // Holds for the last row too, where the euro sign comes after the pen has reached 12.
        EXPECT_FALSE(visible.Miss);
        EXPECT_EQ(visible.Bytes, c.bytes);
        EXPECT_EQ(visible.Complete, c.complete);
    }
}

TEST(VisibleText, ACharacterOutsideThePageIsNamedWithItsPlace) {
    TempDir dir;
    const std::string path = dir.File("text.txt");
    WriteBytes(path, "ab\r\nb\xE2\x82\xAC");
    const QebFont font = Font();
    const QebRenderer renderer(font);
    TextFileReader reader(CodePage::Latin1(1252));
    ASSERT_TRUE(reader.Open(path));
    const VisibleText visible =
        ReadVisibleText(reader, renderer, CodePage::Latin1(1252), {0, 0, 100, 100});
    ASSERT_TRUE(visible.Miss);
    EXPECT_EQ(visible.MissAt.Char, U'\u20AC');
    // Lines and columns count from 1, and "\r\n" is one line break.
    EXPECT_EQ(visible.MissAt.Line, 2u);
    // Columns count characters: 'b' is the first, the three-byte sign the second.
    EXPECT_EQ(visible.MissAt.Column, 2u);
}

// An input with no end, one endless line (zero bytes) included, ends all the same.
TEST(VisibleText, AnEndlessInputEnds) {
    const QebFont font = Font();
    const QebRenderer renderer(font);
    TextFileReader reader(CodePage::Latin1(1252));
    ASSERT_TRUE(reader.Open("/dev/zero"));
    const VisibleText visible =
        ReadVisibleText(reader, renderer, CodePage::Latin1(1252), {0, 0, 320, 240});
    // The line break that would end the passed-over part never comes.
    EXPECT_FALSE(visible.Complete);
    EXPECT_EQ(visible.Bytes, std::string(107, '\0'));  // 107 advances of 3 reach 321
}

}  // namespace
