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
// page cannot hold, lines wider than the screen and texts taller than it, measured as the
// console preview measures them (QebRenderer's line width and text height).
struct FitOptions {
    int Width = 320;
    int Height = 240;
    bool Whole = false;  // the whole input is one text (heights checked), not one per line
};

struct FitIssue {
    enum Kind { Missing, OutsidePage, TooWide, TooTall };
    Kind What = Missing;
    uint64_t Line = 0;     // from 1
    uint64_t Column = 0;   // from 1, in characters
    char32_t Char = 0;     // Missing, OutsidePage
    int Byte = -1;         // Missing: its byte in the page
    long long Pixels = 0;  // TooWide: the line's width; TooTall: the text's height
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
    // What a character of the basic plane is to the checks: its advance when the font holds
    // it, else one of these.
    enum : int16_t { LineBreak = -1, NotInFont = -2, NotInPage = -3 };
    void Special(char32_t c, int16_t what, uint64_t at);
    // Reports the line just ended (its number given) when it was too wide.
    void EndLine(uint64_t line);
    void Emit(const FitIssue& issue);

    CodePage page_;
    FitOptions options_;
    Report report_;
    std::vector<int16_t> table_;  // by code point of the basic plane
    int outsideAdvance_ = 0;
    int charSeparation_ = 0;
    int defaultHeight_ = 0;
    int lineSeparation_ = 0;
    long long limit_ = 0;  // the running width that passes the screen: width + separation

    uint64_t read_ = 0;  // characters of the input before the next piece
    LinePosition position_;
    long long width_ = 0;
    long long lineLimit_ = 0;  // limit_, or beyond reach once the line was found too wide
    uint64_t wideColumn_ = 0;  // the first character past the width, 0 while none
    bool any_ = false;
    uint64_t issues_ = 0;
};
