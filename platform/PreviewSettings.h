#pragma once

#include <optional>
#include <string>

#include "model/Surface.h"

// Stored choices that decide how the font that ships is drawn: text smoothing (Font >
// "Smoothing") and the encoding Export last used.
namespace PreviewSettings {

// Where Export keeps its encoding choice, "1" for RLE.
constexpr const char* ExportSection = "Export";
constexpr const char* RleKey = "RLEEncoding";

// The stored smoothing, System when nothing (or nothing known) is stored.
TextSmoothing StoredSmoothing();
void StoreSmoothing(TextSmoothing mode);
// True when Export last chose RLE (its default).
bool StoredExportRle();

// "system", "on" and "off", as the command line and the store spell them.
const char* SmoothingName(TextSmoothing mode);
std::optional<TextSmoothing> ParseSmoothing(const std::string& word);

}  // namespace PreviewSettings
