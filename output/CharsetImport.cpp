#include "output/CharsetImport.h"

#include <cctype>
#include <cstdlib>

#include "model/AppError.h"

namespace CharsetImport {

namespace {

constexpr size_t CodePoints = 0x110000;

// The characters of a set, its CR LF pairs removed, as the font model counts them.
std::string FontChars(const std::string& chars) {
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += chars[i];
    }
    return out;
}

// The set with the first count bytes of added on new lines.
std::string Joined(const std::string& chars, const std::string& added, size_t count) {
    std::string out = chars;
    for (size_t i = 0; i < count; i += LineLength) {
        if (!out.empty()) {
            out += "\r\n";
        }
        out += added.substr(i, std::min(LineLength, count - i));
    }
    return out;
}

std::optional<int> Number(std::string_view text) {
    std::string s(text);
    if (s.empty()) {
        return std::nullopt;
    }
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const std::string digits = hex ? s.substr(2) : s;
    for (const char c : digits) {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c)))) {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, hex ? 16 : 10));
}

}  // namespace

Collector::Collector(CodePage page)
    : page_(std::move(page)), state_(CodePoints, Unseen), outsideIndex_() {
    for (const char32_t c : {U'\r', U'\n'}) {
        state_[c] = LineBreak;  // IsLineBreak
    }
}

void Collector::StartFile(size_t index) {
    file_ = index;
    read_ = 0;
    position_ = LinePosition();
}

void Collector::Note(char32_t c, uint64_t at) {
    const uint8_t state = state_[c];
    if (state == LineBreak) {
        position_.Break(c, at);
        return;
    }
    if (state == Unseen) {
        const bool outside = page_.ByteOf(c) == CodePage::NoByte;
        state_[c] = outside ? Outside_ : InPage;
        firsts_.push_back({c, 1, file_, position_.Line, position_.Column(at)});
        if (outside) {
            if (outsideIndex_.empty()) {
                outsideIndex_.assign(CodePoints, 0);
            }
            outsideIndex_[c] = static_cast<uint32_t>(firsts_.size() - 1);
        }
        return;
    }
    ++firsts_[outsideIndex_[c]].Count;  // only characters outside the page are counted
}

void Collector::Feed(const char32_t* text, size_t size) {
    const uint8_t* state = state_.data();
    for (size_t i = 0; i < size; ++i) {
        const char32_t c = text[i] < CodePoints ? text[i] : char32_t{0xFFFD};
        // The common case, a character seen before that the page holds, costs one look-up.
        if (state[c] != InPage) {
            Note(c, read_ + i);
        }
    }
    read_ += size;
}

std::array<bool, 256> Collector::Bytes() const {
    std::array<bool, 256> bytes{};
    for (const Occurrence& o : firsts_) {
        const int b = page_.ByteOf(o.Char);
        if (b != CodePage::NoByte && IsAddable(page_, static_cast<unsigned char>(b))) {
            bytes[static_cast<size_t>(b)] = true;
        }
    }
    return bytes;
}

std::vector<Occurrence> Collector::Outside() const {
    std::vector<Occurrence> outside;
    for (const Occurrence& o : firsts_) {
        if (state_[o.Char] == Outside_) {
            outside.push_back(o);
        }
    }
    return outside;
}

void CollectFiles(Collector& collector, const std::vector<std::string>& paths, const CodePage& page,
                  TextEncoding encoding) {
    std::vector<char32_t> chunk(size_t{1} << 16);
    for (size_t i = 0; i < paths.size(); ++i) {
        TextFileReader reader(page, encoding);
        if (!reader.Open(paths[i])) {
            throw AppError::FromErrno(reader.Errno(), "CharsetImport", paths[i]);
        }
        collector.StartFile(i);
        while (const size_t n = reader.Read(chunk.data(), chunk.size())) {
            collector.Feed(chunk.data(), n);
        }
    }
}

bool IsAddable(const CodePage& page, unsigned char byte) {
    return byte >= 0x20 && byte != 0x7F && page.IsAssigned(byte);
}

bool AddRange(std::string_view text, const CodePage& page, std::array<bool, 256>& bytes) {
    int first = 0;
    int last = 0;
    if (text == "ascii") {
        first = 0x20;
        last = 0x7E;
    } else if (text == "page") {
        first = 0x20;
        last = 0xFF;
    } else {
        const size_t dash = text.find('-');
        const auto from = Number(text.substr(0, dash));
        const auto to = dash == std::string_view::npos ? from : Number(text.substr(dash + 1));
        if (!from || !to || *from > *to || *to > 0xFF) {
            return false;
        }
        first = *from;
        last = *to;
    }
    for (int b = first; b <= last; ++b) {
        if (IsAddable(page, static_cast<unsigned char>(b))) {
            bytes[static_cast<size_t>(b)] = true;
        }
    }
    return true;
}

Addition Add(const std::string& chars, const std::array<bool, 256>& bytes) {
    const std::string present = FontChars(chars);
    std::array<bool, 256> inSet{};
    for (const char c : present) {
        inSet[static_cast<unsigned char>(c)] = true;
    }
    Addition result;
    for (size_t b = 0; b < 256; ++b) {
        if (bytes[b] && !inSet[b]) {
            result.Added.push_back(static_cast<char>(b));
        }
    }
    const auto fits = [&](size_t count) {
        return present.size() + count <= MaxChars &&
               Joined(chars, result.Added, count).size() <= MaxBytes;
    };
    size_t count = result.Added.size();
    while (count > 0 && !fits(count)) {
        --count;
    }
    result.FitCount = count;
    result.Fits = result.Added.empty() || (count == result.Added.size() && fits(count));
    result.Chars = result.Fits ? Joined(chars, result.Added, count) : chars;
    return result;
}

}  // namespace CharsetImport
