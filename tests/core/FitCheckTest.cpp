#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include <string>
#include <vector>

#include "model/AppError.h"
#include "output/FitCheck.h"
#include "output/QebRenderer.h"
#include "output/TextFileReader.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// "a" advances 10 pixels, "b" 11, the space 5, any other byte the default 6; one pixel of
// character separation, lines 10 high and 2 apart.
QebFont Font() {
    QebFont font;
    font.Chars = "ab ";
    font.Widths = {8, 9, 4};
    font.LeftIndents = {1, 1, 0};
    font.RightIndents = {0, 0, 0};
    font.CharSeparation = 1;
    font.DefaultWidth = 5;
    font.DefaultHeight = 10;
    font.LineSeparation = 2;
    return font;
}

std::vector<FitIssue> Check(const std::u32string& text, FitOptions options = {}) {
    const QebFont font = Font();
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
    // Issues as kind, line, column, and the byte or the pixels.
    std::vector<std::vector<long long>> issues;
};

TEST(FitCheck, TableOfLines) {
    const std::u32string exact = Repeat(U'a', 31) + U"b";  // 320 pixels
    const std::u32string over = Repeat(U'a', 30) + U"bb";  // 321 pixels
    const FitCase cases[] = {
        {"empty", U"", {}},
        {"fits", U"ab ba", {}},
        {"exact fit at 320", exact, {}},
        {"one pixel over", over, {{FitIssue::TooWide, 1, 32, 321}}},
        {"missing character",
         U"ac\nc",
         {{FitIssue::Missing, 1, 2, 'c'}, {FitIssue::Missing, 2, 1, 'c'}}},
        {"outside the page", U"a\u0416", {{FitIssue::OutsidePage, 1, 2, 0}}},
        {"lf line ends", U"a\n" + over + U"\n", {{FitIssue::TooWide, 2, 32, 321}}},
        {"cr lf line ends",
         U"a\r\n" + over + U"\r\nc",
         {{FitIssue::TooWide, 2, 32, 321}, {FitIssue::Missing, 3, 1, 'c'}}},
        {"lone cr", U"a\r\rc", {{FitIssue::Missing, 3, 1, 'c'}}},
        {"a first lf ends the first line", U"\nc", {{FitIssue::Missing, 2, 1, 'c'}}},
        {"last line without end", U"a\n" + over, {{FitIssue::TooWide, 2, 32, 321}}},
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
                EXPECT_EQ(issues[i].Pixels, c.issues[i][3]);
            } else if (issues[i].What == FitIssue::Missing) {
                EXPECT_EQ(issues[i].Byte, c.issues[i][3]);
            }
        }
    }
}

// The widths are the console preview's: the renderer measures the same lines alike.
TEST(FitCheck, WidthIsTheRenderersLineWidth) {
    const QebFont font = Font();
    const QebRenderer renderer(font);
    for (const std::string& line :
         {std::string(33, 'a'), std::string(31, 'a') + "bc", std::string(64, ' '),
          std::string("\x01") + std::string(60, 'b')}) {
        SCOPED_TRACE(line);
        std::u32string text(line.begin(), line.end());
        const auto issues = Check(text, FitOptions{0, 240, false});
        long long pixels = -1;
        for (const auto& issue : issues) {
            if (issue.What == FitIssue::TooWide) {
                pixels = issue.Pixels;
            }
        }
        EXPECT_EQ(pixels, renderer.LineWidth(line));
    }
}

TEST(FitCheck, WholeTextsAreCheckedForHeight) {
    // 20 lines are 20 x 10 + 19 x 2 = 238 pixels; a break after the 20th starts a 21st line.
    std::u32string twenty;
    for (int i = 0; i < 20; ++i) {
        twenty += (i ? U"\n" : U"") + std::u32string(U"ab");
    }
    EXPECT_TRUE(Check(twenty, FitOptions{320, 240, true}).empty());
    const auto taller = Check(twenty + U"\r\n", FitOptions{320, 240, true});
    ASSERT_EQ(taller.size(), 1u);
    EXPECT_EQ(taller[0].What, FitIssue::TooTall);
    EXPECT_EQ(taller[0].Line, 21u);
    EXPECT_EQ(taller[0].Pixels, 250);
    // A line that ends exactly on the height fits; the one after it is the first too tall.
    EXPECT_TRUE(Check(twenty, FitOptions{320, 238, true}).empty());
    const auto past = Check(twenty + U"\n", FitOptions{320, 238, true});
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past[0].Line, 21u);
    const QebFont font = Font();
    EXPECT_EQ(QebRenderer(font).TextHeight(std::string(20, '\n')), 250);
    // Lines are not texts of their own.
    EXPECT_TRUE(Check(twenty + U"\n", FitOptions{320, 240, false}).empty());
    EXPECT_TRUE(Check(U"", FitOptions{320, 0, true}).empty());
    EXPECT_EQ(Check(U"a", FitOptions{320, 9, true}).size(), 1u);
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
