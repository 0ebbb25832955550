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

// Where a space in set stays through a save and a load: between two bytes that are not spaces
// and not a line break's CR and LF. The start of the last line first, as near the new lines
// as it can be; npos when there is no such place.
size_t SpacePlace(const std::string& set) {
    const auto fits = [&](size_t i) {
        return i >= 1 && i < set.size() && set[i - 1] != ' ' && set[i] != ' ' &&
               !(set[i - 1] == '\r' && set[i] == '\n');
    };
    const size_t lastBreak = set.rfind("\r\n");
    if (lastBreak != std::string::npos && fits(lastBreak + 2)) {
        return lastBreak + 2;
    }
    for (size_t i = 1; i < set.size(); ++i) {
        if (fits(i)) {
            return i;
        }
    }
    return std::string::npos;
}

// The space leads Added (0x20 is the lowest addable byte). Joined put it first on a new line,
// where it stays unless that line starts the set or holds nothing else.
void KeepSpace(const std::string& chars, Addition& result) {
    const size_t at = chars.empty() ? 0 : chars.size() + 2;
    if (at != 0 && at + 1 < result.Chars.size()) {
        return;
    }
    const std::string others = result.Added.substr(1);
    std::string set = Joined(chars, others, others.size());
    // A new set keeps its first line in byte order but for the space, second on it.
    const size_t place = chars.empty() && set.size() >= 2 && set[1] != '\r' ? 1 : SpacePlace(set);
    if (place == std::string::npos) {
        result.SpaceLeftOut = true;
        result.Added = others;
        result.Chars = set;
        return;
    }
    set.insert(place, 1, ' ');
    result.Chars = set;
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

std::string LimitText() {
    return "at most " + std::to_string(MaxChars) + " characters and " + std::to_string(MaxBytes) +
           " bytes";
}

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

Addition Add(const std::string& chars, const std::array<bool, 256>& bytes, bool forProject) {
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
    if (forProject && result.Fits && !result.Added.empty() && result.Added.front() == ' ') {
        KeepSpace(chars, result);
    }
    return result;
}

}  // namespace CharsetImport
