/*
 * Holds the font project's defaults, its setters and the rules that derive its names. Setters for
 * face, size, styles and characters only mark the metrics stale; they leave the names alone, so
 * UpdateDerivedNames has to run afterwards. The names form a chain: the display name follows the
 * face, the variable name is built from the display name, and the GP32 file name from both. Each
 * name setter compares its value with the current default to set a Custom flag, and that flag
 * later decides whether the name follows changes. Case conversion works on single Windows-1252
 * bytes, independent of the locale.
 */
#include "model/Lettrix.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/AppError.h"

namespace {

bool IsUpper(unsigned char c) {
    // Windows-1252 capitals: ASCII, Š Œ Ž Ÿ and À..Þ without the multiplication sign.
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Mirrors IsUpper, leaving out the division sign 0xF7. ß (0xDF) lies below the range, so it does
// not count as lower case here.
bool IsLower(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xFF ||
           (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

unsigned char ToLowerChar(unsigned char c) {
    if (!IsUpper(c)) {
        return c;
    }
    // This pair is not 0x20 apart like the other accented letters: the general rule would turn
    // 0x9F into 0xBF, an inverted question mark.
    if (c == 0x9F) {
        return 0xFF;  // Ÿ -> ÿ
    }
    // Only 0x8A, 0x8C and 0x8E get this far, since IsUpper has already turned away the codes
    // between them.
    if (c >= 0x8A && c <= 0x8E) {
        return static_cast<unsigned char>(c + 0x10);  // Š Œ Ž -> š œ ž
    }
    return static_cast<unsigned char>(c + 0x20);
}

unsigned char ToUpperChar(unsigned char c) {
    if (!IsLower(c) || c == 0xDF) {
        return c;  // ß has no single capital
    }
    // Must come before the general rule, which would turn 0xFF into 0xDF, the ß.
    if (c == 0xFF) {
        return 0x9F;
    }
    if (c >= 0x9A && c <= 0x9E) {
        return static_cast<unsigned char>(c - 0x10);
    }
    return static_cast<unsigned char>(c - 0x20);
}

std::string Lower(std::string s) {
    for (auto& c : s) {
        c = static_cast<char>(ToLowerChar(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string Upper(std::string s) {
    for (auto& c : s) {
        c = static_cast<char>(ToUpperChar(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

std::string LowerFirst(std::string s) {
    if (!s.empty()) {
        s[0] = static_cast<char>(ToLowerChar(static_cast<unsigned char>(s[0])));
    }
    return s;
}

// Whole points computed wide: a size that is no number, or too big for 32 bits, has no name.
long WholePoints(double points) {
    // NaN fails both comparisons, so the negated test catches it; testing for below or above the
    // limits would let it through to the cast.
    if (!(points >= INT32_MIN && points <= INT32_MAX)) {
        throw AppError::Overflow("Lettrix");
    }
    return static_cast<long>(points);
}

// Whole points as the identifier and checksum use them: floor(size + 0.25).
long TruncatedSize(float size) {
    // The quarter point lifts 9.75 to 10, while 9.5 stays at 9.
    return WholePoints(std::floor(static_cast<double>(size) + 0.25));
}

}  // namespace

Lettrix::Lettrix() {
    // Defaults in the designed order: each setter sees the values set before it.
    Obsolete = true;
    filename_.clear();
    ttfName_ = "Arial";
    // ttfName_ is already set, so the two match and CustomName becomes false: the name will follow
    // the face.
    SetName(ttfName_);
    Color = 0;
    bold_ = false;
    italic_ = false;
    size_ = 9.75f;
    strikethrough_ = false;
    underline_ = false;
    Proportional = true;
    Script = false;
    Serif = false;
    CharSepExtra = 0;
    LineSepExtra = 0;
    TransColor = 0x00FF00;
    chars_ = DefaultChars();
    Postprocessed = false;
    CharHeightInc = 0;
    CharWidthInc = 0;
    Masked = false;
    ShadowMask = false;
    ShadowColor = 0;
    InvertMask = true;
    MaskHeightInc = 0;
    MaskWidthInc = 0;
    ShadowOX = 0;
    ShadowOY = 0;
    ShadowXPos = 0;
    ShadowYPos = 0;
    std::string empty;
    // Needs the name, size and styles set above, and must precede the GP32 name, whose checksum
    // includes variableName_. The defaults give "arial10".
    variableName_ = CalculateVariableName(empty);
    gp32FileName_ = CalculateGP32FileName();
    Background.clear();
    SampleText = chars_;
}

void Lettrix::SetTTFName(const std::string& value) {
    ttfName_ = value;
    MarkStale();
}

void Lettrix::SetSize(float value) {
    size_ = value;
    MarkStale();
}

void Lettrix::SetBold(bool value) {
    bold_ = value;
    MarkStale();
}

void Lettrix::SetItalic(bool value) {
    italic_ = value;
    MarkStale();
}

void Lettrix::SetUnderline(bool value) {
    underline_ = value;
    MarkStale();
}

void Lettrix::SetStrikethrough(bool value) {
    strikethrough_ = value;
    MarkStale();
}

void Lettrix::SetChars(const std::string& value) {
    chars_ = value;
    MarkStale();
}

FontSpec Lettrix::RenderFont() const {
    FontSpec font;
    font.Name = ttfName_;
    font.File = Settings.FontFile;
    font.Size = size_;
    font.Bold = bold_;
    font.Italic = italic_;
    font.Strikethrough = strikethrough_;
    font.Underline = underline_;
    return font;
}

std::string Lettrix::DefaultChars() {
    return "0123456789\r\n"
           "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
           "abcdefghijklmnopqrstuvwxyz\r\n"
           ".,:\xBF\xA1!?'\r\n"
           "\"()[]+-*/\\_@&\x80$\xB7\r\n"
           "\xC1\xC0\xC4\xC2\xC9\xC8\xCA\xCB\xCD\xCC\xCE\xCF\xD3\xD2\xD4\xD6\xDA\xD9\xDB\xDC\xC7"
           "\xD1\r\n"
           "\xE1\xE0\xE4\xE2\xE9\xE8\xEA\xEB\xED\xEC\xEE\xEF\xF3\xF2\xF4\xF6\xFA\xF9\xFB\xFC\xE7"
           "\xF1";
}

void Lettrix::SetCharsToDefault() {
    SetChars(DefaultChars());
}

// Restores the constructor's values for these fields only; Effects and Settings stay as they are.
// The default names depend on Postprocessed and Masked, so UpdateDerivedNames is needed
// afterwards.
void Lettrix::ResetPostprocessing() {
    Postprocessed = false;
    CharHeightInc = 0;
    CharWidthInc = 0;
    Masked = false;
    ShadowMask = false;
    MaskHeightInc = 0;
    MaskWidthInc = 0;
    ShadowOX = 0;
    ShadowOY = 0;
    ShadowXPos = 0;
    ShadowYPos = 0;
    ShadowColor = 0;
    InvertMask = true;
}

std::string Lettrix::FontChars() const {
    std::string out;
    out.reserve(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
        // Only a complete pair is skipped: "A", CR, LF, "B" gives "AB", while a lone CR or LF
        // stays as a character of the font.
        if (chars_[i] == '\r' && i + 1 < chars_.size() && chars_[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += chars_[i];
    }
    return out;
}

void Lettrix::SetName(const std::string& value) {
    name_ = value;
    // The flag is decided against the face of this moment. A later SetTTFName leaves it alone,
    // which is how UpdateDerivedNames still knows that the name should follow.
    CustomName = (value != ttfName_);
}

std::string Lettrix::CalculateVariableName(std::string& name) const {
    if (name.empty()) {
        name = name_;
    }
    std::string s = WithoutSpaces(name);
    // A name without lower-case letters is lowered whole, any other only in its first letter: "OCR
    // A" starts the identifier as "ocra", "Arial Black" as "arialBlack".
    if (s == Upper(s)) {
        s = Lower(s);
    }
    s = LowerFirst(s);
    // An empty display name leaves just the size and style letters.
    s += std::to_string(TruncatedSize(size_));
    if (bold_)
        s += 'b';
    if (italic_)
        s += 'i';
    if (underline_)
        s += 'u';
    if (strikethrough_)
        s += 's';
    // Masked counts only along with Postprocessed: a bold "arial10b" becomes "arial10b_p", or
    // "arial10b_pm" with a mask.
    if (Postprocessed) {
        s += "_p";
        if (Masked)
            s += 'm';
    }
    return s;
}

std::string Lettrix::CalculateVariableName() const {
    std::string empty;
    return CalculateVariableName(empty);
}

std::string Lettrix::CalculateGP32FileName(std::string& name, std::string& variableName,
                                           int& proportional, int& serif, int& script) const {
    if (name.empty())
        name = name_;
    if (variableName.empty())
        variableName = variableName_;
    if (proportional == -1)
        proportional = Proportional ? 1 : 0;
    if (serif == -1)
        serif = Serif ? 1 : 0;
    if (script == -1)
        script = Script ? 1 : 0;

    const std::string t = Trim(name);
    std::string prefix;
    if (!t.empty()) {
        prefix += t[0];
        // The second character is the one after the first space, or an underscore for a single
        // word: "Times New Roman" gives "TN", "Arial" gives "A_".
        const auto space = t.find(' ');
        prefix += (space != std::string::npos && space + 1 < t.size()) ? t[space + 1] : '_';
    }
    // Rounded, halves away from zero; at least two digits.
    const long rounded = WholePoints(std::round(static_cast<double>(size_) + 0.25));
    char digits[32];
    // This rounding can differ from TruncatedSize: 9.25 becomes 9.5 and gives 10 here, but 9 in
    // the checksum text and the variable name.
    std::snprintf(digits, sizeof digits, "%02ld", rounded);
    prefix += digits;

    std::string d = name + ttfName_ + std::to_string(TruncatedSize(size_)) + variableName;
    if (bold_)
        d += "Bold";
    if (italic_)
        d += "Italic";
    if (underline_)
        d += "Underline";
    if (strikethrough_)
        d += "Strikethrough";
    if (proportional != 0)
        d += "Proportional";
    if (serif != 0)
        d += "Serif";
    if (script != 0)
        d += "Script";
    if (Postprocessed) {
        d += "Postprocessed";
        if (Masked)
            d += "Masked";
    }
    int32_t sum = 0;
    // Reading the bytes as unsigned makes accented characters add 128 to 255 instead of a negative
    // amount.
    for (unsigned char c : d) {
        sum += c;
    }
    // A checksum of more than four hex digits keeps all its digits, so the name only grows.
    char hex[16];
    // With the constructor's defaults the text is "ArialArial10arial10Proportional", its bytes add
    // up to 2982, or 0BA6, and the result is "a_100ba6".
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(sum));
    return Lower(prefix + hex);
}

std::string Lettrix::CalculateGP32FileName() const {
    std::string name, variableName;
    int proportional = -1, serif = -1, script = -1;
    return CalculateGP32FileName(name, variableName, proportional, serif, script);
}

void Lettrix::SetVariableName(const std::string& value) {
    std::string v = value;
    if (v == Upper(v)) {
        v = Lower(v);
    }
    v = WithoutSpaces(v);
    // Compared with the default for the current name, size and styles, so typing exactly that
    // default makes the name follow later changes again.
    if (v != CalculateVariableName()) {
        variableName_ = LowerFirst(v);
        CustomVariableName = true;
    } else {
        variableName_ = v;
        CustomVariableName = false;
    }
}

void Lettrix::SetGP32FileName(const std::string& value) {
    gp32FileName_ = Lower(WithoutSpaces(value));
    // The default is computed from the present variableName_, so when both names are assigned the
    // variable name has to come first.
    CustomGP32FileName = (gp32FileName_ != CalculateGP32FileName());
}

// Custom names are skipped, but they still feed the names derived from them. Passing each default
// through its setter also decides its flag anew.
void Lettrix::UpdateDerivedNames() {
    if (!CustomName) {
        SetName(ttfName_);
    }
    if (!CustomVariableName) {
        SetVariableName(CalculateVariableName());
    }
    if (!CustomGP32FileName) {
        SetGP32FileName(CalculateGP32FileName());
    }
}
