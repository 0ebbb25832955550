/*
 * Converts a project to and from a fixed-width binary record: a padded signature, a version byte,
 * then fields without tags or lengths. Position alone identifies a field, so the order of reads
 * must match the order of writes. Encode writes the current layout through Writer; Decode checks
 * version and length, then hands the record to the decoder for that version. Each decoder reads
 * everything into locals and checks it before it changes the project.
 */
#include "model/ProjectRecord.h"

#include <cmath>
#include <cstring>
#include <string>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/Version.h"

namespace ProjectRecord {
namespace {

// Colours are 0x00BBGGRR; a file's top byte has no meaning here, and kept it would make every
// pixel differ from the transparent colour (all ink) while the header stored another colour.
int32_t Rgb(int32_t color) {
    // Masked as unsigned to keep clear of the sign bit: 0x80FF0000 becomes 0x00FF0000.
    return static_cast<int32_t>(static_cast<uint32_t>(color) & 0x00FFFFFFu);
}

// Shortest record accepted for each version, counted from the first signature byte. Reader has no
// bounds checks of its own, so these lengths must cover every field its decoder reads.
constexpr size_t Version1Size = 1261;
constexpr size_t Version2Size = 1367;
constexpr size_t SignatureSize = 20;
// Text would cut a longer title silently, so the build stops instead.
static_assert(sizeof Version::TitleText - 1 <= SignatureSize,
              "the product name and version must fit the 20-byte signature of a project file");

// The first format's variable name field.
constexpr size_t Version1VariableNameWidth = 32;

// Appends fields to a growing byte string; the order of the calls is the file layout.
class Writer {
  public:
    // Fills exactly width bytes: a longer value is cut, a shorter one padded, so "Arial" in a
    // width of 8 gets three spaces. The fields after it depend on this fixed length.
    void Text(const std::string& value, size_t width) {
        std::string field = value.substr(0, width);
        field.resize(width, ' ');
        bytes_ += field;
    }
    void Byte(uint8_t value) { bytes_ += static_cast<char>(value); }
    void Int16(int16_t value) { Unsigned(static_cast<uint16_t>(value), 2); }
    void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    // A truth value takes two bytes: -1 for true, 0 for false.
    void Bool16(bool value) { Int16(value ? -1 : 0); }
    // The bit pattern is copied rather than the value converted, so fractions survive the trip.
    void Float32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Unsigned(bits, 4);
    }
    // Moves the bytes out, so it must be the last call on a writer.
    std::string Take() { return std::move(bytes_); }

  private:
    // Lowest byte first whatever the machine's own order: the 16-bit value 0x0102 is stored as 02
    // 01, and -1 as FF FF.
    void Unsigned(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }

    std::string bytes_;
};

// Reads fields in order; the caller guarantees the record is long enough.
class Reader {
  public:
    Reader(const std::string& bytes, size_t offset) : bytes_(bytes), pos_(offset) {}

    // The padding is spaces, so a value's own leading and trailing spaces go with it.
    std::string Text(size_t width) {
        const std::string field = bytes_.substr(pos_, width);
        pos_ += width;
        // A field of spaces only yields an empty string; without this exit, substr would get npos
        // as its start and throw.
        const auto first = field.find_first_not_of(' ');
        if (first == std::string::npos) {
            return std::string();
        }
        // For "  ab " first is 2 and the last non-space is 3, giving a length of 2.
        return field.substr(first, field.find_last_not_of(' ') - first + 1);
    }
    int16_t Int16() { return static_cast<int16_t>(Unsigned(2)); }
    int32_t Int32() { return static_cast<int32_t>(Unsigned(4)); }
    // Writer stores true as -1, but any value other than zero reads as true.
    bool Bool16() { return Int16() != 0; }
    float Float32() {
        const uint32_t bits = Unsigned(4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

  private:
    uint32_t Unsigned(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            // The step through unsigned char matters: where char is signed, a byte of 0x80 or more
            // would be sign-extended and set all the higher bits.
            value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += count;
        return value;
    }

    // A reference, not a copy: the record must outlive the reader.
    const std::string& bytes_;
    size_t pos_;
};

// The names are built from whole points, which a size that is no number, or a huge one, lacks.
bool UsableSize(float size) {
    // The test for finite values rejects NaN and infinities; the limit keeps whole points within
    // the range of a 32-bit integer.
    return std::isfinite(size) && std::fabs(size) <= 2.0e9f;
}

// Reads the fields in the order Encode writes them. A field added to one must be added to the
// other at the same place, and the record size adjusted.
bool DecodeVersion2(const std::string& record, Lettrix& p) {
    // Starts just past the version byte, which the caller has already used to choose this decoder.
    Reader in(record, VersionOffset + 1);
    const std::string name = in.Text(NameWidth);
    const int32_t color = in.Int32();
    const bool bold = in.Bool16();
    const bool italic = in.Bool16();
    const std::string ttfName = in.Text(NameWidth);
    const float size = in.Float32();
    const bool strikethrough = in.Bool16();
    const bool underline = in.Bool16();
    const bool proportional = in.Bool16();
    const bool script = in.Bool16();
    const bool serif = in.Bool16();
    const int16_t charSepExtra = in.Int16();
    const int16_t lineSepExtra = in.Int16();
    const int32_t transColor = in.Int32();
    const bool postprocessed = in.Bool16();
    const int16_t charHeightInc = in.Int16();
    const int16_t charWidthInc = in.Int16();
    const bool masked = in.Bool16();
    const bool shadowMask = in.Bool16();
    const int32_t shadowColor = in.Int32();
    const bool invertMask = in.Bool16();
    const int16_t maskHeightInc = in.Int16();
    const int16_t maskWidthInc = in.Int16();
    const int16_t shadowOX = in.Int16();
    const int16_t shadowOY = in.Int16();
    const int16_t shadowXPos = in.Int16();
    const int16_t shadowYPos = in.Int16();
    const std::string variableName = in.Text(VariableNameWidth);
    const std::string gp32FileName = in.Text(GP32FileNameWidth);
    const std::string chars = in.Text(CharsWidth);
    const std::string sampleText = in.Text(CharsWidth);
    const std::string background = in.Text(BackgroundWidth);
    // Checked before the first setter, so a refused record leaves the project as it was.
    if (!UsableSize(size)) {
        return false;
    }

    // The names come last, once everything they are derived from is in place.
    p.SetName(name);
    p.Color = Rgb(color);
    p.SetBold(bold);
    p.SetItalic(italic);
    p.SetTTFName(ttfName);
    p.SetSize(size);
    p.SetStrikethrough(strikethrough);
    p.SetUnderline(underline);
    p.Proportional = proportional;
    p.Serif = serif;
    p.Script = script;
    p.CharSepExtra = charSepExtra;
    p.LineSepExtra = lineSepExtra;
    p.TransColor = Rgb(transColor);
    p.SetChars(chars);
    p.Postprocessed = postprocessed;
    p.CharHeightInc = charHeightInc;
    p.CharWidthInc = charWidthInc;
    p.Masked = masked;
    p.ShadowMask = shadowMask;
    p.ShadowColor = Rgb(shadowColor);
    p.InvertMask = invertMask;
    p.MaskHeightInc = maskHeightInc;
    p.MaskWidthInc = maskWidthInc;
    p.ShadowOX = shadowOX;
    p.ShadowOY = shadowOY;
    p.ShadowXPos = shadowXPos;
    p.ShadowYPos = shadowYPos;
    p.SetVariableName(variableName);
    p.SetGP32FileName(gp32FileName);
    p.SampleText = sampleText;
    p.Background = background;
    // The flag is not stored in the record; it is worked out again from whether the display name
    // differs from the face name.
    p.CustomName = (p.Name() != p.TTFName());
    return true;
}

// The first format: one font name for face and display, a single cell increment, no
// classification, postprocessing or GP32 name. Everything it lacks takes its default.
bool DecodeVersion1(const std::string& record, Lettrix& p) {
    Reader in(record, VersionOffset + 1);
    const std::string fontName = in.Text(NameWidth);
    const float size = in.Float32();
    const bool bold = in.Bool16();
    const bool italic = in.Bool16();
    const bool strikethrough = in.Bool16();
    const bool underline = in.Bool16();
    const int16_t charSepExtra = in.Int16();
    const int16_t cellIncrement = in.Int16();
    const std::string variableName = in.Text(Version1VariableNameWidth);
    const std::string chars = in.Text(CharsWidth);
    const std::string sampleText = in.Text(CharsWidth);
    const int32_t color = in.Int32();
    const int32_t transColor = in.Int32();
    const std::string background = in.Text(BackgroundWidth);
    // The increment was half of what each dimension grows by.
    const int32_t cellGrowth = 2 * static_cast<int32_t>(cellIncrement);
    if (!UsableSize(size)) {
        return false;
    }
    // Still ahead of the first setter, so the throw also leaves the project unchanged.
    if (cellGrowth < INT16_MIN || cellGrowth > INT16_MAX) {
        // Named, as the export names what overflows, so the user knows which value is wrong.
        throw AppError(ErrorNumber::Overflow, "Lettrix.Load",
                       "Overflow: the cell increment of this version 1 project is " +
                           std::to_string(cellIncrement) +
                           "; doubled into CharWidthInc and CharHeightInc it must lie within " +
                           std::to_string(INT16_MIN / 2) + " to " + std::to_string(INT16_MAX / 2));
    }

    p.SetName(fontName);
    p.SetTTFName(fontName);
    p.Color = Rgb(color);
    p.SetBold(bold);
    p.SetItalic(italic);
    p.SetSize(size);
    p.SetStrikethrough(strikethrough);
    p.SetUnderline(underline);
    p.CharSepExtra = charSepExtra;
    p.TransColor = Rgb(transColor);
    p.SetChars(chars);
    // The old format knows only the cell increment; the rest of postprocessing is neutral.
    p.ResetPostprocessing();
    // Set after the reset, so that the values from the file are the ones that stay.
    p.CharHeightInc = static_cast<int16_t>(cellGrowth);
    p.CharWidthInc = static_cast<int16_t>(cellGrowth);
    p.Proportional = true;
    p.Script = false;
    p.Serif = false;
    p.LineSepExtra = 0;
    p.SetVariableName(variableName);
    // The record holds no such name, so it is calculated here, after the face, size and styles
    // have been set, and marked as not custom.
    p.SetGP32FileName(p.CalculateGP32FileName());
    p.CustomGP32FileName = false;
    p.SampleText = sampleText;
    p.Background = background;
    p.CustomName = (p.Name() != p.TTFName());
    return true;
}

}  // namespace

// Returns 0 for an unknown version, which Decode takes as a refusal.
size_t Size(uint8_t version) {
    switch (version) {
        case 1:
            return Version1Size;
        case 2:
            return Version2Size;
        default:
            return 0;
    }
}

// Writes the current version only, so a project loaded from a version 1 record is saved in the
// newer layout. Texts longer than their fields are cut without an error.
std::string Encode(const Lettrix& p) {
    Writer out;
    out.Text(Version::Title(), SignatureSize);
    out.Byte(CurrentVersion);
    out.Text(p.Name(), NameWidth);
    out.Int32(p.Color);
    out.Bool16(p.Bold());
    out.Bool16(p.Italic());
    out.Text(p.TTFName(), NameWidth);
    out.Float32(p.Size());
    out.Bool16(p.Strikethrough());
    out.Bool16(p.Underline());
    out.Bool16(p.Proportional);
    out.Bool16(p.Script);
    out.Bool16(p.Serif);
    out.Int16(p.CharSepExtra);
    out.Int16(p.LineSepExtra);
    out.Int32(p.TransColor);
    out.Bool16(p.Postprocessed);
    out.Int16(p.CharHeightInc);
    out.Int16(p.CharWidthInc);
    out.Bool16(p.Masked);
    out.Bool16(p.ShadowMask);
    out.Int32(p.ShadowColor);
    out.Bool16(p.InvertMask);
    out.Int16(p.MaskHeightInc);
    out.Int16(p.MaskWidthInc);
    out.Int16(p.ShadowOX);
    out.Int16(p.ShadowOY);
    out.Int16(p.ShadowXPos);
    out.Int16(p.ShadowYPos);
    out.Text(p.VariableName(), VariableNameWidth);
    out.Text(p.GP32FileName(), GP32FileNameWidth);
    out.Text(p.Chars(), CharsWidth);
    out.Text(p.SampleText, CharsWidth);
    out.Text(p.Background, BackgroundWidth);
    return out.Take();
}

// Returns false for an unknown version, a short record or an unusable font size; an excessive
// version 1 cell increment throws Overflow instead. The version comes from the caller and is not
// compared with the byte in the record.
bool Decode(const std::string& record, uint8_t version, Lettrix& project) {
    // Only a shorter record is refused; bytes beyond the expected size are ignored.
    if (Size(version) == 0 || record.size() < Size(version)) {
        return false;
    }
    switch (version) {
        case 1:
            return DecodeVersion1(record, project);
        case 2:
            return DecodeVersion2(record, project);
        default:
            return false;
    }
}

}  // namespace ProjectRecord
