#pragma once

#include <cstdint>

// Flag bits of a QEB header (offset 5), shared by the writer and the reader.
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
