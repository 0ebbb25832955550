#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One single-byte code page: the character of each of the 256 bytes and the way back. The
// tables come from outside (the platform builds them from the system's conversion library);
// the core only looks them up, so converting costs a table access per character.
//
// A byte the page leaves unassigned still has a character, a fixed private-use code point
// (UnassignedBase + byte), so every byte converts to text and back unchanged. Conversion never
// substitutes a look-alike: a character without a byte has none.
class CodePage {
  public:
    static constexpr char32_t UnassignedBase = 0xF700;
    static constexpr int NoByte = -1;

    // An empty page: every byte unassigned.
    CodePage();
    // chars[b] is the character of byte b; assigned[b] false marks a byte the page leaves
    // unassigned (its character is then UnassignedBase + b, whatever chars[b] says).
    CodePage(int number, const std::array<char32_t, 256>& chars,
             const std::array<bool, 256>& assigned);
    // ISO 8859-1 (byte b is U+00bb), with the C1 controls 0x80-0x9F unassigned; for tests and
    // for tools that need a page before the platform has made one.
    static CodePage Latin1(int number = 28591);

    int Number() const { return number_; }
    char32_t CharOf(unsigned char byte) const { return tables_->chars[byte]; }
    bool IsAssigned(unsigned char byte) const { return tables_->assigned[byte]; }
    // The byte of a character, or NoByte.
    int ByteOf(char32_t c) const { return c < 0x10000 ? tables_->bytes[c] : NoByte; }

    std::u32string Decode(std::string_view bytes) const;
    // The bytes of text. When a character has no byte, returns false and sets *bad (if given)
    // to its index; out then holds the bytes of the characters before it.
    bool Encode(std::u32string_view text, std::string& out, size_t* bad = nullptr) const;

  private:
    struct Tables {
        std::array<char32_t, 256> chars{};
        std::array<bool, 256> assigned{};
        std::array<int16_t, 0x10000> bytes{};  // by code point of the basic plane
    };
    int number_ = 0;
    std::shared_ptr<const Tables> tables_;  // immutable, shared by copies
};
