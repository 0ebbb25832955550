// The drawing code for GP32 programs, compiled as C, draws every pixel of a table of fonts and
// texts as the core renderer does, and measures texts alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeBuffers.h"
#include "RuntimeCases.h"
#include "TargetBuffer.h"
#include "qebfont.h"
#include "support/TempDir.h"

namespace {

const RuntimeCaseTable& Table() {
    static TempDir dir;
    static const RuntimeCaseTable table = BuildRuntimeCases(dir.Path().string());
    return table;
}

TEST(PixelIdentity, EveryCaseDrawsAsTheCoreRenderer) {
    const RuntimeCaseTable& table = Table();
    ASSERT_GT(table.Cases.size(), 400u);
    size_t differing = 0;
    for (const RuntimeCase& c : table.Cases) {
        SCOPED_TRACE(Describe(table, c));
        const RuntimeFont& font = table.Fonts[c.Font];
        const RuntimeExpected expected = Reference(table, c);

        OddBytes data(font.Bytes);
        const std::vector<unsigned long> words = WordsOf(font.Bytes);
        const unsigned long need = c.FromWords ? qeb_work_size_words(words.data(), words.size())
                                               : qeb_work_size(data.Data(), font.Bytes.size());
        OddBytes work(std::string(need, '\0'));
        qeb_font f;
        const int opened = c.FromWords
                               ? qeb_open_words(&f, words.data(), words.size(), work.Data(), need)
                               : qeb_open(&f, data.Data(), font.Bytes.size(), work.Data(), need);
        ASSERT_EQ(opened, QEB_OK) << qeb_error_text(opened);
        if (c.MoveShadow) {
            qeb_set_shadow(&f, c.ShadowX, c.ShadowY);
        }

        TargetBuffer target(Background(font.TargetWidth, font.TargetHeight), c.ColumnMajor);
        qeb_draw_text(&f, &target.Target(), c.X, c.Y, c.Text.c_str());
        EXPECT_TRUE(target.OutsideUntouched());
        int wrong = 0;
        for (int y = 0; y < font.TargetHeight; ++y) {
            for (int x = 0; x < font.TargetWidth; ++x) {
                if (target.At(x, y) != expected.Canvas.At(x, y) && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                                  << target.At(x, y) << " instead of " << expected.Canvas.At(x, y);
                }
            }
        }
        differing += wrong > 0 ? 1 : 0;
        EXPECT_EQ(qeb_text_width(&f, c.Text.c_str()), expected.TextWidth);
        EXPECT_EQ(qeb_text_height(&f, c.Text.c_str()), expected.TextHeight);
    }
    EXPECT_EQ(differing, 0u);
}

// The table is only a proof when the cases draw something, clip something and blend something.
TEST(PixelIdentity, TheCasesDrawClipAndBlend) {
    const RuntimeCaseTable& table = Table();
    std::vector<size_t> drawn(table.Fonts.size(), 0);
    size_t untouched = 0;
    for (const RuntimeCase& c : table.Cases) {
        const RuntimeFont& font = table.Fonts[c.Font];
        const GpCanvas before = Background(font.TargetWidth, font.TargetHeight);
        const GpCanvas after = Reference(table, c).Canvas;
        if (after.Words != before.Words) {
            ++drawn[c.Font];
        } else {
            ++untouched;
        }
    }
    for (size_t font = 0; font < table.Fonts.size(); ++font) {
        EXPECT_GE(drawn[font], 10u) << table.Fonts[font].Name;
    }
    EXPECT_GT(untouched, 0u);
}

TEST(PixelIdentity, AFontThatFailedToOpenDrawsAndMeasuresNothing) {
    const RuntimeCaseTable& table = Table();
    std::string bytes = table.Fonts[0].Bytes;
    bytes[4] = 2;
    qeb_font f;
    ASSERT_EQ(qeb_open(&f, bytes.data(), bytes.size(), nullptr, 0), QEB_E_VERSION);
    const GpCanvas background = Background(23, 17);
    TargetBuffer target(background, false);
    qeb_draw_text(&f, &target.Target(), 2, 2, "Ab");
    qeb_set_shadow(&f, 1, 1);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            ASSERT_EQ(target.At(x, y), background.At(x, y));
        }
    }
    EXPECT_EQ(qeb_text_width(&f, "Ab"), 0);
    EXPECT_EQ(qeb_text_height(&f, "Ab"), 0);
    EXPECT_EQ(qeb_char_index(&f, 'A'), -1);
}

TEST(PixelIdentity, CharacterIndexIsTheFirstOccurrence) {
    const RuntimeCaseTable& table = Table();
    qeb_font f;
    ASSERT_EQ(qeb_open(&f, table.Fonts[0].Bytes.data(), table.Fonts[0].Bytes.size(), nullptr, 0),
              QEB_OK);
    EXPECT_EQ(qeb_char_index(&f, 'A'), 0);
    EXPECT_EQ(qeb_char_index(&f, 0x80), 3);
    EXPECT_EQ(qeb_char_index(&f, 'z'), -1);
    EXPECT_EQ(f.count, 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(f.name), "Hand");
}

}  // namespace
