/*
 * Converts each setting between its place in a Lettrix and the value text of its line, with a pair
 * of functions per key gathered in one table. A Write function returns nothing for a default,
 * which leaves the line out; a Read function that refuses a value gives the reason in why. Paths,
 * faces and file names pass through EscapeSettingText on the way out and UnescapeSettingText on
 * the way in, so a change to one needs the matching change to the other. The settings file code
 * walks the table to write and looks rows up with FindSettingsKey to read.
 */
#include "model/ProjectSettingsKeys.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "model/SafeFileName.h"

namespace fs = std::filesystem;

namespace {

// The cast is needed because isxdigit does not accept negative char values.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// --- codepage N --------------------------------------------------------------------------------

std::optional<std::string> WriteCodePage(const Lettrix& p, const std::string&) {
    if (p.Settings.CodePage == 0) {
        return std::nullopt;
    }
    return std::to_string(p.Settings.CodePage);
}

bool ReadCodePage(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    // Whether the program can convert that page is for the program to say; here it is a
    // Windows code page number.
    int number = 0;
    // Five digits at most keep number far below the limit of int, so 99999 is still computed
    // correctly and then fails the range test. Refusing a leading zero also refuses 0 itself,
    // which stands for no recorded page.
    bool ok = !value.empty() && value.size() <= 5 && value[0] != '0';
    for (const char c : value) {
        ok = ok && c >= '0' && c <= '9';
        number = ok ? number * 10 + (c - '0') : 0;
    }
    if (!ok || number > 65535) {
        why = "a code page is a number such as 1252";
        return false;
    }
    p.Settings.CodePage = number;
    return true;
}

// --- font-file PATH ----------------------------------------------------------------------------

std::optional<std::string> WriteFontFile(const Lettrix& p, const std::string& folder) {
    if (p.Settings.FontFile.empty()) {
        return std::nullopt;
    }
    // Relative to the project's folder, so the project and its font move together.
    std::error_code fileError;
    std::error_code baseError;
    // Both paths are made absolute and normalized as text, so the font file need not exist. With
    // the project in /w, /w/fonts/Tiny.ttf becomes fonts/Tiny.ttf and /f/Tiny.ttf becomes
    // ../f/Tiny.ttf.
    const fs::path file = fs::absolute(p.Settings.FontFile, fileError).lexically_normal();
    const fs::path base = fs::absolute(folder.empty() ? "." : folder, baseError).lexically_normal();
    fs::path relative = file.lexically_relative(base);
    // If either absolute path could not be formed, the path is written as the project holds it.
    if (fileError || baseError) {
        relative = p.Settings.FontFile;
    } else if (relative.empty()) {
        relative = file;  // another drive: only the whole path reaches it
    }
    return EscapeSettingText(relative.generic_string());
}

bool ReadFontFile(const std::string& value, const std::string& folder, Lettrix& p,
                  std::string& why) {
    std::string path;
    // An escape such as \x00 can yield a zero byte, which would cut the path short wherever it is
    // used as a C string.
    if (value.empty() || !UnescapeSettingText(value, path) ||
        path.find('\0') != std::string::npos) {
        why = "a font file is a path";
        return false;
    }
    const fs::path given(path);
    // An empty folder means the current one, so a relative path already works as it is. Otherwise
    // folder "proj" and the value "../f/Tiny.ttf" give "f/Tiny.ttf".
    p.Settings.FontFile = given.is_absolute() || folder.empty()
                              ? given.lexically_normal().string()
                              : (fs::path(folder) / given).lexically_normal().string();
    return true;
}

// --- face NAME ---------------------------------------------------------------------------------

std::optional<std::string> WriteFace(const Lettrix& p, const std::string&) {
    // A face of up to 32 bytes fits the record whole, so it needs no line here.
    if (p.TTFName().size() <= ProjectRecord::NameWidth) {
        return std::nullopt;
    }
    return EscapeSettingText(p.TTFName());
}

bool ReadFace(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::string face;
    if (value.empty() || !UnescapeSettingText(value, face)) {
        why = "a face is a name";
        return false;
    }
    // The record holds the start of the name. A record saved since by a version that knows
    // no settings file names its own face, and that one is drawn.
    if (face.size() <= p.TTFName().size() || face.compare(0, p.TTFName().size(), p.TTFName())) {
        // Skipping the line is not an error: the face from the record stays unless the line's name
        // is longer and begins with it.
        return true;
    }
    // Taken before any setter runs, because the setters decide the Custom flags. A display name
    // that is not custom then receives the whole face instead of the cut one.
    const bool nameFollows = !p.CustomName;
    p.SetTTFName(face);
    if (nameFollows) {
        p.SetName(face);
    }
    // The stored names were derived from the whole face: decide again whether they are custom.
    p.SetVariableName(p.VariableName());
    p.SetGP32FileName(p.GP32FileName());
    return true;
}

// --- the effect lines, as the effects file holds them ------------------------------------------

template <size_t Index>
std::optional<std::string> WriteEffect(const Lettrix& p, const std::string&) {
    // The index is a template argument because a table row holds a plain function pointer, which
    // cannot carry one.
    return EffectsFile::Setting(p.Effects, EffectsFile::Keys[Index]);
}

// DecodeSetting takes the key as the first word, so it is put back in front: for the outline key,
// "1 #000000 square" becomes four words. Runs of spaces between words do not matter.
template <size_t Index>
bool ReadEffect(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::vector<std::string> words{EffectsFile::Keys[Index]};
    std::istringstream in(value);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return EffectsFile::DecodeSetting(words, p.Effects, why);
}

// --- spacing 0xNN LEFT RIGHT ---------------------------------------------------------------------

std::string ByteText(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::vector<std::string> WriteSpacing(const Lettrix& p, const std::string&) {
    std::vector<std::string> lines;
    // The map is ordered by byte, so the same spacings give the same lines in the same order.
    for (const auto& [byte, spacing] : p.Settings.Spacing) {
        lines.push_back(ByteText(byte) + " " + std::to_string(spacing.Left) + " " +
                        std::to_string(spacing.Right));
    }
    return lines;
}

// A whole signed number that an indent byte of the QEB tables can hold.
bool ReadIndent(const std::string& word, int& value) {
    // A sign is skipped only when something follows it, so a lone "-" reaches the digit test and
    // fails. An empty word, left by a missing indent, is refused just below.
    size_t at = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (at == word.size() || word.size() - at > 3) {
        return false;
    }
    int number = 0;
    for (; at < word.size(); ++at) {
        if (word[at] < '0' || word[at] > '9') {
            return false;
        }
        number = number * 10 + (word[at] - '0');
    }
    // value is set even when the range test then fails, as for "128"; a caller must use it only
    // after true.
    value = word[0] == '-' ? -number : number;
    return value >= -128 && value <= 127;
}

bool ReadSpacing(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::istringstream in(value);
    std::string byteWord, leftWord, rightWord, rest;
    in >> byteWord >> leftWord >> rightWord;
    const bool hex = byteWord.size() == 4 && byteWord[0] == '0' &&
                     (byteWord[1] == 'x' || byteWord[1] == 'X') && IsHex(byteWord[2]) &&
                     IsHex(byteWord[3]);
    // stoi throws on text that is not a number, so it runs only once both digits are known to be
    // hex: "0x41" gives 65. The 0 used otherwise is never stored, since both branches that use
    // byte require hex.
    const auto byte =
        hex ? static_cast<unsigned char>(std::stoi(byteWord.substr(2), nullptr, 16)) : 0;
    if (hex && leftWord == "measured" && rightWord.empty()) {
        p.Settings.Spacing.erase(byte);  // back to the measured indents
        return true;
    }
    CharSpacing spacing;
    // Both indents go into a local first, so a bad second one leaves the project's entry alone. A
    // fourth word makes the last extraction succeed and the line is refused.
    if (!hex || !ReadIndent(leftWord, spacing.Left) || !ReadIndent(rightWord, spacing.Right) ||
        (in >> rest)) {
        why =
            "a spacing is a byte and two indents, such as 0x41 1 -2 (indents -128 to 127), "
            "or a byte and measured";
        return false;
    }
    p.Settings.Spacing[byte] = spacing;
    return true;
}

// --- fixed-width all|digits ----------------------------------------------------------------------

std::optional<std::string> WriteFixedWidth(const Lettrix& p, const std::string&) {
    switch (p.Settings.Fixed) {
        case FixedWidth::All:
            return std::string("all");
        case FixedWidth::Digits:
            return std::string("digits");
        case FixedWidth::None:
        default:
            return std::nullopt;
    }
}

bool ReadFixedWidth(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    // WriteFixedWidth gives no line for this value, yet it is accepted as a way to return to the
    // default.
    if (value == "none") {
        p.Settings.Fixed = FixedWidth::None;
    } else if (value == "all") {
        p.Settings.Fixed = FixedWidth::All;
    } else if (value == "digits") {
        p.Settings.Fixed = FixedWidth::Digits;
    } else {
        why = "a fixed width is all, digits or none";
        return false;
    }
    return true;
}

// --- plain-glyphs STRIP [MASK] -------------------------------------------------------------------

// A name in one word: what escaping leaves of a space would split it.
std::string NameWord(const std::string& name) {
    std::string word;
    for (const char c : EscapeSettingText(name)) {
        // EscapeSettingText leaves a space alone because it is printable. "my font.bmp" becomes
        // my\x20font.bmp, which UnescapeSettingText turns back without special handling.
        word += c == ' ' ? std::string("\\x20") : std::string(1, c);
    }
    return word;
}

std::optional<std::string> WritePlainGlyphs(const Lettrix& p, const std::string&) {
    const PlainGlyphFiles& files = p.Settings.PlainGlyphs;
    if (files.Strip.empty()) {
        return std::nullopt;
    }
    return NameWord(files.Strip) + (files.Mask.empty() ? "" : " " + NameWord(files.Mask));
}

// One file name in the bitmaps' folder, never a path: what SafeFileName would leave alone.
bool ReadFileName(const std::string& word, std::string& name) {
    // Unescaping comes first so that the check sees the real characters: a slash written as \x2F
    // is judged as a slash.
    return UnescapeSettingText(word, name) && !name.empty() && SafeFileName(name) == name;
}

bool ReadPlainGlyphs(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::istringstream in(value);
    std::string stripWord, maskWord, rest;
    in >> stripWord >> maskWord >> rest;
    PlainGlyphFiles files;
    // A missing strip is an empty word and fails as an empty name, whereas a missing mask is
    // allowed.
    if (!rest.empty() || !ReadFileName(stripWord, files.Strip) ||
        (!maskWord.empty() && !ReadFileName(maskWord, files.Mask))) {
        why =
            "the glyphs before effects are one or two file names, such as a_plain.bmp "
            "a_plain_mask.bmp (no folder)";
        return false;
    }
    p.Settings.PlainGlyphs = files;
    return true;
}

}  // namespace

// Built on the first call and kept until the program ends, so the pointers from FindSettingsKey
// stay valid. A row with a fourth entry may appear on many lines; in the others WriteLines is null
// and a second line is refused.
const std::vector<SettingsKey>& SettingsKeys() {
    static const std::vector<SettingsKey> keys = {
        {"codepage", WriteCodePage, ReadCodePage},
        {"face", WriteFace, ReadFace},
        {"font-file", WriteFontFile, ReadFontFile},
        {EffectsFile::Keys[0], WriteEffect<0>, ReadEffect<0>},
        {EffectsFile::Keys[1], WriteEffect<1>, ReadEffect<1>},
        {EffectsFile::Keys[2], WriteEffect<2>, ReadEffect<2>},
        {EffectsFile::Keys[3], WriteEffect<3>, ReadEffect<3>},
        {"fixed-width", WriteFixedWidth, ReadFixedWidth},
        {"spacing", nullptr, ReadSpacing, WriteSpacing},
        {"plain-glyphs", WritePlainGlyphs, ReadPlainGlyphs},
    };
    return keys;
}

const SettingsKey* FindSettingsKey(const std::string& name) {
    for (const SettingsKey& key : SettingsKeys()) {
        if (name == key.Name) {
            return &key;
        }
    }
    return nullptr;
}

std::string EscapeSettingText(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The comparison needs the unsigned value, since a char of 0xE9 may be negative. It is
        // written as \xE9: four characters, plus the terminator that fills escape.
        if (b < 0x20 || b >= 0x7F || c == '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

bool UnescapeSettingText(const std::string& text, std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // An escape needs three more characters after the backslash, so a text ending in \x4 is
        // refused. Hex digits of either case are accepted.
        if (i + 3 >= text.size() || text[i + 1] != 'x' || !IsHex(text[i + 2]) ||
            !IsHex(text[i + 3])) {
            return false;
        }
        out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
        // The loop's own step passes the fourth character of the escape.
        i += 3;
    }
    // Assigned only at the end, so bytes keeps its old content when the text is refused.
    bytes = out;
    return true;
}
