/*
 * Turns text of unknown origin into a single file name component. One pass over the bytes replaces
 * what a path or terminal would act on, then the stem is mended if empty or badly led, and last it
 * is cut to leave room for the extension.
 */
#include "model/SafeFileName.h"

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string SafeFileName(const std::string& derived, const std::string& extension) {
    std::string name;
    name.reserve(derived.size());
    for (size_t i = 0; i < derived.size(); ++i) {
        const auto c = static_cast<unsigned char>(derived[i]);
        // Looked at as a pair, since a byte 80..9F may also be the tail of an ordinary character.
        // C2 85 gives one "_", C2 A9 passes through unchanged.
        if (c == 0xC2 && i + 1 < derived.size()) {
            const auto next = static_cast<unsigned char>(derived[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                // U+0080..U+009F: terminal controls, not letters.
                name += '_';
                ++i;
                continue;
            }
        }
        bool unsafe = c < 0x20 || c == 0x7F || c == '/' || c == '\\';
#ifdef _WIN32
        // Characters Windows refuses in a name.
        unsafe = unsafe || std::string(":*?\"<>|").find(static_cast<char>(c)) != std::string::npos;
#endif
        name += unsafe ? '_' : static_cast<char>(c);
    }
    if (name.empty()) {
        name = "_";
    }
    if (name[0] == '.' || name[0] == '-') {
        name[0] = '_';
    }
    const size_t room =
        extension.size() < kMaxFileNameBytes ? kMaxFileNameBytes - extension.size() : 1;
    if (name.size() > room) {
        size_t cut = room;
        // name[cut] is the first byte dropped. If it continues a character, the cut moves back to
        // that character's lead byte, so the whole character goes.
        while (cut > 1 && IsContinuation(static_cast<unsigned char>(name[cut]))) {
            --cut;
        }
        name.resize(cut);
    }
    return name + extension;
}
