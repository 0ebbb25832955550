// Any settings file is either refused with a reason or read; what is read writes back as a file
// that reads back the same, keeping the lines of keys this version does not know.
// Input: the file's text, read beside a project in folder "w" whose record names a face.
#include <filesystem>

#include "FuzzInput.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string project = "w/p.gwp";
    Lettrix read;
    read.SetTTFName("Averylongfamilyname Condensed Ex");
    std::string problem;
    if (!ProjectSettingsFile::Decode(text, project, read, problem)) {
        FUZZ_CHECK(!problem.empty(), "a refused file gives no reason");
        return 0;
    }
    FUZZ_CHECK(read.Effects.Valid(), "a read file holds effects out of range");
    const std::string written = ProjectSettingsFile::Encode(read, project);
    Lettrix again;
    again.SetTTFName(read.TTFName().substr(0, 32));
    FUZZ_CHECK(ProjectSettingsFile::Decode(written, project, again, problem),
               "written settings are refused");
    // The font file is written relative to the project's folder: the same file, maybe spelt
    // another way ("/../a" is "/a").
    const auto same = [](const std::string& a, const std::string& b) {
        std::error_code ec;
        return a == b || (!a.empty() && !b.empty() &&
                          std::filesystem::absolute(a, ec).lexically_normal() ==
                              std::filesystem::absolute(b, ec).lexically_normal());
    };
    ProjectSettings settings = again.Settings;
    if (same(settings.FontFile, read.Settings.FontFile)) {
        settings.FontFile = read.Settings.FontFile;
    }
    FUZZ_CHECK(settings == read.Settings && again.Effects == read.Effects &&
                   again.TTFName() == read.TTFName(),
               "written settings do not read back the same");
    FUZZ_CHECK(ProjectSettingsFile::Encode(again, project) == written,
               "written settings do not write the same again");
    return 0;
}
