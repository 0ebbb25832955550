#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include <algorithm>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "output/FitCheck.h"
#include "output/GpCanvas.h"
#include "output/QebFormat.h"
#include "output/QebRenderer.h"
#include "output/TextFileReader.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

enum class Mask { None, Generic, Shadow };

// "a" advances 10 pixels with ink in columns 1-8; "b" 11, ink 1-7 and rows 0-6 only; "r" 5,
// ink 0-5 (past its advance); "j" 4, ink -2-1 (a negative left indent); the space 5 and no ink;
// any other byte the default 6. One pixel of character separation, lines 10 high and 2 apart.
// With a mask, each mask cell holds the character's ink at full level and a faint ring around
// it, one pixel wider on each side (mask increments 2).
QebFont Font(Mask mask = Mask::None) {
    QebFont font;
    font.Chars = "abrj ";
    font.Widths = {8, 9, 6, 4, 4};
    font.LeftIndents = {1, 1, 0, -2, 0};
    font.RightIndents = {0, 0, -2, 1, 0};
    font.CharSeparation = 1;
    font.DefaultWidth = 5;
    font.DefaultHeight = 10;
    font.LineSeparation = 2;
    font.Width = 31;
    font.Height = 10;
    font.Pixels.assign(static_cast<size_t>(font.Width) * font.Height, 0);
    const int inkColumns[] = {8, 7, 6, 4, 0};
    const int inkRows[] = {10, 7, 10, 10, 0};
    const auto inked = [&](size_t k, int u, int v) {
        return u >= 0 && v >= 0 && u < inkColumns[k] && v < inkRows[k];
    };
    int start = 0;
    for (size_t k = 0; k < font.Widths.size(); ++k) {
        for (int v = 0; v < font.Height; ++v) {
            for (int u = 0; u < font.Widths[k]; ++u) {
                if (inked(k, u, v)) {
                    font.Pixels[static_cast<size_t>(v) * font.Width + start + u] = 0xFFFF;
                }
            }
        }
        start += font.Widths[k];
    }
    if (mask == Mask::None) {
        return font;
    }
    font.Flags = QebFlag::Mask | (mask == Mask::Shadow ? QebFlag::ShadowMask : 0);
    font.MaskWidthInc = 2;
    font.MaskHeightInc = 2;
    font.MaskWidth = font.Width + 2 * static_cast<int>(font.Widths.size());
    font.MaskHeight = font.Height + 2;
    font.MaskLevels.assign(static_cast<size_t>(font.MaskWidth) * font.MaskHeight, 0);
    font.ShadowOX = -1;
    font.ShadowOY = -1;
    font.ShadowXPos = 3;
    font.ShadowYPos = 2;
    font.ShadowColor = 0x0843;
    start = 0;
    for (size_t k = 0; k < font.Widths.size(); ++k) {
        for (int v = 0; v < font.MaskHeight; ++v) {
            for (int u = 0; u < font.Widths[k] + 2; ++u) {
                bool ring = false;
                for (int dv = -1; dv <= 1; ++dv) {
                    for (int du = -1; du <= 1; ++du) {
                        ring = ring || inked(k, u - 1 + du, v - 1 + dv);
                    }
                }
                font.MaskLevels[static_cast<size_t>(v) * font.MaskWidth + start + u] =
                    inked(k, u - 1, v - 1) ? 31
                    : ring                 ? 5
                                           : 0;
            }
        }
        start += font.Widths[k] + 2;
    }
    return font;
}

std::vector<FitIssue> Check(const std::u32string& text, FitOptions options = {},
                            Mask mask = Mask::None) {
    const QebFont font = Font(mask);
    std::vector<FitIssue> issues;
    FitChecker checker(font, CodePage::Latin1(1252), options,
                       [&](const FitIssue& issue) { issues.push_back(issue); });
    checker.Start();
    // In small pieces, so line ends and lines cross the pieces.
    for (size_t at = 0; at < text.size(); at += 3) {
        checker.Feed(text.data() + at, std::min<size_t>(3, text.size() - at));
    }
    checker.Finish();
    return issues;
}

std::u32string Repeat(char32_t c, size_t n) {
    return std::u32string(n, c);
}

struct FitCase {
    const char* what;
    std::u32string text;
    // Issues as kind, line, column, and the byte or the first and last column of the ink.
    std::vector<std::vector<long long>> issues;
};

TEST(FitCheck, TableOfLines) {
    const std::u32string exact = Repeat(U'a', 30) + U"ba";   // ink up to column 319
    const std::u32string over = Repeat(U'a', 30) + U"jjja";  // ink up to column 320
    const FitCase cases[] = {
        {"empty", U"", {}},
        {"fits", U"ab ba", {}},
        {"ink ends on the last column", exact, {}},
        {"one pixel over", over, {{FitIssue::TooWide, 1, 34, 1, 320}}},
        {"advances past the width, ink inside", Repeat(U'a', 30) + U"bb", {}},
        {"a last r whose ink passes its advance",
         Repeat(U'a', 30) + U"b r",
         {{FitIssue::TooWide, 1, 33, 1, 321}}},
        {"a first j with a negative left indent", U"ja", {{FitIssue::TooWide, 1, 1, -2, 12}}},
        {"missing character",
         U"ac\nc",
         {{FitIssue::Missing, 1, 2, 'c'}, {FitIssue::Missing, 2, 1, 'c'}}},
        {"outside the page", U"a\u0416", {{FitIssue::OutsidePage, 1, 2, 0}}},
        {"lf line ends", U"a\n" + over + U"\n", {{FitIssue::TooWide, 2, 34, 1, 320}}},
        {"cr lf line ends",
         U"a\r\n" + over + U"\r\nc",
         {{FitIssue::TooWide, 2, 34, 1, 320}, {FitIssue::Missing, 3, 1, 'c'}}},
        {"lone cr", U"a\r\rc", {{FitIssue::Missing, 3, 1, 'c'}}},
        {"a first lf ends the first line", U"\nc", {{FitIssue::Missing, 2, 1, 'c'}}},
        {"last line without end", U"a\n" + over, {{FitIssue::TooWide, 2, 34, 1, 320}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto issues = Check(c.text);
        ASSERT_EQ(issues.size(), c.issues.size());
        for (size_t i = 0; i < issues.size(); ++i) {
            EXPECT_EQ(issues[i].What, c.issues[i][0]);
            EXPECT_EQ(issues[i].Line, static_cast<uint64_t>(c.issues[i][1]));
            EXPECT_EQ(issues[i].Column, static_cast<uint64_t>(c.issues[i][2]));
            if (issues[i].What == FitIssue::TooWide) {
                EXPECT_EQ(issues[i].InkFirst, c.issues[i][3]);
                EXPECT_EQ(issues[i].InkLast, c.issues[i][4]);
            } else if (issues[i].What == FitIssue::Missing) {
                EXPECT_EQ(issues[i].Byte, c.issues[i][3]);
            }
        }
    }
}

// The ink the check measures is what the console draws: every column and row the renderer
// writes, for a font without a mask, with a generic mask and with a shadow mask.
TEST(FitCheck, InkIsWhatTheRendererDraws) {
    const struct {
        const char* name;
        Mask mask;
    } fonts[] = {
        {"no mask", Mask::None}, {"generic mask", Mask::Generic}, {"shadow", Mask::Shadow}};
    for (const auto& f : fonts) {
        const QebFont font = Font(f.mask);
        const QebRenderer renderer(font);
        for (const std::string& text : {std::string("ab"), std::string("jar\nb"),
                                        std::string(" r\n\n\x01j"), std::string("bbb\r\nrr")}) {
            SCOPED_TRACE(std::string(f.name) + ", " + text);
            constexpr int kX = 20;
            constexpr int kY = 30;
            GpCanvas canvas(200, 100, 0);
            renderer.DrawText(canvas, kX, kY, text);
            int left = canvas.Width, right = -1, top = canvas.Height, bottom = -1;
            for (int y = 0; y < canvas.Height; ++y) {
                for (int x = 0; x < canvas.Width; ++x) {
                    if (canvas.At(x, y) != 0) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // With no room at all, every line with ink is too wide and the text too tall.
            const std::u32string wide(text.begin(), text.end());
            long long first = canvas.Width, last = -1;
            FitIssue tall;
            for (const auto& issue : Check(wide, FitOptions{0, 0, true}, f.mask)) {
                if (issue.What == FitIssue::TooWide) {
                    first = std::min(first, issue.InkFirst);
                    last = std::max(last, issue.InkLast);
                } else if (issue.What == FitIssue::TooTall) {
                    tall = issue;
                }
            }
            EXPECT_EQ(first + kX, left);
            EXPECT_EQ(last + kX, right);
            EXPECT_EQ(tall.What, FitIssue::TooTall);
            EXPECT_EQ(tall.InkFirst + kY, top);
            EXPECT_EQ(tall.InkLast + kY, bottom);
        }
    }
}

TEST(FitCheck, WholeTextsAreCheckedForHeightByTheirInk) {
    // 20 lines of "ab": the last one's ink ends on row 19 x 12 + 9 = 237.
    std::u32string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += (i ? U"\n" : U"") + std::u32string(U"ab");
    }
    EXPECT_TRUE(Check(twenty, FitOptions{320, 240, true}).empty());
    // An empty 21st line writes nothing; a "b" on it reaches row 240 + 6.
    EXPECT_TRUE(Check(twenty + U"\r\n", FitOptions{320, 240, true}).empty());
    const auto taller = Check(twenty + U"\r\nb", FitOptions{320, 240, true});
    ASSERT_EQ(taller.size(), 1u);
    EXPECT_EQ(taller[0].What, FitIssue::TooTall);
    EXPECT_EQ(taller[0].Line, 21u);
    EXPECT_EQ(taller[0].InkFirst, 0);
    EXPECT_EQ(taller[0].InkLast, 246);
    EXPECT_TRUE(Check(twenty + U"\r\nb", FitOptions{320, 247, true}).empty());
    // Lines are not texts of their own.
    EXPECT_TRUE(Check(twenty + U"\nb", FitOptions{320, 240, false}).empty());
    EXPECT_TRUE(Check(U"", FitOptions{320, 0, true}).empty());
    EXPECT_EQ(Check(U"a", FitOptions{320, 9, true}).size(), 1u);
    EXPECT_TRUE(Check(U"a", FitOptions{320, 10, true}).empty());
}

// Issues are reported as they are found, in the order of the file, with nothing held back: a
// text that is UTF-8 in its first 1 MiB is UTF-8, and a later invalid byte ends the check with
// an error after the issues before it.
TEST(FitCheck, IssuesAreReportedAsTheyAreFound) {
    TempDir dir;
    const QebFont font = Font();
    std::vector<FitIssue> issues;
    FitChecker checker(font, CodePage::Latin1(1252), FitOptions{},
                       [&](const FitIssue& issue) { issues.push_back(issue); });
    std::string bytes = "\xC3\xA9\n";  // "\u00E9" in UTF-8, which the font lacks
    for (int i = 0; i < 400000; ++i) {
        bytes += "ab\n";
    }
    WriteBytes(dir.File("late.txt"), bytes + "a\xFF");
    TextFileReader reader(CodePage::Latin1(1252));
    ASSERT_TRUE(reader.Open(dir.File("late.txt")));
    try {
        checker.CheckFile(reader);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_NE(error.Message().find("line 400002, column 2"), std::string::npos)
            << error.Message();
    }
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Char, U'\u00E9');
    EXPECT_EQ(issues[0].Line, 1u);

    // Nothing is held back until the end: a finding arrives while the writer of a FIFO still
    // waits for it before it writes the rest.
    const std::string fifo = dir.File("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> found;
    bool arrivedFirst = false;
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        out << bytes << std::flush;
        arrivedFirst =
            found.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        out << "ab\n";
    });
    bool first = true;
    FitChecker streaming(font, CodePage::Latin1(1252), FitOptions{}, [&](const FitIssue&) {
        if (std::exchange(first, false)) {
            found.set_value();
        }
    });
    TextFileReader piped(CodePage::Latin1(1252));
    ASSERT_TRUE(piped.Open(fifo));
    streaming.CheckFile(piped);
    writer.join();
    EXPECT_TRUE(arrivedFirst);
}

}  // namespace
