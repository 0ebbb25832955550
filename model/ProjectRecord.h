#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Version.h"

class Lettrix;

// The fixed-size binary record of a project file: the current format is written, every older
// one is read and upgraded. Numbers are little-endian; texts are fixed-width code-page
// fields padded with spaces.
namespace ProjectRecord {

// The product name that opens every record; the rest of the signature is free.
constexpr const char* Mark = Version::ProductName;
constexpr size_t MarkSize = std::char_traits<char>::length(Mark);
constexpr size_t VersionOffset = 20;
constexpr uint8_t CurrentVersion = 2;
// Bytes of the text fields; longer texts are cut.
constexpr size_t NameWidth = 32;  // the face and the display name
constexpr size_t VariableNameWidth = 64;
constexpr size_t GP32FileNameWidth = 8;
constexpr size_t CharsWidth = 512;  // the character set and the sample text
constexpr size_t BackgroundWidth = 128;

// Bytes of a record of the given format version; 0 for a version that names no layout.
size_t Size(uint8_t version);

// The current-format record of project; texts longer than their field are cut.
std::string Encode(const Lettrix& project);

// Assigns the record (at least Size(version) bytes) to project through its setters, in the
// order that lets them decide the Custom flags. Returns false, assigning nothing, when the
// record is too short or holds a value no project can have; throws AppError::Overflow when a
// stored value does not fit once upgraded.
bool Decode(const std::string& record, uint8_t version, Lettrix& project);

}  // namespace ProjectRecord
