#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/InputFile.h"
#include "output/CodePage.h"
#include "output/LinePosition.h"

// How a text file's bytes become characters. Every reader of text files (character sets from
// texts, the fit check, rendering a text file, the viewer) goes through this one rule:
//   1. a byte-order mark (UTF-8 EF BB BF, UTF-16 FF FE or FE FF) decides, and is skipped;
//   2. otherwise the first 1 MiB decides (the whole text, when shorter): valid UTF-8 there
//      means UTF-8 for the whole text, and an invalid sequence found later is an error naming
//      its line and column;
//   3. otherwise its bytes are the code page's, one character per byte.
// A chosen encoding overrides the rule: UTF-8 or UTF-16 (a matching mark is still skipped;
// UTF-16 without a mark is little-endian), or the code page (every byte is a character).
// Deciding from the start lets a text be read once, in order, in flat memory: pipes, FIFOs and
// standard input are read like files.
enum class TextEncoding { Detect, Utf8, Utf16, CodePage };

// "utf-8", "utf-16" or "codepage" (any case; "utf8" and "utf16" too); nothing for other text.
std::optional<TextEncoding> ParseTextEncoding(std::string_view name);

// Reads a text file as characters, streaming: memory stays the same whatever the file's size.
// Malformed UTF-8 or UTF-16 (possible only when the encoding was chosen) reads as U+FFFD.
class TextFileReader {
  public:
    explicit TextFileReader(CodePage page, TextEncoding choice = TextEncoding::Detect);

    // Opens the file ("-" for standard input), reads its first block and decides its encoding.
    // False when it cannot be opened; Errno() tells why. Read failures throw AppError.
    bool Open(const std::string& path);
    int Errno() const { return file_.Errno(); }

    // What the rule decided: Utf8, Utf16 or CodePage. BigEndian() for UTF-16 from FE FF.
    TextEncoding Encoding() const { return encoding_; }
    bool BigEndian() const { return bigEndian_; }
    // "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-NNNN", for messages.
    std::string EncodingName() const;

    // Fills out with up to capacity characters; returns how many, 0 at the end of the file.
    // Throws AppError at an invalid sequence of a text the rule made UTF-8, once the characters
    // before it have been returned.
    size_t Read(char32_t* out, size_t capacity);

  private:
    bool Fill(size_t keep);  // moves the unread tail to the front and reads more
    bool StartIsUtf8() const;
    size_t DecodeUtf8(char32_t* out, size_t capacity);
    size_t DecodeUtf16(char32_t* out, size_t capacity);
    size_t DecodePage(char32_t* out, size_t capacity);
    void Track(const char32_t* out, size_t n);
    [[noreturn]] void InvalidUtf8() const;

    CodePage page_;
    TextEncoding choice_;
    TextEncoding encoding_ = TextEncoding::CodePage;
    bool bigEndian_ = false;
    bool strict_ = false;   // UTF-8 by the rule: an invalid sequence is an error
    bool invalid_ = false;  // the decoder stopped at one
    InputFile file_;
    std::string path_;
    std::vector<unsigned char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    uint64_t read_ = 0;   // characters returned so far
    LinePosition where_;  // of the next character, for the error
};

// The whole text of a small file (a sample). Throws AppError when it cannot be opened or read.
std::u32string ReadTextFile(const std::string& path, const CodePage& page,
                            TextEncoding choice = TextEncoding::Detect);

// The start of a text file, at most limit characters, read no further than that (an endless
// input ends too); Cut tells that the file holds more. Throws as ReadTextFile does.
struct TextStart {
    std::u32string Text;
    bool Cut = false;
};
TextStart ReadTextStart(const std::string& path, const CodePage& page, size_t limit,
                        TextEncoding choice = TextEncoding::Detect);
