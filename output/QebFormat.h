#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The QEB font file format, described once: the header's size, the offset of every field, the
// flag bits, the little-endian loads and stores, and the header as a record. The writer, the
// reader, the validity test, the scanner and the C comment block all go through this file.
//
// Layout of a file: the 76-byte header, then four tables of n bytes (characters, widths, left
// indents, right indents), the strip data at the bitmap offset and, with a mask, the mask data
// at the mask offset. All numbers are little-endian.

namespace Qeb {

constexpr size_t HeaderSize = 76;
constexpr uint8_t FormatVersion = 1;
constexpr char Signature[4] = {'Q', 'E', 'B', '\0'};
constexpr size_t SignatureSize = sizeof Signature;
constexpr size_t NameSize = 32;
// An 8-bit colour font (flag Color16 clear) has a palette before its tables; never written.
constexpr size_t PaletteSize = 512;

// Offsets of the header fields, in bytes from the signature's first byte.
namespace Offset {
constexpr size_t Signature = 0;          // 4 bytes, "QEB" and a zero byte
constexpr size_t Version = 4;            // unsigned byte
constexpr size_t Flags = 5;              // 16 bits, QebFlag
constexpr size_t FontSize = 7;           // unsigned byte, points
constexpr size_t FontName = 8;           // NameSize bytes, zero-padded
constexpr size_t FileSize = 40;          // signed 32 bits
constexpr size_t BitmapOffset = 44;      // signed 32 bits
constexpr size_t MaskOffset = 48;        // signed 32 bits, 0 without mask
constexpr size_t TransparentColor = 52;  // GP32 colour word
constexpr size_t ShadowColor = 54;       // GP32 colour word
// 56-57 reserved, zero
constexpr size_t BitmapWidth = 58;   // signed 16 bits
constexpr size_t BitmapHeight = 60;  // unsigned byte
constexpr size_t DefaultWidth = 61;  // unsigned bytes from here to MaxCharHeight
constexpr size_t DefaultHeight = 62;
constexpr size_t MaxCharWidth = 63;
constexpr size_t MaxCharHeight = 64;
constexpr size_t MaskWidthInc = 65;  // signed bytes from here to CharSeparation
constexpr size_t MaskHeightInc = 66;
constexpr size_t ShadowOX = 67;
constexpr size_t ShadowOY = 68;
constexpr size_t ShadowXPos = 69;
constexpr size_t ShadowYPos = 70;
constexpr size_t LineSeparation = 71;
constexpr size_t CharSeparation = 72;
constexpr size_t CharCount = 73;  // unsigned byte, n
// 74-75 reserved, zero
}  // namespace Offset

// Little-endian loads and stores, whatever the machine's own order.
inline uint16_t Load16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void Store16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>(value >> 8);
}
inline void Store32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace Qeb

// Flag bits of a QEB header (offset 5).
namespace QebFlag {
constexpr uint16_t Color16 = 0x0001;     // 16-bit colour pixels
constexpr uint16_t BitmapRle = 0x0002;   // strip data run-length encoded
constexpr uint16_t Mask = 0x0004;        // an alpha mask follows the strip
constexpr uint16_t MaskRle = 0x0008;     // mask data run-length encoded
constexpr uint16_t ShadowMask = 0x0010;  // the mask is a shadow mask
constexpr uint16_t Indents = 0x0020;     // left and right indent tables present
constexpr uint16_t Postprocessed = 0x0040;
constexpr uint16_t Proportional = 0x0080;
constexpr uint16_t Serif = 0x0100;
constexpr uint16_t Script = 0x0200;
constexpr uint16_t Bold = 0x0400;
constexpr uint16_t Italic = 0x0800;
constexpr uint16_t Underline = 0x1000;
constexpr uint16_t Strikethrough = 0x2000;
}  // namespace QebFlag

// The 76 header bytes as a record, every field as stored.
struct QebHeader {
    bool HasSignature = false;  // "QEB" and a zero byte; a stored header always has it
    uint8_t Version = 0;
    uint16_t Flags = 0;    // QebFlag bits
    uint8_t FontSize = 0;  // points
    // The name field exactly as stored: NameSize bytes, zero bytes included.
    std::string NameField = std::string(Qeb::NameSize, '\0');
    int32_t FileSize = 0;
    int32_t BitmapOffset = 0;
    int32_t MaskOffset = 0;         // 0 without mask
    uint16_t TransparentColor = 0;  // GP32 colour word
    uint16_t ShadowColor = 0;       // GP32 colour word
    int16_t BitmapWidth = 0;        // W
    uint8_t BitmapHeight = 0;       // H
    uint8_t DefaultWidth = 0;
    uint8_t DefaultHeight = 0;
    uint8_t MaxCharWidth = 0;
    uint8_t MaxCharHeight = 0;
    int8_t MaskWidthInc = 0;
    int8_t MaskHeightInc = 0;
    int8_t ShadowOX = 0;
    int8_t ShadowOY = 0;
    int8_t ShadowXPos = 0;
    int8_t ShadowYPos = 0;
    int8_t LineSeparation = 0;
    int8_t CharSeparation = 0;
    uint8_t CharCount = 0;

    bool Has(uint16_t flag) const { return (Flags & flag) != 0; }

    // The name as a GP32 program reads it: up to the first zero byte.
    std::string NameUpToZero() const;
    // The name with every zero byte removed, wherever it stands: what lists, C comments and
    // proposed variable names show.
    std::string NameWithoutZeros() const;
    // Sets the name field: the name, padded with zero bytes (a name of NameSize bytes has
    // none). A longer name is cut; the writer refuses one before it gets here.
    void SetName(const std::string& name);

    // Where the bitmap data of a header with these flags and count starts: after the header,
    // the palette of an 8-bit font, the character and width tables and, when flagged, the two
    // indent tables.
    static int32_t ExpectedBitmapOffset(uint16_t flags, uint8_t count);

    // Reads the fields from Qeb::HeaderSize bytes.
    static QebHeader Parse(const uint8_t* bytes);
    // Writes the fields, the signature, the version and zero reserved bytes into
    // Qeb::HeaderSize bytes; HasSignature is not consulted.
    void Store(uint8_t* bytes) const;
    std::string Bytes() const;
};
