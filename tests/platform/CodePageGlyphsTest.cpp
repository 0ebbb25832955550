// Letters of the other code pages reach the strip as their own glyphs, from DejaVu Sans: a
// project saved under its page keeps its bytes, and each byte draws exactly what drawing the
// page's letter draws: a glyph the face holds, with ink, unlike every other letter (boxes
// would all look alike).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <set>
#include <string>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/Ansi.h"
#include "platform/FontCoverage.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

struct PageLetters {
    int page;
    std::string bytes;
    std::u32string letters;
};

const PageLetters kCases[] = {
    {1251, "\xC0\xC1\xC2\xC3\xC4\xC6\xDF\xE6", U"АБВГДЖЯж"},
    {1253, "\xC1\xC2\xC3\xC4\xD3\xD9\xE1\xF9", U"ΑΒΓΔΣΩαω"},
    {1250, "\xA3\xA5\xB3\xB9\xEA\xE6\xBF\x8C", U"ŁĄłąęćżŚ"},
};

class CodePageGlyphs : public ::testing::Test {
  protected:
    void TearDown() override { Ansi::UsePage(1252); }
};

// The surface's pixels after printing one byte at the top left.
QImage Printed(QtSurface& surface, char byte) {
    surface.Cls();
    surface.Print(std::string(1, byte));
    return surface.Image().copy();
}

TEST_F(CodePageGlyphs, ProjectsKeepTheirBytesAndDrawTheirPagesLetters) {
    TempDir dir;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(Ansi::UsePage(c.page));
        Lettrix font;
        font.SetTTFName("DejaVu Sans");
        font.SetSize(18.0f);
        font.SetChars(c.bytes);
        font.SetFilename(dir.File("p" + std::to_string(c.page) + ".gwp"));
        FakeFeedback feedback;
        ASSERT_TRUE(font.Save(feedback));

        // Opened under another page the bytes stay the same; under its own they are its letters.
        ASSERT_TRUE(Ansi::UsePage(1252));
        Lettrix loaded;
        ASSERT_TRUE(loaded.Load(font.Filename(), feedback));
        EXPECT_EQ(loaded.Chars(), c.bytes);
        ASSERT_TRUE(Ansi::UsePage(c.page));
        EXPECT_EQ(Ansi::FromAnsi(loaded.Chars()),
                  QString::fromUcs4(c.letters.data(), static_cast<qsizetype>(c.letters.size())));

        QtSurface surface;
        FontSpec face;
        face.Name = "DejaVu Sans";
        face.Size = 18.0f;
        surface.SetFont(face);
        surface.SetSize(48, 48);
        surface.SetBackColor(0xFFFFFF);
        surface.SetForeColor(0x000000);
        ASSERT_EQ(surface.Font().Name, "DejaVu Sans");
        const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans")));
        std::set<QByteArray> seen;
        for (size_t i = 0; i < c.bytes.size(); ++i) {
            const char32_t letter = c.letters[i];
            SCOPED_TRACE(static_cast<unsigned>(letter));
            ASSERT_TRUE(metrics.inFontUcs4(letter));  // the face has the glyph
            const QImage image = Printed(surface, c.bytes[i]);
            // Ink, and not the same picture as any other letter: boxes would all look alike.
            EXPECT_NE(image, Printed(surface, ' '));
            const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                    static_cast<qsizetype>(image.sizeInBytes()));
            EXPECT_TRUE(seen.insert(pixels).second);
        }

        // Measured as the strip measures them: every letter inked, with its own advance.
        MeasuringSurfaceScope measuring(surface);
        loaded.SetTTFName("DejaVu Sans");
        loaded.SetSize(18.0f);
        loaded.CalculateMetrics();
        const auto& records = loaded.Characters();
        ASSERT_EQ(records.size(), c.bytes.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_GT(records[i].Width, 0) << i;
            EXPECT_GT(records[i].Height, 0) << i;
            // The advance the strip spaces the letter by is the face's own for that letter.
            EXPECT_EQ(records[i].TextWidth, surface.TextWidth(std::string(1, c.bytes[i]))) << i;
        }
    }
}

// The console preview names the characters the face lacks, which the font system draws from
// another face; DejaVu Sans lacks none of a page's letters.
TEST_F(CodePageGlyphs, CharactersTheFaceLacksAreNamed) {
    for (const auto& c : kCases) {
        ASSERT_TRUE(Ansi::UsePage(c.page));
        EXPECT_EQ(FontCoverage::FallbackNote("DejaVu Sans", c.bytes + "AZ"), "") << c.page;
    }
    ASSERT_TRUE(Ansi::UsePage(1252));
    // 0x81 is unassigned: its private-use character is in no face.
    EXPECT_EQ(FontCoverage::FallbackNote("DejaVu Sans", "A\x81z"),
              "1 character is not in DejaVu Sans and drawn from another typeface: \x81");
}

}  // namespace
