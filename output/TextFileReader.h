#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/InputFile.h"
#include "output/CodePage.h"

// How a text file's bytes become characters. Every reader of text files (character sets from
// texts, the fit check, rendering a text file) goes through this one rule:
//   1. a byte-order mark (UTF-8 EF BB BF, UTF-16 FF FE or FE FF) decides, and is skipped;
//   2. otherwise a file that is valid UTF-8 throughout is UTF-8;
//   3. otherwise its bytes are the code page's, one character per byte.
// A chosen encoding overrides the rule: UTF-8 or UTF-16 (a matching mark is still skipped;
// UTF-16 without a mark is little-endian), or the code page (every byte is a character).
enum class TextEncoding { Detect, Utf8, Utf16, CodePage };

// "utf-8", "utf-16" or "codepage" (any case; "utf8" and "utf16" too); nothing for other text.
std::optional<TextEncoding> ParseTextEncoding(std::string_view name);

// Reads a text file as characters, streaming: memory stays the same whatever the file's size.
// Malformed UTF-8 or UTF-16 (possible only when the encoding was chosen) reads as U+FFFD.
class TextFileReader {
  public:
    explicit TextFileReader(CodePage page, TextEncoding choice = TextEncoding::Detect);

    // Opens the file and decides its encoding as far as its start tells. False when it cannot
    // be opened; Errno() tells why. Read failures throw AppError.
    bool Open(const std::string& path);
    int Errno() const { return file_.Errno(); }

    // What the rule decided so far: Utf8, Utf16 or CodePage. BigEndian() for UTF-16 from
    // FE FF. A file without a mark is read as UTF-8 in one pass until a byte proves it is
    // not; Settled() tells whether that can still happen.
    TextEncoding Encoding() const { return encoding_; }
    bool BigEndian() const { return bigEndian_; }
    // "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-NNNN", for messages.
    std::string EncodingName() const;

    // Fills out with up to capacity characters; returns how many, 0 at the end of the file.
    size_t Read(char32_t* out, size_t capacity);
    // True once after the Read that found the file is not UTF-8: everything read before it is
    // void, and that Read's characters are the file's again from its start, as the page's
    // bytes. Readers that keep what they read check it after every Read.
    bool TakeRestart();
    // False while the encoding may still change: reports about what was read so far wait.
    bool Settled() const { return !tentative_; }

  private:
    bool Fill(size_t keep);  // moves the unread tail to the front and reads more
    size_t DecodeUtf8(char32_t* out, size_t capacity);
    size_t DecodeUtf16(char32_t* out, size_t capacity);
    size_t DecodePage(char32_t* out, size_t capacity);
    void Restart(size_t skip);

    CodePage page_;
    TextEncoding choice_;
    TextEncoding encoding_ = TextEncoding::CodePage;
    bool bigEndian_ = false;
    bool tentative_ = false;  // read as UTF-8 with no proof yet
    bool failed_ = false;     // a byte proved a tentative read wrong
    bool restarted_ = false;
    InputFile file_;
    std::vector<unsigned char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
};

// The whole text of a small file (a sample, a line to render). Throws AppError when it cannot
// be opened or read.
std::u32string ReadTextFile(const std::string& path, const CodePage& page,
                            TextEncoding choice = TextEncoding::Detect);
