/*
 * Checks streamed text against a font and a screen size, reporting issues through a callback. The
 * constructor reduces font and code page to two tables, so Feed needs one look-up per character
 * and sends only breaks and characters without a glyph to Special. Ink gathers per line, and
 * EndLine folds it into the extent of the whole text. Each input runs through Start, any number of
 * Feed calls and Finish; a line may span several pieces, as its state stays in members.
 */
#include "output/FitCheck.h"

#include <algorithm>

#include "output/QebRenderer.h"
#include "output/TextFileReader.h"

FitChecker::FitChecker(const QebFont& font, CodePage page, FitOptions options, Report report)
    : page_(std::move(page)), options_(options), report_(std::move(report)), table_(0x10000) {
    // The renderer is needed only here: advances and ink bounds are copied into glyphs_, and the
    // checker keeps no reference to font.
    const QebRenderer renderer(font);
    std::array<bool, 256> inFont{};
    for (const char c : font.Chars) {
        inFont[static_cast<unsigned char>(c)] = true;
    }
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (!inFont[b]) {
            outsideAdvance_ = renderer.Advance(byte);  // the default
            continue;
        }
        Glyph& glyph = glyphs_[static_cast<size_t>(b)];
        glyph.advance = renderer.Advance(byte);
        const QebRenderer::Ink ink = renderer.InkOf(renderer.IndexOf(byte));
        glyph.ink = ink.Any;
        glyph.left = ink.Left;
        glyph.right = ink.Right;
        glyph.top = ink.Top;
        glyph.bottom = ink.Bottom;
    }
    for (size_t c = 0; c < table_.size(); ++c) {
        const int b = page_.ByteOf(static_cast<char32_t>(c));
        // Breaks are tested first, so a line break ends the line even when the page or the font
        // has a byte for it.
        if (IsLineBreak(static_cast<char32_t>(c))) {
            table_[c] = LineBreak;
        } else if (b == CodePage::NoByte) {
            table_[c] = NotInPage;
        } else if (!inFont[static_cast<size_t>(b)]) {
            table_[c] = NotInFont;
        } else {
            table_[c] = static_cast<int16_t>(b);
        }
    }
    lineStep_ = static_cast<long long>(font.DefaultHeight) + font.LineSeparation;
    Start();
}

// issues_ is left alone because it counts across inputs. The ink bounds need no reset: they are
// not read until lineInk_ or textInk_ is true, and by then they have been set.
void FitChecker::Start() {
    read_ = 0;
    position_ = LinePosition();
    pen_ = 0;
    lineInk_ = false;
    wideColumn_ = 0;
    textInk_ = false;
    tallLine_ = 0;
}

void FitChecker::Emit(const FitIssue& issue) {
    ++issues_;
    report_(issue);
}

void FitChecker::EndLine(uint64_t line) {
    if (wideColumn_ != 0) {
        FitIssue issue;
        issue.What = FitIssue::TooWide;
        issue.Line = line;
        issue.Column = wideColumn_;
        issue.InkFirst = inkLeft_;
        issue.InkLast = inkRight_;
        Emit(issue);
    }
    if (lineInk_) {
        const long long lineTop = static_cast<long long>(line - 1) * lineStep_;
        const long long top = lineTop + inkTop_;
        const long long bottom = lineTop + inkBottom_;
        textTop_ = textInk_ ? std::min(textTop_, top) : top;
        textBottom_ = textInk_ ? std::max(textBottom_, bottom) : bottom;
        textInk_ = true;
        if (tallLine_ == 0 && (top < 0 || bottom >= options_.Height)) {
            tallLine_ = line;
        }
    }
    pen_ = 0;
    lineInk_ = false;
    wideColumn_ = 0;
}

void FitChecker::Special(char32_t c, int16_t what, uint64_t at) {
    if (what == LineBreak) {
        // The number is taken before Break, which may move position_ on, because EndLine needs the
        // line that just ended.
        const uint64_t line = position_.Line;
        if (position_.Break(c, at)) {
            EndLine(line);
        }
        return;
    }
    FitIssue issue;
    issue.Line = position_.Line;
    issue.Column = position_.Column(at);
    issue.Char = c;
    if (what == NotInFont) {
        issue.What = FitIssue::Missing;
        issue.Byte = page_.ByteOf(c);
    } else {
        issue.What = FitIssue::OutsidePage;
    }
    Emit(issue);
    pen_ += outsideAdvance_;  // the renderer's default advance; such a byte draws nothing
}

void FitChecker::Feed(const char32_t* text, size_t size) {
    const int16_t* table = table_.data();
    const Glyph* glyphs = glyphs_.data();
    const long long width = options_.Width;
    // The line's state lives in registers; the rare cases store it back.
    long long pen = pen_;
    bool ink = lineInk_;
    long long left = inkLeft_;
    long long right = inkRight_;
    long long top = inkTop_;
    long long bottom = inkBottom_;
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = text[i];
        // Characters from 0x10000 up have no table entry and count as outside the page.
        const int16_t b = c < 0x10000 ? table[c] : int16_t{NotInPage};
        if (b < 0) {
            // Special may call EndLine, which reads the ink bounds and clears pen_ and lineInk_,
            // so everything is stored first. Only those two are loaded back: the bounds don't
            // change there, and after a break the next ink overwrites them.
            pen_ = pen;
            lineInk_ = ink;
            inkLeft_ = left;
            inkRight_ = right;
            inkTop_ = top;
            inkBottom_ = bottom;
            Special(c, b, read_ + i);
            pen = pen_;
            ink = lineInk_;
            continue;
        }
        const Glyph& glyph = glyphs[b];
        if (glyph.ink) {
            const long long first = pen + glyph.left;
            const long long last = pen + glyph.right;
            // At width 320, a pen at 315 and a glyph reaching 6 to the right give column 321,
            // which is too wide. Only the line's first such character is kept; columns count from
            // 1, so 0 can mean none.
            if ((first < 0 || last >= width) && wideColumn_ == 0) {
                wideColumn_ = position_.Column(read_ + i);
            }
            if (!ink) {
                ink = true;
                left = first;
                right = last;
                top = glyph.top;
                bottom = glyph.bottom;
            } else {
                left = std::min(left, first);
                right = std::max(right, last);
                top = std::min<long long>(top, glyph.top);
                bottom = std::max<long long>(bottom, glyph.bottom);
            }
        }
        pen += glyph.advance;
    }
    pen_ = pen;
    lineInk_ = ink;
    inkLeft_ = left;
    inkRight_ = right;
    inkTop_ = top;
    inkBottom_ = bottom;
    // Moved on only after the loop, since read_ + i must give each character's position in the
    // whole input.
    read_ += size;
}

void FitChecker::Finish() {
    // The last line has no break to end it, and its ink must join the text's extent before the
    // height is judged.
    EndLine(position_.Line);
    if (options_.Whole && tallLine_ != 0) {
        FitIssue issue;
        issue.What = FitIssue::TooTall;
        issue.Line = tallLine_;
        issue.Column = 1;
        issue.InkFirst = textTop_;
        issue.InkLast = textBottom_;
        Emit(issue);
    }
    // Leaves the checker ready for the next input, so a second Finish in a row reports nothing.
    Start();
}

void FitChecker::CheckFile(TextFileReader& reader) {
    // The reader decides the encoding from the file's start, so every issue is reported as it is
    // found, in the order of the file, and nothing is held: memory stays flat on any input.
    std::vector<char32_t> chunk(size_t{1} << 16);
    Start();
    while (const size_t n = reader.Read(chunk.data(), chunk.size())) {
        Feed(chunk.data(), n);
    }
    Finish();
}
