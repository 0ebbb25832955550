#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "output/CodePage.h"
#include "output/LinePosition.h"
#include "output/QebReader.h"

class TextFileReader;

// Whether translated texts fit a font and the screen: characters the font lacks or the code
// page cannot hold, lines wider than the screen and texts taller than it. A line is too wide
// when a pixel it may write, drawn at column 0 by the console's drawing rules (QebRenderer,
// with the font's default shadow position), falls outside columns 0..Width - 1; a whole text
// is too tall when one falls outside rows 0..Height - 1.
struct FitOptions {
    int Width = 320;
    int Height = 240;
    bool Whole = false;  // the whole input is one text (heights checked), not one per line
};

struct FitIssue {
    enum Kind { Missing, OutsidePage, TooWide, TooTall };
    Kind What = Missing;
    uint64_t Line = 0;    // from 1
    uint64_t Column = 0;  // from 1, in characters
    char32_t Char = 0;    // Missing, OutsidePage
    int Byte = -1;        // Missing: its byte in the page
    // TooWide: the first and last column the line's ink reaches; TooTall: the first and last
    // row of the text's ink.
    long long InkFirst = 0;
    long long InkLast = 0;
};

// Streams texts through the checks; issues are reported as they are found, each line's width
// when the line ends. A character outside the page takes the width the renderer gives a byte
// the font lacks. A character the font holds costs one table look-up.
class FitChecker {
  public:
    using Report = std::function<void(const FitIssue&)>;

    FitChecker(const QebFont& font, CodePage page, FitOptions options, Report report);

    // Starts a new input (a file): positions and the text begin again.
    void Start();
    void Feed(const char32_t* text, size_t size);
    // Ends the input: its last line and, with Whole, its height (reported at the first line
    // that reaches below the screen).
    void Finish();

    // Checks a whole file from an opened reader, each issue reported as it is found.
    void CheckFile(TextFileReader& reader);

    // How many issues were reported since construction.
    uint64_t Issues() const { return issues_; }

  private:
    // What a character of the basic plane is to the checks: its byte when the font holds it,
    // else one of these.
    enum : int16_t { LineBreak = -1, NotInFont = -2, NotInPage = -3 };
    // A byte of the font: its advance, and where its ink lies relative to the pen and the top
    // of its line (ink false when it writes no pixel).
    struct Glyph {
        int advance = 0;
        bool ink = false;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    void Special(char32_t c, int16_t what, uint64_t at);
    // Reports the line just ended (its number given) when it was too wide.
    void EndLine(uint64_t line);
    void Emit(const FitIssue& issue);

    CodePage page_;
    FitOptions options_;
    Report report_;
    std::vector<int16_t> table_;  // by code point of the basic plane
    std::array<Glyph, 256> glyphs_{};
    int outsideAdvance_ = 0;
    long long lineStep_ = 0;

    uint64_t read_ = 0;  // characters of the input before the next piece
    LinePosition position_;
    // The line so far: the pen, and the columns and rows (from its top) its ink reaches.
    long long pen_ = 0;
    bool lineInk_ = false;
    long long inkLeft_ = 0;
    long long inkRight_ = 0;
    long long inkTop_ = 0;
    long long inkBottom_ = 0;
    uint64_t wideColumn_ = 0;  // the first character with ink outside the width, 0 while none
    // The whole text so far: the rows its ink reaches, and the first line outside the height.
    bool textInk_ = false;
    long long textTop_ = 0;
    long long textBottom_ = 0;
    uint64_t tallLine_ = 0;
    uint64_t issues_ = 0;
};
