// The main window's code page: the Font menu's choice among the pages, kept as the program's
// setting and beside each recent project, since a project file does not say which page its
// bytes belong to.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "model/Lettrix.h"
#include "platform/Ansi.h"
#include "platform/CodePageSetting.h"
#include "platform/CodePages.h"
#include "ui/frmMain.h"

void frmMain::BuildCodePageMenu(QMenu* mnuFont, QAction* before) {
    auto* menu = new QMenu(tr("Code &page"), mnuFont);
    menu->setObjectName("mnuFontCP");
    mnuFont->insertMenu(before, menu);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (size_t i = 0; i < CodePages::Numbers.size(); ++i) {
        const int number = CodePages::Numbers[i];
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString::fromLatin1(CodePages::Description(number))));
        item->setObjectName(QStringLiteral("mnuFontCPItem(%1)").arg(i));
        item->setCheckable(true);
        group->addAction(item);
        mnuFontCPItem_[i] = item;
        connect(item, &QAction::triggered, this, [this, number] { UseCodePage(number); });
    }
    UpdateCodePageMenu();
}

void frmMain::UpdateCodePageMenu() {
    for (size_t i = 0; i < CodePages::Numbers.size(); ++i) {
        mnuFontCPItem_[i]->setChecked(CodePages::Numbers[i] == Ansi::PageNumber());
    }
}

void frmMain::UseCodePage(int number) {
    if (number != Ansi::PageNumber() && Ansi::UsePage(number)) {
        CodePageSetting::Store(number);
        if (!project_->Filename().empty()) {
            CodePageSetting::RememberForProject(recent_, project_->Filename(), number);
        }
        // The same bytes are other characters now: measure and draw them again.
        project_->Obsolete = true;
        if (!project_->Filename().empty()) {
            SetFileCaption(project_->Filename());
        }
        Redraw();
    }
    UpdateCodePageMenu();
}

void frmMain::UseCodePageOfProject(const std::string& path) {
    const int number = CodePageSetting::ForProject(recent_, path);
    if (number != 0 && number != Ansi::PageNumber() && Ansi::UsePage(number)) {
        CodePageSetting::Store(number);
        UpdateCodePageMenu();
    }
}
