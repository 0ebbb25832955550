/*
 * Converts between the header record and its 76 stored bytes, and works out where the bitmap data
 * begins. Parse and Store visit the same offsets, with one table of member pointers serving both
 * for the signed fields, so a field added to one has to be added to the other. Parse only reports
 * whether the signature matched; judging version and offset is left to the caller. Both need a
 * buffer of HeaderSize bytes.
 */
#include "output/QebFormat.h"

#include <algorithm>
#include <cstring>

namespace {

static_assert(Qeb::Offset::FontName + Qeb::NameSize == Qeb::Offset::FileSize, "name field");
// The eight entries of kSignedFields fill this gap, one byte each; Parse and Store rely on that
// when they count at upward.
static_assert(Qeb::Offset::MaskWidthInc + 8 == Qeb::Offset::CharCount, "signed fields");
static_assert(Qeb::Offset::CharCount + 3 == Qeb::HeaderSize, "two reserved bytes end it");

// The signed one-byte fields, in header order from Offset::MaskWidthInc.
constexpr int8_t QebHeader::*kSignedFields[] = {
    &QebHeader::MaskWidthInc,   &QebHeader::MaskHeightInc, &QebHeader::ShadowOX,
    &QebHeader::ShadowOY,       &QebHeader::ShadowXPos,    &QebHeader::ShadowYPos,
    &QebHeader::LineSeparation, &QebHeader::CharSeparation};

}  // namespace

std::string QebHeader::NameUpToZero() const {
    // Without a zero byte find returns npos, and substr then gives the whole field.
    return NameField.substr(0, NameField.find('\0'));
}

std::string QebHeader::NameWithoutZeros() const {
    std::string name;
    // For the bytes A, B, zero, C this gives "ABC", where NameUpToZero gives "AB".
    for (const char c : NameField) {
        if (c != '\0') {
            name += c;
        }
    }
    return name;
}

void QebHeader::SetName(const std::string& name) {
    NameField = name.substr(0, Qeb::NameSize);
    NameField.resize(Qeb::NameSize, '\0');
}

int32_t QebHeader::ExpectedBitmapOffset(uint16_t flags, uint8_t count) {
    // With Color16 and Indents set and 96 characters: 76 + 192 + 192 = 460. With Color16 clear the
    // palette adds 512, giving 972.
    int32_t offset = static_cast<int32_t>(Qeb::HeaderSize) + 2 * count;
    if ((flags & QebFlag::Color16) == 0) {
        offset += static_cast<int32_t>(Qeb::PaletteSize);
    }
    if ((flags & QebFlag::Indents) != 0) {
        offset += 2 * count;
    }
    return offset;
}

QebHeader QebHeader::Parse(const uint8_t* h) {
    using namespace Qeb;
    QebHeader header;
    header.HasSignature = std::memcmp(h + Offset::Signature, Signature, SignatureSize) == 0;
    header.Version = h[Offset::Version];
    header.Flags = Load16(h + Offset::Flags);
    header.FontSize = h[Offset::FontSize];
    // The explicit length keeps zero bytes inside the name.
    header.NameField.assign(reinterpret_cast<const char*>(h + Offset::FontName), NameSize);
    header.FileSize = static_cast<int32_t>(Load32(h + Offset::FileSize));
    header.BitmapOffset = static_cast<int32_t>(Load32(h + Offset::BitmapOffset));
    header.MaskOffset = static_cast<int32_t>(Load32(h + Offset::MaskOffset));
    header.TransparentColor = Load16(h + Offset::TransparentColor);
    header.ShadowColor = Load16(h + Offset::ShadowColor);
    header.BitmapWidth = static_cast<int16_t>(Load16(h + Offset::BitmapWidth));
    header.BitmapHeight = h[Offset::BitmapHeight];
    header.DefaultWidth = h[Offset::DefaultWidth];
    header.DefaultHeight = h[Offset::DefaultHeight];
    header.MaxCharWidth = h[Offset::MaxCharWidth];
    header.MaxCharHeight = h[Offset::MaxCharHeight];
    size_t at = Offset::MaskWidthInc;
    for (const auto field : kSignedFields) {
        // The byte 255 reads back as -1.
        header.*field = static_cast<int8_t>(h[at++]);
    }
    header.CharCount = h[Offset::CharCount];
    return header;
}

void QebHeader::Store(uint8_t* h) const {
    using namespace Qeb;
    // Clears the reserved bytes and whatever a name shorter than NameSize leaves unfilled.
    std::memset(h, 0, HeaderSize);
    std::memcpy(h + Offset::Signature, Signature, SignatureSize);
    // Version starts at 0 in a new record, and IsValidQebHeader accepts only FormatVersion, so it
    // must be set before storing.
    h[Offset::Version] = Version;
    Store16(h + Offset::Flags, Flags);
    h[Offset::FontSize] = FontSize;
    // NameField is public and may have any length; the limit keeps a long one from running past
    // its field.
    std::memcpy(h + Offset::FontName, NameField.data(), std::min(NameField.size(), NameSize));
    Store32(h + Offset::FileSize, static_cast<uint32_t>(FileSize));
    Store32(h + Offset::BitmapOffset, static_cast<uint32_t>(BitmapOffset));
    Store32(h + Offset::MaskOffset, static_cast<uint32_t>(MaskOffset));
    Store16(h + Offset::TransparentColor, TransparentColor);
    Store16(h + Offset::ShadowColor, ShadowColor);
    Store16(h + Offset::BitmapWidth, static_cast<uint16_t>(BitmapWidth));
    h[Offset::BitmapHeight] = BitmapHeight;
    h[Offset::DefaultWidth] = DefaultWidth;
    h[Offset::DefaultHeight] = DefaultHeight;
    h[Offset::MaxCharWidth] = MaxCharWidth;
    h[Offset::MaxCharHeight] = MaxCharHeight;
    size_t at = Offset::MaskWidthInc;
    for (const auto field : kSignedFields) {
        h[at++] = static_cast<uint8_t>(this->*field);
    }
    h[Offset::CharCount] = CharCount;
}

std::string QebHeader::Bytes() const {
    std::string bytes(Qeb::HeaderSize, '\0');
    Store(reinterpret_cast<uint8_t*>(&bytes[0]));
    return bytes;
}
