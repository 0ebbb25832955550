// The main window's recent projects and the file named on its command line.
#include <QAction>
#include <QMenu>
#include <filesystem>
#include <system_error>

#include "model/Feedback.h"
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
    if (!OpenFile(error ? path : absolute.lexically_normal().string())) {
        New();
    }
}
