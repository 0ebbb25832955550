/*
 * Turns arbitrary names and character sets into text that can stand in generated C, either within
 * a // comment or as an identifier. Each function builds a new string from its argument and shares
 * no state, so the order of calls is free. Bytes from 0x80 up pass through comment text unchanged
 * but become underscores in identifiers and guards.
 */
#include "output/CText.h"

#include <algorithm>
#include <iterator>

namespace CText {
namespace {

// Takes an unsigned char because a negative char, such as byte 0xE9 where char is signed, would
// pass the < 0x20 test.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsIdentifierChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void AppendHexEscape(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    // High nibble first and always two digits, so a tab becomes \x09.
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

// Names that cannot be an identifier: the C keywords and the predefined macros.
bool IsKeyword(const std::string& name) {
    static constexpr const char* keywords[] = {
        "_Bool", "_Complex", "_Imaginary", "auto", "break", "case", "char", "const", "continue",
        "default", "do", "double", "else", "enum", "extern", "float", "for", "goto", "if", "inline",
        "int", "long", "register", "restrict", "return", "short", "signed", "sizeof", "static",
        "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "_Alignas",
        "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Static_assert", "_Thread_local",
        // Macros the compilers predefine in their default (GNU) modes: "unsigned long
        // linux[]" would not compile.
        "linux", "unix", "i386", "i486", "i586", "i686", "mips", "sparc", "sun", "vax", "m68k",
        "mc68000"};
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const char* keyword) { return name == keyword; });
}

}  // namespace

std::string CommentText(const std::string& text, bool atLineEnd) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c)) {
            AppendHexEscape(out, c);
        } else {
            out += ch;
        }
    }
    // A backslash ending a // line would splice the next line into the comment, so a final one is
    // written as \x5C.
    if (atLineEnd && !out.empty() && out.back() == '\\') {
        out.pop_back();
        AppendHexEscape(out, '\\');
    }
    return out;
}

std::string QuotedCharacterSet(const std::string& chars) {
    std::string out;
    out.reserve(chars.size() + 16);
    for (size_t i = 0; i < chars.size(); ++i) {
        const auto c = static_cast<unsigned char>(chars[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') {
            // The continued line's quote stands under the first one.
            out += "\"\r\n//                  \"";
            // Steps over the LF already written. A lone CR or LF gets a hex escape instead, so it
            // cannot end the comment early.
            ++i;
        } else if (IsControl(c)) {
            AppendHexEscape(out, c);
        } else {
            out += chars[i];
        }
    }
    return out;
}

std::string Identifier(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 2);
    // An empty name gives "_", and "8x8" gives "_8x8".
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        out += '_';
    }
    for (const char ch : name) {
        out += IsIdentifierChar(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    // Tested after the replacement, which can itself form a keyword: "-Bool" becomes "_Bool", then
    // "_Bool_".
    if (IsKeyword(out)) {
        out += '_';
    }
    return out;
}

std::string GuardMacro(const std::string& title) {
    // The leading underscores also let a title start with a digit: "8x8" gives "__8x8_h__".
    std::string out = "__";
    for (const char ch : title) {
        out += IsIdentifierChar(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return out + "_h__";
}

}  // namespace CText
