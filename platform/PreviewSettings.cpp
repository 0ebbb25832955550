/*
 * Stores and reads the text smoothing mode as a word, and reads the export encoding choice as a
 * flag. SmoothingName and ParseSmoothing are the two directions of one spelling, used on the way
 * into the store and out of it.
 */
#include "platform/PreviewSettings.h"

#include "model/Version.h"
#include "platform/SettingsStore.h"

namespace PreviewSettings {

namespace {

// The settings store files everything under the product name.
constexpr const char* kApplication = Version::ProductName;
constexpr const char* kFontSection = "Font";
constexpr const char* kSmoothingKey = "Smoothing";

}  // namespace

TextSmoothing StoredSmoothing() {
    const auto mode = ParseSmoothing(
        SettingsStore::GetSetting(kApplication, kFontSection, kSmoothingKey, "system"));
    return mode.value_or(TextSmoothing::System);
}

void StoreSmoothing(TextSmoothing mode) {
    SettingsStore::SaveSetting(kApplication, kFontSection, kSmoothingKey, SmoothingName(mode));
}

bool StoredExportRle() {
    // Anything but exactly "0" counts as RLE, an empty value included.
    return SettingsStore::GetSetting(kApplication, ExportSection, RleKey, "1") != "0";
}

const char* SmoothingName(TextSmoothing mode) {
    switch (mode) {
        case TextSmoothing::On:
            return "on";
        case TextSmoothing::Off:
            return "off";
        // Leads to the return below the switch, which also answers for a value outside the enum.
        case TextSmoothing::System:
            break;
    }
    return "system";
}

std::optional<TextSmoothing> ParseSmoothing(const std::string& word) {
    // Compares with SmoothingName, case included, so a new mode needs an entry both here and in
    // that switch.
    for (const TextSmoothing mode :
         {TextSmoothing::System, TextSmoothing::On, TextSmoothing::Off}) {
        if (word == SmoothingName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

}  // namespace PreviewSettings
