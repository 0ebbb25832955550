#include "output/FitCheck.h"

#include "output/QebRenderer.h"

FitChecker::FitChecker(const QebFont& font, CodePage page, FitOptions options, Report report)
    : page_(std::move(page)), options_(options), report_(std::move(report)) {
    const QebRenderer renderer(font);
    for (const char c : font.Chars) {
        inFont_[static_cast<unsigned char>(c)] = true;
    }
    for (int b = 0; b < 256; ++b) {
        advance_[b] = renderer.Advance(static_cast<unsigned char>(b));
        if (!inFont_[b]) {
            outsideAdvance_ = advance_[b];  // any byte the font lacks: the default advance
        }
    }
    charSeparation_ = font.CharSeparation;
    defaultHeight_ = font.DefaultHeight;
    lineSeparation_ = font.LineSeparation;
}

void FitChecker::Start() {
    line_ = 1;
    column_ = 0;
    width_ = 0;
    wideColumn_ = 0;
    afterCr_ = false;
    any_ = false;
}

void FitChecker::Emit(const FitIssue& issue) {
    ++issues_;
    report_(issue);
}

void FitChecker::EndLine() {
    if (wideColumn_ != 0) {
        FitIssue issue;
        issue.What = FitIssue::TooWide;
        issue.Line = line_;
        issue.Column = wideColumn_;
        issue.Pixels = width_ - charSeparation_;
        Emit(issue);
    }
    column_ = 0;
    width_ = 0;
    wideColumn_ = 0;
}

void FitChecker::Feed(const char32_t* text, size_t size) {
    if (size > 0) {
        any_ = true;
    }
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = text[i];
        if (c <= U'\r' && (c == U'\r' || c == U'\n')) {
            // CR LF, a lone CR and a lone LF each end a line, as the renderer breaks them.
            if (!(c == U'\n' && afterCr_)) {
                EndLine();
                ++line_;
            }
            afterCr_ = c == U'\r';
            continue;
        }
        afterCr_ = false;
        ++column_;
        const int b = page_.ByteOf(c);
        int advance = outsideAdvance_;
        if (b == CodePage::NoByte) {
            FitIssue issue;
            issue.What = FitIssue::OutsidePage;
            issue.Line = line_;
            issue.Column = column_;
            issue.Char = c;
            Emit(issue);
        } else {
            advance = advance_[static_cast<size_t>(b)];
            if (!inFont_[static_cast<size_t>(b)]) {
                FitIssue issue;
                issue.What = FitIssue::Missing;
                issue.Line = line_;
                issue.Column = column_;
                issue.Char = c;
                issue.Byte = b;
                Emit(issue);
            }
        }
        width_ += advance;
        if (wideColumn_ == 0 && width_ - charSeparation_ > options_.Width) {
            wideColumn_ = column_;
        }
    }
}

void FitChecker::Finish() {
    EndLine();
    if (options_.Whole && any_) {
        // The renderer's height of L lines: L x default height + (L - 1) x line separation.
        const auto height = [this](uint64_t lines) {
            return static_cast<long long>(lines) * defaultHeight_ +
                   static_cast<long long>(lines - 1) * lineSeparation_;
        };
        if (height(line_) > options_.Height) {
            uint64_t first = 1;
            while (first < line_ && height(first) <= options_.Height) {
                ++first;
            }
            FitIssue issue;
            issue.What = FitIssue::TooTall;
            issue.Line = first;
            issue.Column = 1;
            issue.Pixels = height(line_);
            Emit(issue);
        }
    }
    Start();
}
