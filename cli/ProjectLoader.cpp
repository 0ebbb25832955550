#include "cli/ProjectLoader.h"

#include <QFont>
#include <QFontInfo>

#include "cli/CliText.h"
#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/CodePages.h"
#include "platform/FontFamilies.h"
#include "platform/FontFiles.h"

namespace {

bool UsePage(const Lettrix& font, const std::string& path, Feedback& feedback,
             const ProjectLoadOptions& options) {
    const int recorded = font.Settings.CodePage;
    const int page = options.CodePage ? *options.CodePage : recorded != 0 ? recorded : 1252;
    if (!CodePages::IsSupported(page) || !Ansi::UsePage(page)) {
        feedback.Error(Version::AppTitle(),
                       "The settings file " + ProjectSettingsFile::PathFor(path) +
                           " names code page " + std::to_string(page) +
                           ", which Glyphwright cannot use (1250, 1251, 1252, 1253, 1254 or "
                           "1257); --codepage N overrides it.");
        return false;
    }
    return true;
}

// The face the project is drawn with: its font file's, an installed one, or the stand-in the
// font system puts in place of a face that is not there.
bool TakeFace(Lettrix& font, Feedback& feedback, const ProjectLoadOptions& options) {
    if (!font.Settings.FontFile.empty()) {
        try {
            FontFiles::DrawnFamily(font.Settings.FontFile);
        } catch (const AppError& error) {
            feedback.Error(Version::AppTitle(),
                           "The project's font file cannot be used: " + error.Message());
            return false;
        }
        return true;
    }
    const QString asked = Ansi::FromAnsi(font.TTFName());
    if (FontFamilies::Installed().contains(asked, Qt::CaseInsensitive)) {
        return true;
    }
    const QString drawn = QFontInfo(QFont(asked)).family();
    bool ok = false;
    const std::string name = Ansi::ToAnsi(drawn, &ok);
    const QString text = QStringLiteral("%1 is not installed; drawn with %2")
                             .arg(CliText::Shown(asked), CliText::Shown(drawn));
    if (options.RequireFace) {
        CliText::PrintErr(QStringLiteral("glyphwright-cli: error: ") + text +
                          QStringLiteral(" (--require-face)"));
        return false;
    }
    // A warning, so it shows however quiet the run.
    CliText::PrintErr(QStringLiteral("glyphwright-cli: note: ") + text);
    if (ok && !name.empty()) {
        font.SetTTFName(name);
        font.UpdateDerivedNames();
    }
    return true;
}

}  // namespace

bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback,
                 const ProjectLoadOptions& options) {
    InputFile probe;
    if (!probe.Open(path)) {
        feedback.Error(Version::AppTitle(),
                       AppError::FromErrno(probe.Errno(), "Lettrix.Load", path).Message());
        return false;
    }
    // Its settings are part of what the command was asked to build: without them it fails.
    if (!font.Load(path, feedback, options.Damaged) || !UsePage(font, path, feedback, options) ||
        (options.Drawn && !TakeFace(font, feedback, options))) {
        return false;
    }
    if (font.Settings.CodePage == 0) {
        // What a save writes: the page its bytes were read in.
        font.Settings.CodePage = Ansi::PageNumber();
    }
    return true;
}
