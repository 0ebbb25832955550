#include "cli/DepFileOption.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "model/AppError.h"
#include "model/DepFile.h"
#include "model/EffectsFile.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"
#include "model/ReplaceRule.h"
#include "model/Version.h"

namespace {

constexpr const char* kSource = "depfile";

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

QCommandLineOption DepFileOption() {
    return QCommandLineOption(
        QStringLiteral("depfile"),
        QStringLiteral("After a run that succeeded, write a make rule (as gcc -MD -MP does) "
                       "naming every file written and every file read or looked for."),
        QStringLiteral("file.d"));
}

std::vector<std::string> ProjectInputs(const std::string& project, const Lettrix& font) {
    std::vector<std::string> inputs{project};
    const std::string settings = ProjectSettingsFile::PathFor(project);
    inputs.push_back(settings);
    // The effects file counts only while there is no settings file; listing it when it is
    // not looked for would rerun every build, since a missing input is always out of date.
    if (!Exists(settings)) {
        inputs.push_back(EffectsFile::PathFor(project));
    }
    if (!font.Settings.FontFile.empty()) {
        inputs.push_back(font.Settings.FontFile);
    }
    return inputs;
}

bool MayWriteDepFile(const std::string& depfile, const std::vector<std::string>& outputs,
                     const std::vector<std::string>& inputs, Feedback& feedback) {
    for (const std::string& output : outputs) {
        if (SameFile(depfile, output)) {
            feedback.Error(Version::AppTitle(), "The dependency file would replace the output " +
                                                    output + "; name another file with --depfile.");
            return false;
        }
    }
    // The rule is written after the outputs: a folder that is not there would fail it with the
    // outputs already new, and make would then take them for up to date.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(depfile).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        feedback.Error(Version::AppTitle(),
                       AppError::FromErrno(ENOENT, kSource, depfile).Message());
        return false;
    }
    const ReplaceProblem problem = CheckReplace(depfile, inputs);
    if (problem != ReplaceProblem::None) {
        feedback.Error(Version::AppTitle(), ReplaceError(problem, depfile, kSource).Message());
        return false;
    }
    std::string text;
    std::string why;
    if (!DepFile::Text(outputs, inputs, text, why)) {
        feedback.Error(
            Version::AppTitle(),
            "The file name " + why + " holds a line break, which a dependency file cannot name.");
        return false;
    }
    return true;
}

bool WriteDepFile(const std::string& depfile, const std::vector<std::string>& outputs,
                  const std::vector<std::string>& inputs, Feedback& feedback) {
    try {
        DepFile::Write(depfile, outputs, inputs);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return false;
    }
    return true;
}
