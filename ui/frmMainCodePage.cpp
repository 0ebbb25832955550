// The main window's code page: the Font menu's choice among the pages, kept in the project's
// settings file, as the program's setting and beside each recent project (for projects saved
// before they had a settings file).
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "model/Feedback.h"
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
        project_->Settings.CodePage = number;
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
    // The page the project's settings name wins over the one the recent list remembers.
    const int recorded = project_->Settings.CodePage;
    if (recorded != 0 && !CodePages::IsSupported(recorded)) {
        feedback_.Error(Caption(), "The project's settings name code page " +
                                       std::to_string(recorded) +
                                       ", which Glyphwright cannot use. The project is shown in " +
                                       Ansi::ToAnsi(Ansi::PageName()) + ".");
    }
    const int number = recorded != 0 && CodePages::IsSupported(recorded)
                           ? recorded
                           : CodePageSetting::ForProject(recent_, path);
    if (number != 0 && number != Ansi::PageNumber() && Ansi::UsePage(number)) {
        CodePageSetting::Store(number);
        UpdateCodePageMenu();
    }
    project_->Settings.CodePage = Ansi::PageNumber();
}
