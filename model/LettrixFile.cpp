// Loading and saving the project file.
#include <filesystem>
#include <memory>
#include <system_error>

#include "model/AppError.h"
#include "model/EffectsFile.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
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

// The effects of the project at path, from the file beside it: none when there is no such file,
// and none, with a message, when it is damaged, so the project itself still opens.
EffectSettings ReadEffectsBeside(const std::string& path, Feedback& feedback) {
    EffectSettings effects;
    const std::string sidecar = EffectsFile::PathFor(path);
    std::string problem;
    if (EffectsFile::Read(sidecar, effects, problem) == EffectsFile::ReadResult::Damaged) {
        feedback.Error(Version::AppTitle(), "The effects file " + sidecar + " cannot be used (" +
                                                problem + "). The project opens without effects.");
        return EffectSettings{};
    }
    return effects;
}

// True when the file at path is a readable effects file with any effect on.
bool HasEffectsFile(const std::string& path) {
    EffectSettings old;
    std::string problem;
    return EffectsFile::Read(path, old, problem) == EffectsFile::ReadResult::Read && old.Any();
}

}  // namespace

bool Lettrix::Load(const std::string& filename, Feedback& feedback) {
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
        loaded.Effects = ReadEffectsBeside(filename, feedback);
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
        // The effects file goes beside it when there are effects, or when an old one would
        // bring effects back that are gone. A damaged one stays as it is, for the user to
        // mend, until there are effects to write. Both files are complete before either
        // replaces its old one.
        const std::string sidecar = EffectsFile::PathFor(filename_);
        std::unique_ptr<SafeFile> effects;
        if (Effects.Any() || HasEffectsFile(sidecar)) {
            RefuseUnreplaceable(sidecar);
            effects = std::make_unique<SafeFile>(sidecar, SaveSource);
            effects->Write(EffectsFile::Encode(Effects));
            effects->Finish();
        }
        file.Commit();
        if (effects) {
            effects->Commit();
        }
        return true;
    } catch (const AppError& e) {
        feedback.Error(Version::AppTitle(), e.Message());
        return false;
    }
}
