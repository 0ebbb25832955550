#include "model/ProjectSettingsKeys.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"

namespace fs = std::filesystem;

namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// --- codepage N --------------------------------------------------------------------------------

std::optional<std::string> WriteCodePage(const Lettrix& p, const std::string&) {
    if (p.Settings.CodePage == 0) {
        return std::nullopt;
    }
    return std::to_string(p.Settings.CodePage);
}

bool ReadCodePage(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    // Whether the program can convert that page is for the program to say; here it is a
    // Windows code page number.
    int number = 0;
    bool ok = !value.empty() && value.size() <= 5 && value[0] != '0';
    for (const char c : value) {
        ok = ok && c >= '0' && c <= '9';
        number = ok ? number * 10 + (c - '0') : 0;
    }
    if (!ok || number > 65535) {
        why = "a code page is a number such as 1252";
        return false;
    }
    p.Settings.CodePage = number;
    return true;
}

// --- font-file PATH ----------------------------------------------------------------------------

std::optional<std::string> WriteFontFile(const Lettrix& p, const std::string& folder) {
    if (p.Settings.FontFile.empty()) {
        return std::nullopt;
    }
    // Relative to the project's folder, so the project and its font move together.
    std::error_code fileError;
    std::error_code baseError;
    const fs::path file = fs::absolute(p.Settings.FontFile, fileError).lexically_normal();
    const fs::path base = fs::absolute(folder.empty() ? "." : folder, baseError).lexically_normal();
    fs::path relative = file.lexically_relative(base);
    if (fileError || baseError) {
        relative = p.Settings.FontFile;
    } else if (relative.empty()) {
        relative = file;  // another drive: only the whole path reaches it
    }
    return EscapeSettingText(relative.generic_string());
}

bool ReadFontFile(const std::string& value, const std::string& folder, Lettrix& p,
                  std::string& why) {
    std::string path;
    if (value.empty() || !UnescapeSettingText(value, path) ||
        path.find('\0') != std::string::npos) {
        why = "a font file is a path";
        return false;
    }
    const fs::path given(path);
    p.Settings.FontFile = given.is_absolute() || folder.empty()
                              ? given.lexically_normal().string()
                              : (fs::path(folder) / given).lexically_normal().string();
    return true;
}

// --- face NAME ---------------------------------------------------------------------------------

std::optional<std::string> WriteFace(const Lettrix& p, const std::string&) {
    if (p.TTFName().size() <= ProjectRecord::NameWidth) {
        return std::nullopt;
    }
    return EscapeSettingText(p.TTFName());
}

bool ReadFace(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::string face;
    if (value.empty() || !UnescapeSettingText(value, face)) {
        why = "a face is a name";
        return false;
    }
    // The record holds the start of the name. A record saved since by a version that knows
    // no settings file names its own face, and that one is drawn.
    if (face.size() <= p.TTFName().size() || face.compare(0, p.TTFName().size(), p.TTFName())) {
        return true;
    }
    const bool nameFollows = !p.CustomName;
    p.SetTTFName(face);
    if (nameFollows) {
        p.SetName(face);
    }
    // The stored names were derived from the whole face: decide again whether they are custom.
    p.SetVariableName(p.VariableName());
    p.SetGP32FileName(p.GP32FileName());
    return true;
}

// --- the effect lines, as the effects file holds them ------------------------------------------

template <size_t Index>
std::optional<std::string> WriteEffect(const Lettrix& p, const std::string&) {
    return EffectsFile::Setting(p.Effects, EffectsFile::Keys[Index]);
}

template <size_t Index>
bool ReadEffect(const std::string& value, const std::string&, Lettrix& p, std::string& why) {
    std::vector<std::string> words{EffectsFile::Keys[Index]};
    std::istringstream in(value);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return EffectsFile::DecodeSetting(words, p.Effects, why);
}

}  // namespace

const std::vector<SettingsKey>& SettingsKeys() {
    static const std::vector<SettingsKey> keys = {
        {"codepage", WriteCodePage, ReadCodePage},
        {"face", WriteFace, ReadFace},
        {"font-file", WriteFontFile, ReadFontFile},
        {EffectsFile::Keys[0], WriteEffect<0>, ReadEffect<0>},
        {EffectsFile::Keys[1], WriteEffect<1>, ReadEffect<1>},
        {EffectsFile::Keys[2], WriteEffect<2>, ReadEffect<2>},
        {EffectsFile::Keys[3], WriteEffect<3>, ReadEffect<3>},
    };
    return keys;
}

const SettingsKey* FindSettingsKey(const std::string& name) {
    for (const SettingsKey& key : SettingsKeys()) {
        if (name == key.Name) {
            return &key;
        }
    }
    return nullptr;
}

std::string EscapeSettingText(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

bool UnescapeSettingText(const std::string& text, std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x' || !IsHex(text[i + 2]) ||
            !IsHex(text[i + 3])) {
            return false;
        }
        out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
        i += 3;
    }
    bytes = out;
    return true;
}
