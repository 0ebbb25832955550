#pragma once

#include <string>
#include <vector>

// What a project holds beyond its fixed record, kept in the settings file beside it
// (ProjectSettingsFile.h). The effects and the full face name live on the project itself.
struct ProjectSettings {
    // The Windows code page the project's bytes belong to; 0 when none is recorded.
    int CodePage = 0;
    // The TrueType or OpenType file the face comes from instead of an installed family, as a
    // path this process can open (the file holds it relative to the project's folder); empty
    // for an installed face.
    std::string FontFile;
    // Lines whose key this version does not know, exactly as read, so that saving keeps what
    // a newer version wrote.
    std::vector<std::string> Unknown;

    bool operator==(const ProjectSettings& o) const {
        return CodePage == o.CodePage && FontFile == o.FontFile && Unknown == o.Unknown;
    }
    bool operator!=(const ProjectSettings& o) const { return !(*this == o); }
};
