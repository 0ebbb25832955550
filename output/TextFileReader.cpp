/*
 * Turns a stream of bytes into code points through one block buffer. Open fills the buffer,
 * settles the encoding and steps over a mark; Read then calls the matching decoder until the
 * caller's array is full or the input ends. Each decoder takes bytes from pos_, moves it past what
 * it used, and stops early at a sequence the buffer cuts, so Fill can join the tail to the next
 * block. The two free functions at the end run Open and then Read to collect a whole text or its
 * start.
 */
#include "output/TextFileReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/AppError.h"
#include "output/Utf8.h"

namespace {

// Also the span StartIsUtf8 judges, so the 1 MiB named in the error message has to change with it.
constexpr size_t BlockSize = size_t{1} << 20;
constexpr char32_t Replacement = 0xFFFD;
constexpr const char* Source = "TextFileReader";

// Tests the top bit of eight bytes at once. The copy lets p have any alignment, and all eight
// bytes must be readable.
bool AllAscii8(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

std::optional<TextEncoding> ParseTextEncoding(std::string_view name) {
    std::string lower;
    for (const char c : name) {
        // tolower is undefined for negative values, which a plain char above 0x7F can be, hence
        // the inner cast.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lower == "utf-8" || lower == "utf8") {
        return TextEncoding::Utf8;
    }
    if (lower == "utf-16" || lower == "utf16") {
        return TextEncoding::Utf16;
    }
    if (lower == "codepage") {
        return TextEncoding::CodePage;
    }
    return std::nullopt;
}

TextFileReader::TextFileReader(CodePage page, TextEncoding choice)
    : page_(std::move(page)), choice_(choice) {}

std::string TextFileReader::EncodingName() const {
    switch (encoding_) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Utf16:
            return bigEndian_ ? "UTF-16BE" : "UTF-16LE";
        default:
            return "Windows-" + std::to_string(page_.Number());
    }
}

bool TextFileReader::Open(const std::string& path) {
    path_ = path;
    if (path == "-") {
        file_.OpenStandardInput();
        path_ = "standard input";
    } else if (!file_.OpenStream(path)) {
        return false;
    }
    // The 8 bytes past the block hold the zeros Fill writes after the data, even when the block is
    // full.
    buffer_.assign(BlockSize + 8, 0);
    pos_ = 0;
    end_ = 0;
    eof_ = false;
    read_ = 0;
    where_ = LinePosition();
    invalid_ = false;
    strict_ = false;
    // Has to come before the mark tests, which look at the first bytes and at end_.
    Fill(0);
    const unsigned char* b = buffer_.data();
    const size_t n = end_;
    const bool utf8Mark = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    const bool leMark = n >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool beMark = n >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    bigEndian_ = false;
    switch (choice_) {
        case TextEncoding::Utf8:
            encoding_ = TextEncoding::Utf8;
            pos_ = utf8Mark ? 3 : 0;
            return true;
        case TextEncoding::Utf16:
            encoding_ = TextEncoding::Utf16;
            bigEndian_ = beMark;
            pos_ = leMark || beMark ? 2 : 0;
            return true;
        case TextEncoding::CodePage:
            encoding_ = TextEncoding::CodePage;
            // pos_ stays 0: the bytes of a mark are characters here like all others.
            return true;
        case TextEncoding::Detect:
            break;
    }
    if (utf8Mark) {
        encoding_ = TextEncoding::Utf8;
        pos_ = 3;
    } else if (leMark || beMark) {
        encoding_ = TextEncoding::Utf16;
        bigEndian_ = beMark;
        pos_ = 2;
    } else if (StartIsUtf8()) {
        encoding_ = TextEncoding::Utf8;
        // The content alone decided, so a later bad sequence shows the guess was wrong and must
        // stop the reading. A chosen UTF-8 leaves this false and gets U+FFFD instead.
        strict_ = true;
    } else {
        encoding_ = TextEncoding::CodePage;
    }
    return true;
}

// Whether the first block (all the text, when shorter) is valid UTF-8; a sequence the block
// cuts is judged with the bytes after it, as UTF-8 text that goes on.
bool TextFileReader::StartIsUtf8() const {
    const unsigned char* b = buffer_.data();
    size_t i = 0;
    while (i < end_) {
        if (i + 8 <= end_ && AllAscii8(b + i)) {
            i += 8;
            continue;
        }
        char32_t c = 0;
        const int length = Utf8::SequenceAt(b + i, end_ - i, c);
        if (length < 0) {
            // The bytes ran out inside a sequence. If more input follows it may still be
            // completed; at the end of the file it never will be, so the text is not UTF-8.
            return !eof_;
        }
        if (length == 0) {
            return false;
        }
        i += static_cast<size_t>(length);
    }
    // An empty file arrives here too and counts as UTF-8.
    return true;
}

bool TextFileReader::Fill(size_t keep) {
    // keep: bytes at pos_ still unread, moved to the front before reading on.
    if (keep > 0 && pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, keep);
    }
    pos_ = 0;
    end_ = keep;
    if (!eof_) {
        const size_t got = file_.Read(buffer_.data() + end_, BlockSize - end_);
        end_ += got;
        // A short read is taken as the end of the input, so this relies on Read returning less
        // than asked only there.
        eof_ = got < BlockSize - keep;
    }
    // Zeros past the end let the word-wise ASCII test read a little beyond it safely.
    std::memset(buffer_.data() + end_, 0, 8);
    return end_ > keep;
}

// Must run before read_ grows by n, since read_ + i is the index of out[i] in the whole text. The
// comparison with the carriage return spares most characters the call.
void TextFileReader::Track(const char32_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (out[i] <= U'\r' && IsLineBreak(out[i])) {
            where_.Break(out[i], read_ + i);
        }
    }
}

void TextFileReader::InvalidUtf8() const {
    throw AppError(ErrorNumber::InvalidArgument, Source,
                   "Invalid UTF-8 at line " + std::to_string(where_.Line) + ", column " +
                       std::to_string(where_.Column(read_)) + " of " + path_ +
                       ": its first 1 MiB is UTF-8, so all of it is read as UTF-8 (choose the "
                       "code page as its encoding to read its bytes as they are)");
}

size_t TextFileReader::Read(char32_t* out, size_t capacity) {
    // An earlier call stopped at a bad sequence after handing out the characters before it; now
    // the error is due. invalid_ stays set, so further calls throw again until Open resets it.
    if (invalid_) {
        InvalidUtf8();
    }
    size_t total = 0;
    while (total < capacity) {
        size_t got = 0;
        switch (encoding_) {
            case TextEncoding::Utf8:
                got = DecodeUtf8(out + total, capacity - total);
                break;
            case TextEncoding::Utf16:
                got = DecodeUtf16(out + total, capacity - total);
                break;
            default:
                got = DecodePage(out + total, capacity - total);
                break;
        }
        total += got;
        if (invalid_) {
            break;
        }
        if (got == 0) {
            // The buffer is used up, or ends inside a sequence: read on, unless at the end.
            if (eof_ && pos_ >= end_) {
                break;
            }
            // Once eof_ is set this adds no bytes, so the decoders must use up any tail then, or
            // the loop would not end.
            Fill(end_ - pos_);
        }
    }
    if (strict_) {
        Track(out, total);
    }
    read_ += total;
    // Comes after Track and the new read_, because the message takes its line and column from
    // them.
    if (invalid_ && total == 0) {
        InvalidUtf8();
    }
    return total;
}

size_t TextFileReader::DecodePage(char32_t* out, size_t capacity) {
    const size_t n = std::min(capacity, end_ - pos_);
    const unsigned char* b = buffer_.data() + pos_;
    for (size_t i = 0; i < n; ++i) {
        out[i] = page_.CharOf(b[i]);
    }
    pos_ += n;
    return n;
}

size_t TextFileReader::DecodeUtf8(char32_t* out, size_t capacity) {
    const unsigned char* b = buffer_.data();
    size_t i = pos_;
    size_t k = 0;
    const size_t end = end_;
    // Where eight bytes are left, a whole sequence is in the buffer.
    while (k + 8 <= capacity && i + 8 <= end) {
        // The block decoder looks one byte past its 16 and writes up to 16 characters, hence the
        // two different margins.
        if (k + 16 <= capacity && i + 17 <= end) {
            size_t used = 0;
            k += Utf8::DecodeShortBlock(b + i, out + k, &used);
            // When used is 0 the call also returned 0, so k has not moved and the single steps
            // below take over.
            if (used != 0) {
                i += used;
                continue;
            }
        }
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (AllAscii8(b + i)) {
                for (int j = 0; j < 8; ++j) {
                    out[k + j] = b[i + j];
                }
                i += 8;
                k += 8;
            } else {
                out[k++] = c;
                ++i;
            }
            continue;
        }
        int length = 0;
        // Starting at C2 leaves out C0 and C1, which could only begin overlong forms. For example
        // D0 96 gives 0x10 << 6 | 0x16, which is U+0416.
        if (c >= 0xC2 && c < 0xE0 && (b[i + 1] & 0xC0) == 0x80) {
            // Two-byte sequences are most letters outside ASCII: their own branch keeps
            // European, Cyrillic and Greek text fast.
            out[k] = (char32_t{c & 0x1Fu} << 6) | (b[i + 1] & 0x3Fu);
            length = 2;
        } else {
            // Four bytes are at hand, so no valid start can be cut short here and a result of 0 is
            // the only failure.
            length = Utf8::SequenceAt(b + i, 4, out[k]);
            if (length <= 0) {
                if (strict_) {
                    invalid_ = true;
                    pos_ = i;
                    return k;
                }
                out[k] = Replacement;  // one for each byte that starts no valid sequence
                length = 1;
            }
        }
        i += static_cast<size_t>(length);
        ++k;
    }
    // Takes single sequences near the end of the buffer or of out, where the loop above lacks its
    // margin of eight.
    while (k < capacity && i < end_ && (i + 8 > end_ || k + 8 > capacity)) {
        const int length = Utf8::SequenceAt(b + i, end_ - i, out[k]);
        if (length < 0 && !eof_) {
            break;  // finish the sequence after the next read
        }
        // At the end of the file a cut sequence is malformed as well: a final E2 82 gives two
        // replacements, one for each byte.
        if (length <= 0) {
            if (strict_) {
                invalid_ = true;
                break;
            }
            out[k] = Replacement;
            ++i;
        } else {
            i += static_cast<size_t>(length);
        }
        ++k;
    }
    pos_ = i;
    return k;
}

size_t TextFileReader::DecodeUtf16(char32_t* out, size_t capacity) {
    const unsigned char* b = buffer_.data();
    size_t i = pos_;
    size_t k = 0;
    const auto unitAt = [&](size_t at) -> char32_t {
        return bigEndian_ ? (char32_t{b[at]} << 8) | b[at + 1] : (char32_t{b[at + 1]} << 8) | b[at];
    };
    while (k < capacity && i < end_) {
        if (end_ - i < 2) {
            if (!eof_) {
                break;
            }
            out[k++] = Replacement;  // an odd last byte
            i = end_;
            break;
        }
        const char32_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            out[k++] = unit;
            i += 2;
            continue;
        }
        if (unit <= 0xDBFF) {
            // The second half of the pair may be in the next block, so the first half waits in the
            // buffer.
            if (end_ - i < 4 && !eof_) {
                break;
            }
            if (end_ - i >= 4) {
                const char32_t low = unitAt(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                    out[k++] = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 4;
                    continue;
                }
            }
        }
        out[k++] = Replacement;  // a lone surrogate
        // Only this unit is skipped; the one after a high surrogate without its partner is decoded
        // on its own.
        i += 2;
    }
    pos_ = i;
    return k;
}

std::u32string ReadTextFile(const std::string& path, const CodePage& page, TextEncoding choice) {
    TextFileReader reader(page, choice);
    if (!reader.Open(path)) {
        throw AppError::FromErrno(reader.Errno(), Source, path);
    }
    std::u32string text;
    char32_t chunk[4096];
    while (const size_t n = reader.Read(chunk, sizeof chunk / sizeof chunk[0])) {
        text.append(chunk, n);
    }
    return text;
}

TextStart ReadTextStart(const std::string& path, const CodePage& page, size_t limit,
                        TextEncoding choice) {
    TextFileReader reader(page, choice);
    if (!reader.Open(path)) {
        throw AppError::FromErrno(reader.Errno(), Source, path);
    }
    TextStart start;
    char32_t chunk[4096];
    // One character past the limit tells whether there is more.
    while (start.Text.size() <= limit) {
        // With a limit of 5000 the calls ask for 4096 and then 905 characters; if all 5001 arrive,
        // the last is dropped and Cut is set. A limit of 0 still reads one.
        const size_t wanted =
            std::min(sizeof chunk / sizeof chunk[0], limit + 1 - start.Text.size());
        const size_t n = reader.Read(chunk, wanted);
        if (n == 0) {
            break;
        }
        start.Text.append(chunk, n);
    }
    if (start.Text.size() > limit) {
        start.Text.resize(limit);
        start.Cut = true;
    }
    return start;
}
