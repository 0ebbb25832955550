// The drawing code for GP32 programs, compiled as C, draws every pixel of a table of fonts and
// texts as the core renderer does, and measures texts alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeBuffers.h"
#include "RuntimeCases.h"
#include "TargetBuffer.h"
#include "output/QebFigures.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "qebfont.h"
#include "support/TempDir.h"

namespace {

// Both statics are made on the first call and then shared, so the table is built once however many
// tests run. The folder is declared before the table because BuildRuntimeCases writes its exported
// fonts into it.
const RuntimeCaseTable& Table() {
    static TempDir dir;
    static const RuntimeCaseTable table = BuildRuntimeCases(dir.Path().string());
    return table;
}

TEST(PixelIdentity, EveryCaseDrawsAsTheCoreRenderer) {
    const RuntimeCaseTable& table = Table();
    // An empty or badly shortened table would let the loop below pass without comparing much. One
    // hand-made font alone brings 70 + 108 = 178 cases.
    ASSERT_GT(table.Cases.size(), 400u);
    size_t differing = 0;
    // The cases must be taken by reference: the index that chooses odd or even addresses is the
    // distance of c from the start of the vector, which a copy would not have. Case 0 runs at odd
    // addresses, case 1 at even ones.
    for (const RuntimeCase& c : table.Cases) {
        // Every other case at odd addresses, as compare_cases.c does.
        const bool odd = (&c - table.Cases.data()) % 2 == 0;
        SCOPED_TRACE(Describe(table, c) + (odd ? ", odd addresses" : ", even addresses"));
        const RuntimeFont& font = table.Fonts[c.Font];
        const RuntimeExpected expected = Reference(table, c);

        OddBytes data(font.Bytes, odd);
        // Both forms of the font are made for each case and FromWords picks the one that is used.
        // They live to the end of the round, like the work memory, so they outlast the calls on f.
        const std::vector<unsigned long> words = WordsOf(font.Bytes);
        // The size is asked for in the same form in which the font is opened, and just that size
        // is offered, so the library's own figure has to be enough for its own open.
        const unsigned long need = c.FromWords ? qeb_work_size_words(words.data(), words.size())
                                               : qeb_work_size(data.Data(), font.Bytes.size());
        OddBytes work(std::string(need, '\0'), odd);
        qeb_font f;
        const int opened = c.FromWords
                               ? qeb_open_words(&f, words.data(), words.size(), work.Data(), need)
                               : qeb_open(&f, data.Data(), font.Bytes.size(), work.Data(), need);
        // Without an open font none of the checks below would mean anything, so this one ends the
        // test.
        ASSERT_EQ(opened, QEB_OK) << qeb_error_text(opened);
        if (c.MoveShadow) {
            qeb_set_shadow(&f, c.ShadowX, c.ShadowY);
        }

        // The target starts from the same background as the canvas in Reference, so a pixel
        // neither side draws compares equal. ColumnMajor alters the layout in memory, while the
        // comparison goes by x and y.
        TargetBuffer target(Background(font.TargetWidth, font.TargetHeight), c.ColumnMajor);
        // A negative length stands for the call that takes neither length nor style. The pen, the
        // width of a part and the ink are checked in the other branch, as Reference works out the
        // ink and that width just for lengths from 0 up.
        if (c.Length < 0) {
            qeb_draw_text(&f, &target.Target(), c.X, c.Y, c.Text.c_str());
        } else {
            // The colours stay wider than a word because the table holds values such as -1 and
            // 0x10000; cut to 16 bits, -1 would turn into the colour 0xFFFF.
            const qeb_style style{static_cast<long>(c.Style.Color),
                                  static_cast<long>(c.Style.ShadowColor), c.Style.Opacity};
            // The length may pass the end of the text, as 1000 does for a text of 14 bytes, so the
            // drawing has to end at the zero byte, where DrawnText cuts the text for the core
            // renderer.
            const int pen =
                qeb_draw(&f, &target.Target(), c.X, c.Y, c.Text.c_str(),
                         static_cast<unsigned long>(c.Length), c.Styled ? &style : nullptr);
            EXPECT_EQ(pen, expected.Pen);
            EXPECT_EQ(qeb_text_width_n(&f, c.Text.c_str(), static_cast<unsigned long>(c.Length)),
                      expected.WidthN);
            qeb_rect ink;
            qeb_text_bounds(&f, c.X, c.Y, c.Text.c_str(), static_cast<unsigned long>(c.Length),
                            &ink);
            EXPECT_EQ((std::vector<int>{ink.left, ink.top, ink.right, ink.bottom}),
                      std::vector<int>(expected.Ink, expected.Ink + 4));
        }
        // Stray writes beside the picture would not show in the comparison of pixels below, so
        // they are checked apart.
        EXPECT_TRUE(target.OutsideUntouched());
        int wrong = 0;
        for (int y = 0; y < font.TargetHeight; ++y) {
            for (int x = 0; x < font.TargetWidth; ++x) {
                // The counter moves on just for a pixel that differs, as && stops before it
                // otherwise. The first three are reported, the rest merely counted, so a wholly
                // wrong picture does not flood the log.
                if (target.At(x, y) != expected.Canvas.At(x, y) && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                                  << target.At(x, y) << " instead of " << expected.Canvas.At(x, y);
                }
            }
        }
        differing += wrong > 0 ? 1 : 0;
        // These two calls take no length, so they measure the text up to its zero byte even when
        // the case drew a part of it.
        EXPECT_EQ(qeb_text_width(&f, c.Text.c_str()), expected.TextWidth);
        EXPECT_EQ(qeb_text_height(&f, c.Text.c_str()), expected.TextHeight);
    }
    EXPECT_EQ(differing, 0u);
}

// Draws the text with the style over the background, with the library and the core renderer,
// and says whether every pixel agrees.
void ExpectDrawnAsTheCore(const RuntimeFont& font, const qeb_font& f, const GpCanvas& background,
                          const QebStyle& style, const std::string& text) {
    const QebFont decoded = ReadQeb(font.Bytes);
    QebRenderer renderer(decoded);
    renderer.SetStyle(style);
    // Each side draws on its own copy of the background, at the same place, so a pixel that one
    // draws and the other leaves alone shows as a difference.
    GpCanvas expected = background;
    renderer.DrawText(expected, 2, 3, text);
    TargetBuffer target(background, true);
    const qeb_style libraryStyle{static_cast<long>(style.Color),
                                 static_cast<long>(style.ShadowColor), style.Opacity};
    qeb_draw(&f, &target.Target(), 2, 3, text.c_str(), text.size(), &libraryStyle);
    int wrong = 0;
    for (int y = 0; y < background.Height; ++y) {
        for (int x = 0; x < background.Width; ++x) {
            if (target.At(x, y) != expected.At(x, y) && wrong++ < 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << target.At(x, y)
                              << " instead of " << expected.At(x, y);
            }
        }
    }
}

// A shadow over a plain background of its own colour, where blends are remembered from the
// colour over itself: a pixel under a mask level that comes to 0 (level 0, or a low level at
// a low opacity) still keeps its word, intensity bit and all. And a long shadowed text over a
// picture, where the memo of blends misses so often that the rest of the call blends each
// pixel.
TEST(PixelIdentity, AShadowOverPlainAndPictureBackgroundsDrawsAsTheCoreRenderer) {
    // The word is the shadow's colour in each entry, and also the fill of the background when
    // there is no picture. The pair 0x4210 and 0x4211 differs in the intensity bit alone.
    struct Ground {
        bool picture;
        uint16_t word;
        int opacity;
        int repeat;
    };
    const Ground grounds[] = {{false, 0x4210, 31, 1}, {false, 0x4211, 31, 1},
                              {false, 0x4210, 5, 1},  {false, 0x0000, 31, 1},
                              {false, 0xFFFE, 12, 1}, {true, 0x4210, 31, 12},
                              {true, 0x4211, 9, 12}};
    const RuntimeCaseTable& table = Table();
    size_t shadowFonts = 0;
    for (const RuntimeFont& font : table.Fonts) {
        std::string work(qeb_work_size(font.Bytes.data(), font.Bytes.size()), '\0');
        qeb_font f;
        ASSERT_EQ(qeb_open(&f, font.Bytes.data(), font.Bytes.size(), &work[0], work.size()),
                  QEB_OK);
        // Fonts without this flag are passed over. The count of the others is checked after the
        // loop, so the test cannot pass by skipping all of them.
        if ((f.flags & 0x0010) == 0) {
            continue;
        }
        ++shadowFonts;
        for (const Ground& ground : grounds) {
            SCOPED_TRACE(font.Name + (ground.picture ? ", picture" : ", plain ") +
                         std::to_string(ground.word) + ", opacity " +
                         std::to_string(ground.opacity));
            std::string text;
            for (int n = 0; n < ground.repeat; ++n) {
                // Each fourth copy ends its line: 12 copies make three lines of four, while a
                // single copy has no line break.
                text += n % 4 == 3 ? "Ab\xE9\x80 A\n" : "Ab\xE9\x80 A";
            }
            const int width = ground.picture ? 180 : font.TargetWidth;
            const int height = ground.picture ? 4 * font.TargetHeight : font.TargetHeight;
            const GpCanvas background =
                ground.picture ? Background(width, height) : GpCanvas(width, height, ground.word);
            QebStyle style;
            style.ShadowColor = ground.word;
            style.Opacity = ground.opacity;
            ExpectDrawnAsTheCore(font, f, background, style, text);
        }
    }
    EXPECT_GT(shadowFonts, 0u);
}

// The table is only a proof when the cases draw something, clip something and blend something.
TEST(PixelIdentity, TheCasesDrawClipAndBlend) {
    const RuntimeCaseTable& table = Table();
    std::vector<size_t> drawn(table.Fonts.size(), 0);
    size_t untouched = 0;
    for (const RuntimeCase& c : table.Cases) {
        // Reference draws over this same background, so any difference in the words comes from the
        // text.
        const RuntimeFont& font = table.Fonts[c.Font];
        const GpCanvas before = Background(font.TargetWidth, font.TargetHeight);
        const GpCanvas after = Reference(table, c).Canvas;
        if (after.Words != before.Words) {
            ++drawn[c.Font];
        } else {
            ++untouched;
        }
    }
    // The count is kept per font, so one font whose cases all miss the target is not hidden by the
    // others.
    for (size_t font = 0; font < table.Fonts.size(); ++font) {
        EXPECT_GE(drawn[font], 10u) << table.Fonts[font].Name;
    }
    // Cases with an empty text leave the background as it was, and so does a text that lies wholly
    // outside the target.
    EXPECT_GT(untouched, 0u);
}

// The pen advances as the width says, and every byte's advance adds up to it.
TEST(PixelIdentity, ThePenMovesByTheWidthAndTheAdvances) {
    const RuntimeCaseTable& table = Table();
    for (size_t n = 0; n < table.Fonts.size(); ++n) {
        SCOPED_TRACE(table.Fonts[n].Name);
        const std::string& bytes = table.Fonts[n].Bytes;
        std::string work(qeb_work_size(bytes.data(), bytes.size()), '\0');
        qeb_font f;
        ASSERT_EQ(qeb_open(&f, bytes.data(), bytes.size(), &work[0], work.size()), QEB_OK);
        const char* line = "Ab\xE9z\x80 A";
        int sum = 0;
        for (const char* p = line; *p != 0; ++p) {
            // The byte is made unsigned first: where char is signed, 0xE9 would be passed as -23.
            sum += qeb_char_advance(&f, static_cast<unsigned char>(*p));
        }
        // With no target the call just moves the pen. The pen also steps over the separation after
        // the last character, which the width leaves out, hence the added char_separation. The
        // length of 100 is more than the line has, so the zero byte ends it.
        EXPECT_EQ(qeb_draw(&f, nullptr, 5, 0, line, 100, nullptr) - 5,
                  qeb_text_width_n(&f, line, 100) + f.char_separation);
        EXPECT_EQ(qeb_draw(&f, nullptr, 5, 0, line, 100, nullptr) - 5, sum);
        // CR and LF have cells of width 2 in the hand-made fonts, and still must not advance the
        // pen.
        EXPECT_EQ(qeb_char_advance(&f, '\r'), 0);
        EXPECT_EQ(qeb_char_advance(&f, '\n'), 0);
        // A line break takes the pen back to the x it started from, so a text that ends in one
        // returns 5, just as the empty text does.
        EXPECT_EQ(qeb_draw(&f, nullptr, 5, 0, "Ab\r\n", 100, nullptr), 5);
        EXPECT_EQ(qeb_draw(&f, nullptr, 5, 0, "", 100, nullptr), 5);
    }
    // A zeroed font was never opened: the pen must come back unmoved and the bounds must be an
    // empty rectangle at the position. The rectangle starts as ones, so it passes just when the
    // call writes it.
    qeb_font closed{};
    EXPECT_EQ(qeb_draw(&closed, nullptr, 7, 0, "Ab", 2, nullptr), 7);
    EXPECT_EQ(qeb_char_advance(&closed, 'A'), 0);
    qeb_rect ink{1, 1, 1, 1};
    qeb_text_bounds(&closed, 7, 8, "Ab", 2, &ink);
    EXPECT_EQ((std::vector<int>{ink.left, ink.top, ink.right, ink.bottom}),
              (std::vector<int>{7, 8, 7, 8}));
}

// info's WorkSize is what the library asks for, masks and RLE or not.
TEST(PixelIdentity, TheWorkSizeIsTheCores) {
    const RuntimeCaseTable& table = Table();
    for (const RuntimeFont& font : table.Fonts) {
        EXPECT_EQ(qeb_work_size(font.Bytes.data(), font.Bytes.size()),
                  WorkSize(ReadQeb(font.Bytes)))
            << font.Name;
    }
}

TEST(PixelIdentity, AFontThatFailedToOpenDrawsAndMeasuresNothing) {
    const RuntimeCaseTable& table = Table();
    std::string bytes = table.Fonts[0].Bytes;
    // The version byte is changed in a copy, leaving the shared table as it was. The font struct
    // is not initialised before the open, so the failing open itself has to leave it in a state
    // the calls below can take.
    bytes[4] = 2;
    qeb_font f;
    ASSERT_EQ(qeb_open(&f, bytes.data(), bytes.size(), nullptr, 0), QEB_E_VERSION);
    const GpCanvas background = Background(23, 17);
    TargetBuffer target(background, false);
    qeb_draw_text(&f, &target.Target(), 2, 2, "Ab");
    // This call gives no result to compare; it has to come through on a font that did not open.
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

// The first font of the table is built from Cells, which has 'A' at 0 and again at 6, 0x80 at 3
// and no 'z'. Another font put in front of it would break the numbers here. It is opened without
// work memory, as a RAW font with no mask.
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
