#include "output/FitCheck.h"

#include <limits>

#include "output/QebRenderer.h"
#include "output/TextFileReader.h"

FitChecker::FitChecker(const QebFont& font, CodePage page, FitOptions options, Report report)
    : page_(std::move(page)), options_(options), report_(std::move(report)), table_(0x10000) {
    const QebRenderer renderer(font);
    std::array<bool, 256> inFont{};
    for (const char c : font.Chars) {
        inFont[static_cast<unsigned char>(c)] = true;
    }
    for (int b = 0; b < 256; ++b) {
        if (!inFont[b]) {
            outsideAdvance_ = renderer.Advance(static_cast<unsigned char>(b));  // the default
        }
    }
    for (size_t c = 0; c < table_.size(); ++c) {
        const int b = page_.ByteOf(static_cast<char32_t>(c));
        if (IsLineBreak(static_cast<char32_t>(c))) {
            table_[c] = LineBreak;
        } else if (b == CodePage::NoByte) {
            table_[c] = NotInPage;
        } else if (!inFont[static_cast<size_t>(b)]) {
            table_[c] = NotInFont;
        } else {
            // An advance is at most 3 x 127 + 255 + 127: it fits.
            table_[c] = static_cast<int16_t>(renderer.Advance(static_cast<unsigned char>(b)));
        }
    }
    charSeparation_ = font.CharSeparation;
    defaultHeight_ = font.DefaultHeight;
    lineSeparation_ = font.LineSeparation;
    limit_ = static_cast<long long>(options_.Width) + charSeparation_;
    Start();
}

void FitChecker::Start() {
    read_ = 0;
    position_ = LinePosition();
    width_ = 0;
    lineLimit_ = limit_;
    wideColumn_ = 0;
    any_ = false;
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
        issue.Pixels = width_ - charSeparation_;
        Emit(issue);
    }
    width_ = 0;
    lineLimit_ = limit_;
    wideColumn_ = 0;
}

void FitChecker::Special(char32_t c, int16_t what, uint64_t at) {
    if (what == LineBreak) {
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
    width_ += outsideAdvance_;  // the renderer's default advance: the byte is not in the font
    if (width_ > lineLimit_) {
        wideColumn_ = issue.Column;
        lineLimit_ = std::numeric_limits<long long>::max();
    }
}

void FitChecker::Feed(const char32_t* text, size_t size) {
    any_ = any_ || size > 0;
    const int16_t* table = table_.data();
    // The running width and its limit live in registers; the rare cases store them back.
    long long width = width_;
    long long limit = lineLimit_;
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = text[i];
        const int16_t advance = c < 0x10000 ? table[c] : int16_t{NotInPage};
        if (advance < 0) {
            width_ = width;
            lineLimit_ = limit;
            Special(c, advance, read_ + i);
            width = width_;
            limit = lineLimit_;
            continue;
        }
        width += advance;
        if (width > limit) {
            wideColumn_ = position_.Column(read_ + i);
            limit = std::numeric_limits<long long>::max();
        }
    }
    width_ = width;
    lineLimit_ = limit;
    read_ += size;
}

void FitChecker::Finish() {
    EndLine(position_.Line);
    if (options_.Whole && any_) {
        // The renderer's height of L lines: L x default height + (L - 1) x line separation.
        const auto height = [this](uint64_t lines) {
            return static_cast<long long>(lines) * defaultHeight_ +
                   static_cast<long long>(lines - 1) * lineSeparation_;
        };
        if (height(position_.Line) > options_.Height) {
            uint64_t first = 1;
            while (first < position_.Line && height(first) <= options_.Height) {
                ++first;
            }
            FitIssue issue;
            issue.What = FitIssue::TooTall;
            issue.Line = first;
            issue.Column = 1;
            issue.Pixels = height(position_.Line);
            Emit(issue);
        }
    }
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
