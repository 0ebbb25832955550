// Tools > "Save GP32 Drawing Code...": the C files with which GP32 programs draw the fonts,
// saved where the user keeps a program's sources, typically beside a font's C files.
#include <QAction>
#include <QMenu>
#include <filesystem>
#include <system_error>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/Version.h"
#include "output/RuntimeFiles.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "ui/frmMain.h"

void frmMain::BuildRuntimeCommand(QMenu* mnuTools) {
    mnuTools->addSeparator();
    QAction* save = mnuTools->addAction(tr("Save GP32 &Drawing Code..."));
    save->setObjectName(QStringLiteral("mnuToolsRuntime"));
    save->setStatusTip(tr("Save qebfont.h and qebfont.c, which draw QEB fonts in GP32 programs"));
    connect(save, &QAction::triggered, this, [this] { SaveRuntimeFiles(); });
}

// Leaves without writing anything when the chooser is cancelled or the overwrite question is
// declined; a failed write ends in an error message instead of the closing one.
void frmMain::SaveRuntimeFiles() {
    bool ok = false;
    std::string title = Ansi::ToAnsi(windowTitle(), &ok);
    if (!ok) {
        title = Version::Title();
    }
    const BorrowedFileChooser borrowed(*choosers_.File);
    FileChooser& chooser = *borrowed;
    chooser.DialogTitle = "Save GP32 Drawing Code";
    chooser.Filter = "C header (*.h)|*.h";
    chooser.DefaultExt = ".h";
    chooser.Flags = FileChooser::HideReadOnly | FileChooser::PathMustExist;
    // A path already held by the chooser lends only its folder: src/font.c proposes src/qebfont.h,
    // while an empty name proposes plain qebfont.h.
    const std::filesystem::path proposed(chooser.FileName);
    chooser.FileName = (chooser.FileName.empty() ? std::filesystem::path("qebfont.h")
                                                 : proposed.parent_path() / "qebfont.h")
                           .string();
    if (!chooser.ShowSave()) {
        return;
    }
    // The header's name is chosen for its folder: the two files keep their own names, which
    // the source includes.
    std::filesystem::path folder = std::filesystem::path(chooser.FileName).parent_path();
    // A bare file name has an empty parent path; "." stands for the same folder and gives the
    // messages below something to show.
    if (folder.empty()) {
        folder = ".";
    }
    std::string existing;
    for (const RuntimeFile& file : RuntimeFiles()) {
        // With an error code, exists() returns false instead of throwing, so a file that cannot be
        // checked is left out of the question.
        std::error_code ec;
        if (std::filesystem::exists(folder / file.Name, ec)) {
            // The joining word goes in only before a second name, giving "qebfont.h" or "qebfont.h
            // and qebfont.c".
            existing += existing.empty() ? "" : " and ";
            existing += file.Name;
        }
    }
    if (!existing.empty() &&
        !feedback_.Question(title, "Overwrite " + existing + " in " +
                                       PathText::ForMessage(folder.string()) + "?")) {
        return;
    }
    try {
        // The wait cursor lives inside the try block, so it is destroyed before the handler shows
        // its message, and before the closing message too.
        WaitCursor wait(feedback_);
        WriteRuntimeFiles(folder.string());
    } catch (const AppError& error) {
        feedback_.Error(title, error.Message());
        return;
    }
    feedback_.Information(title, "GP32 drawing code saved as qebfont.h and qebfont.c in " +
                                     PathText::ForMessage(folder.string()) + ".");
}
