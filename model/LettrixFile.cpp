// Loading and saving the project file.
#include <filesystem>
#include <system_error>

#include "model/AppError.h"
#include "model/EffectsFile.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "model/ProjectSettingsFile.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/Version.h"

namespace {

constexpr const char* LoadSource = "Lettrix.Load";
constexpr const char* SaveSource = "Lettrix.Save";

std::string WithPath(std::string text, const std::string& placeholder, const std::string& path) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), path);
    }
    return text;
}

AppError InvalidData(const std::string& path) {
    return AppError(static_cast<int32_t>(0x80040001u), LoadSource,
                    WithPath("File %s1 does not contain valid Glyphwright data.", "%s1", path));
}

AppError NewerVersion(const std::string& path) {
    return AppError(
        static_cast<int32_t>(0x80040002u), LoadSource,
        WithPath("This version of Glyphwright can't manage the file %s1.", "%s1", path));
}

AppError NotSaved(const std::string& path) {
    return AppError(static_cast<int32_t>(0x80040003u), SaveSource,
                    WithPath("File %1 could not be saved.", "%1", path));
}

// The first count bytes of the file, fewer only when the file is shorter: a huge file costs
// no more than a record.
std::string ReadHead(const std::string& path, size_t count) {
    InputFile file(LoadSource);
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), LoadSource, path);
    }
    std::string bytes(count, '\0');
    bytes.resize(file.Read(&bytes[0], count));
    return bytes;
}

// A folder, a file the user protected from writing or a dangling link stays where it is:
// replacing it would lose what the user meant to keep.
void RefuseUnreplaceable(const std::string& path) {
    if (CheckReplace(path) != ReplaceProblem::None) {
        throw NotSaved(path);
    }
}

// Reads what the files beside the project at path hold into project: its settings file, or,
// for a project saved before there was one, its effects file. False, after one message, when
// one of them cannot be used; with OpenWithout the project then has their defaults.
bool ReadBeside(const std::string& path, Lettrix& project, Lettrix::DamagedSettings damaged,
                Feedback& feedback) {
    const bool fail = damaged != Lettrix::DamagedSettings::OpenWithout;
    project.Effects = EffectSettings{};
    project.Settings = ProjectSettings{};
    std::string problem;
    const std::string settings = ProjectSettingsFile::PathFor(path);
    switch (ProjectSettingsFile::Read(path, project, problem)) {
        case ProjectSettingsFile::ReadResult::Read: {
            const auto unknown = ProjectSettingsFile::UnknownKeys(project);
            if (!unknown.empty()) {
                std::string names;
                for (const std::string& key : unknown) {
                    names += (names.empty() ? "" : ", ") + key;
                }
                feedback.Information(Version::AppTitle(),
                                     "The settings file " + settings +
                                         " holds settings this version does not know (" + names +
                                         "); they are kept as they are.");
            }
            return true;
        }
        case ProjectSettingsFile::ReadResult::Damaged:
            feedback.Error(Version::AppTitle(),
                           "The settings file " + settings + " cannot be used (" + problem + ")." +
                               (fail ? ""
                                     : " The project opens without its settings; saving it "
                                       "replaces that file."));
            return false;
        case ProjectSettingsFile::ReadResult::Missing:
            break;
    }
    // Read only: the settings file takes its place from the next save on.
    const std::string effects = EffectsFile::PathFor(path);
    if (EffectsFile::Read(effects, project.Effects, problem) == EffectsFile::ReadResult::Damaged) {
        feedback.Error(Version::AppTitle(),
                       "The effects file " + effects + " cannot be used (" + problem + ")." +
                           (fail ? "" : " The project opens without effects."));
        project.Effects = EffectSettings{};
        return false;
    }
    return true;
}

}  // namespace

bool Lettrix::Load(const std::string& filename, Feedback& feedback, DamagedSettings damaged) {
    if (filename.empty()) {
        return false;
    }
    try {
        const std::string head =
            ReadHead(filename, ProjectRecord::Size(ProjectRecord::CurrentVersion));
        if (head.compare(0, ProjectRecord::MarkSize, ProjectRecord::Mark) != 0) {
            throw InvalidData(filename);
        }
        if (head.size() <= ProjectRecord::VersionOffset) {
            throw InvalidData(filename);
        }
        const auto version = static_cast<uint8_t>(head[ProjectRecord::VersionOffset]);
        if (version > ProjectRecord::CurrentVersion) {
            throw NewerVersion(filename);
        }
        // The whole record is checked before anything is assigned, and assigned to a copy,
        // so a damaged file leaves the project as it was.
        Lettrix loaded(*this);
        if (!ProjectRecord::Decode(head, version, loaded)) {
            throw InvalidData(filename);
        }
        loaded.SetFilename(filename);
        if (!ReadBeside(filename, loaded, damaged, feedback) && damaged == DamagedSettings::Fail) {
            return false;
        }
        *this = std::move(loaded);
        return true;
    } catch (const AppError& e) {
        feedback.Error(Version::AppTitle(), e.Message());
        return false;
    }
}

bool Lettrix::Save(Feedback& feedback) {
    if (filename_.empty()) {
        return false;
    }
    try {
        RefuseUnreplaceable(filename_);
        // Written beside the old file and renamed over it once complete, so a failed save
        // leaves the previous project intact.
        SafeFile file(filename_, SaveSource);
        file.Write(ProjectRecord::Encode(*this));
        // Both files are complete before either replaces its old one.
        const std::string sidecar = ProjectSettingsFile::PathFor(filename_);
        RefuseUnreplaceable(sidecar);
        SafeFile settings(sidecar, SaveSource);
        settings.Write(ProjectSettingsFile::Encode(*this, filename_));
        file.Finish();
        settings.Finish();
        file.Commit();
        settings.Commit();
        return true;
    } catch (const AppError& e) {
        feedback.Error(Version::AppTitle(), e.Message());
        return false;
    }
}
