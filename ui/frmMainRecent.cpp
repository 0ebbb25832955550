// The main window's recent projects and the file named on its command line.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/CodePageSetting.h"
#include "platform/PathText.h"
#include "ui/frmMain.h"

namespace {

// Menu text of a recent entry: its number as the access key, then the path, shortened in
// the middle when long, with its ampersands shown as themselves.
QString RecentCaption(int index, const std::string& path) {
    constexpr int kLongest = 60;
    QString shown = PathText::FromSystem(path);
    if (shown.size() > kLongest) {
        shown =
            shown.left(kLongest / 2 - 2) + QStringLiteral("...") + shown.right(kLongest / 2 - 1);
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

// A file named on the command line is a QEB font when it starts with the QEB signature, or,
// whatever it holds, when its name says so (the viewer then tells what is wrong with it).
bool IsQebArgument(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".qeb") {
        return true;
    }
    InputFile file;
    if (!file.Open(path)) {
        return false;  // the project's own load reports what is wrong
    }
    char head[4] = {};
    try {
        return file.Read(head, sizeof head) == sizeof head &&
               std::string(head, sizeof head) == std::string("QEB\0", 4);
    } catch (const AppError&) {
        return false;
    }
}

}  // namespace

void frmMain::BuildRecentMenu(QMenu* mnuFile) {
    // Between the project commands and Exit, with a separator of their own before Exit.
    QAction* exit = mnuFileItem_[FileItem::Exit];
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        mnuFileRecentItem_[i] = new QAction(mnuFile);
        mnuFileRecentItem_[i]->setObjectName(QStringLiteral("mnuFileRecentItem(%1)").arg(i));
        mnuFile->insertAction(exit, mnuFileRecentItem_[i]);
        connect(mnuFileRecentItem_[i], &QAction::triggered, this,
                [this, i] { mnuFileRecentItemClick(i); });
    }
    recentSeparator_ = mnuFile->insertSeparator(exit);
    recentSeparator_->setObjectName(QStringLiteral("mnuFileRecentSeparator"));
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMain::UpdateRecentMenu);
    UpdateRecentMenu();
}

void frmMain::UpdateRecentMenu() {
    const std::vector<std::string> paths = recent_.Paths();
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        QAction* item = mnuFileRecentItem_[i];
        const bool listed = i < static_cast<int>(paths.size());
        item->setVisible(listed);
        item->setText(listed ? RecentCaption(i, paths[i]) : QString());
        item->setData(listed ? QByteArray::fromStdString(paths[i]) : QByteArray());
    }
    recentSeparator_->setVisible(!paths.empty());
}

void frmMain::RememberRecent(const std::string& path) {
    recent_.Add(path);
    CodePageSetting::RememberForProject(recent_, path, Ansi::PageNumber());
    UpdateRecentMenu();
}

void frmMain::mnuFileRecentItemClick(int index) {
    const std::string path = mnuFileRecentItem_[index]->data().toByteArray().toStdString();
    if (path.empty()) {
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        recent_.Remove(path);
        UpdateRecentMenu();
        bool ok = false;
        std::string title = Ansi::ToAnsi(windowTitle(), &ok);
        feedback_.Information(ok ? title : Version::Title(),
                              "The file " + PathText::ForMessage(path) +
                                  " no longer exists. It has been removed from the list of "
                                  "recent files.");
        return;
    }
    if (MayDiscard()) {
        OpenFile(path);
    }
}

void frmMain::OpenArgument(const std::string& path) {
    // The caption and the recent list name the file wherever the program was started from.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string full = error ? path : absolute.lexically_normal().string();
    if (IsQebArgument(full)) {
        // The viewer says what is wrong with a font it cannot read; the project stays empty.
        OpenQebFile(full);
        return;
    }
    if (!OpenFile(full)) {
        // A load that failed part way may have set some fields; none of that is the user's
        // work, so the empty project replaces it without a question.
        MarkSaved();
        New();
    }
}
