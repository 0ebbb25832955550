#include "cli/ProjectLoader.h"

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/CodePages.h"

bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback,
                 std::optional<int> givenPage, Lettrix::DamagedSettings damaged) {
    InputFile probe;
    if (!probe.Open(path)) {
        feedback.Error(Version::AppTitle(),
                       AppError::FromErrno(probe.Errno(), "Lettrix.Load", path).Message());
        return false;
    }
    // Its settings are part of what the command was asked to build: without them it fails.
    if (!font.Load(path, feedback, damaged)) {
        return false;
    }
    const int recorded = font.Settings.CodePage;
    const int page = givenPage ? *givenPage : recorded != 0 ? recorded : CodePages::Default;
    if (!CodePages::IsSupported(page) || !Ansi::UsePage(page)) {
        feedback.Error(Version::AppTitle(),
                       "The settings file " + ProjectSettingsFile::PathFor(path) +
                           " names code page " + std::to_string(page) +
                           ", which Glyphwright cannot use (1250, 1251, 1252, 1253, 1254 or "
                           "1257); --codepage N overrides it.");
        return false;
    }
    if (recorded == 0) {
        // What a save writes: the page its bytes were read in.
        font.Settings.CodePage = page;
    }
    return true;
}
