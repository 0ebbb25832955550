/*
 * Finds which bytes of a character set the chosen typeface has no glyph for and words a note about
 * them. The face is resolved to a raw font, and each byte is looked up through the page in use. An
 * empty result means that nothing is missing or that the font could not be examined.
 */
#include "platform/FontCoverage.h"

#include <QFont>
#include <QRawFont>
#include <set>

#include "model/AppError.h"
#include "platform/Ansi.h"
#include "platform/FontFiles.h"

namespace FontCoverage {

std::string FallbackNote(const std::string& face, const std::string& bytes,
                         const std::string& file) {
    QString drawn = Ansi::FromAnsi(face);
    if (!file.empty()) {
        try {
            drawn = FontFiles::DrawnFamily(file);
        } catch (const AppError&) {
            return std::string();  // the project's message says the file cannot be used
        }
    }
    const QRawFont raw = QRawFont::fromFont(QFont(drawn));
    if (!raw.isValid()) {
        return std::string();
    }
    // A set, so a byte that occurs twice is counted and listed once, in ascending order.
    std::set<unsigned char> missing;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t u = Ansi::Page().CharOf(byte);
        if (byte >= 0x20 && !raw.supportsCharacter(static_cast<uint>(u))) {
            missing.insert(byte);
        }
    }
    if (missing.empty()) {
        return std::string();
    }
    bool ok = false;
    // A face from a file is loaded under a made-up name, so the caller's name is shown instead of
    // the raw font's.
    std::string family = file.empty() ? Ansi::ToAnsi(raw.familyName(), &ok) : face;
    if (!file.empty()) {
        ok = true;
    }
    if (!ok) {
        family = "the typeface";
    }
    std::string note = std::to_string(missing.size()) +
                       (missing.size() == 1 ? " character is" : " characters are") + " not in " +
                       family + " and drawn from another typeface: ";
    for (const unsigned char byte : missing) {
        note.push_back(static_cast<char>(byte));
    }
    return note;
}

}  // namespace FontCoverage
