#pragma once

#include <map>
#include <string>
#include <vector>

// A character's indents set by hand, in place of the measured ones.
struct CharSpacing {
    int Left = 0;
    int Right = 0;
    bool operator==(const CharSpacing& o) const { return Left == o.Left && Right == o.Right; }
    bool operator!=(const CharSpacing& o) const { return !(*this == o); }
};

// Which characters share one advance: none, every character, or the digits 0x30..0x39.
enum class FixedWidth { None, All, Digits };

// The glyphs before their effects, kept for editing under them: the file names (no folder) of
// their strip and, for a masked font, mask, in the folder the retouched bitmaps are read from.
struct PlainGlyphFiles {
    std::string Strip;  // empty: the project keeps none
    std::string Mask;
    bool operator==(const PlainGlyphFiles& o) const { return Strip == o.Strip && Mask == o.Mask; }
    bool operator!=(const PlainGlyphFiles& o) const { return !(*this == o); }
};

// What a project holds beyond its fixed record, kept in the settings file beside it
// (ProjectSettingsFile.h). The effects and the full face name live on the project itself.
struct ProjectSettings {
    // The Windows code page the project's bytes belong to; 0 when none is recorded.
    int CodePage = 0;
    // The TrueType or OpenType file the face comes from instead of an installed family, as a
    // path this process can open (the file holds it relative to the project's folder); empty
    // for an installed face.
    std::string FontFile;
    // Indents set by hand, by the character's byte; the others keep the measured values.
    std::map<unsigned char, CharSpacing> Spacing;
    FixedWidth Fixed = FixedWidth::None;
    PlainGlyphFiles PlainGlyphs;
    // Lines whose key this version does not know, exactly as read, so that saving keeps what
    // a newer version wrote.
    std::vector<std::string> Unknown;

    bool operator==(const ProjectSettings& o) const {
        return CodePage == o.CodePage && FontFile == o.FontFile && Spacing == o.Spacing &&
               Fixed == o.Fixed && PlainGlyphs == o.PlainGlyphs && Unknown == o.Unknown;
    }
    bool operator!=(const ProjectSettings& o) const { return !(*this == o); }
};
