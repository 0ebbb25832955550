#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/CodePage.h"
#include "output/LinePosition.h"
#include "output/TextFileReader.h"

// Character sets taken from texts and from byte ranges: which characters occur, which of them
// the code page holds, and how they join a font's character set.
namespace CharsetImport {

// The limits of a font's character set: characters, and bytes with its CR LF line breaks.
constexpr size_t MaxChars = 255;
constexpr size_t MaxBytes = 512;
// "at most 255 characters and 512 bytes", from the limits above, for every message naming them.
std::string LimitText();
// New characters go on lines of at most this many.
constexpr size_t LineLength = 32;

// One distinct character of the texts: how often it occurs and where first (file index,
// line and column counted from 1, the column in characters).
struct Occurrence {
    char32_t Char = 0;
    uint64_t Count = 0;
    size_t File = 0;
    uint64_t Line = 0;
    uint64_t Column = 0;
};

// Gathers the distinct characters of texts fed in pieces. CR LF, a lone CR and a lone LF each
// end a line. Memory stays the same whatever the texts' length, and a character already seen
// costs one look-up.
class Collector {
  public:
    explicit Collector(CodePage page);

    // The next characters come from file number index, from its start.
    void StartFile(size_t index);
    void Feed(const char32_t* text, size_t size);

    // Bytes of the page that occur and may join a set (assigned, no control character).
    std::array<bool, 256> Bytes() const;
    // The characters the page cannot hold, in the order they first occur.
    std::vector<Occurrence> Outside() const;

  private:
    enum State : uint8_t { Unseen, InPage, Outside_, LineBreak };
    void Note(char32_t c, uint64_t at);

    CodePage page_;
    std::vector<uint8_t> state_;  // by code point
    std::vector<Occurrence> firsts_;
    std::vector<uint32_t> outsideIndex_;  // by code point, once needed: index in firsts_
    // Where the current file began, to forget it again.
    size_t file_ = 0;
    uint64_t read_ = 0;  // characters of the file before the next piece
    LinePosition position_;
};

// Feeds each file to the collector, numbered by its place in paths, read by the one text-file
// rule. A file that cannot be opened or read throws AppError naming it.
void CollectFiles(Collector& collector, const std::vector<std::string>& paths, const CodePage& page,
                  TextEncoding encoding);

// True for a byte that can be a character of a font: assigned, not a control character
// (below 0x20, and 0x7F).
bool IsAddable(const CodePage& page, unsigned char byte);

// Byte ranges: "0x20-0x7E", "0xC0", decimal "192-255", or the names "ascii" (0x20-0x7E) and
// "page" (every assigned byte from 0x20 up except 0x7F). Adds the addable bytes of the range
// to bytes; false (bytes unchanged) for text that is none of these or a range outside 0-255.
bool AddRange(std::string_view text, const CodePage& page, std::array<bool, 256>& bytes);

// What adding bytes to a character set (its lines joined by CR LF) gives.
struct Addition {
    std::string Added;    // the bytes not yet in the set, in byte order
    std::string Chars;    // the new set: the old one, then Added on new lines
    bool Fits = true;     // false: the set would pass MaxChars or MaxBytes, Chars is the old one
    size_t FitCount = 0;  // how many of Added would fit
    // The project file drops spaces at the start and end of a set, so an added space goes
    // where it stays (the start of the set's last line, or after its first character); true
    // when the set has no such place (it holds one character or none), the space then left
    // out of Added and Chars.
    bool SpaceLeftOut = false;
};
// forProject false: the set is only listed, and the space keeps its place in byte order.
Addition Add(const std::string& chars, const std::array<bool, 256>& bytes, bool forProject = true);

}  // namespace CharsetImport
