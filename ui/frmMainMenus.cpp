// The main window's menus and toolbar, registered in one place, and their dispatch.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "model/Lettrix.h"
#include "ui/FontSizeText.h"
#include "ui/Twips.h"
#include "ui/frmMain.h"

namespace {

// Builds the main window's menus and toolbar and passes every command on to the frmMain method
// that does the work. A menu item's lambda carries its index in the caption array, and the click
// handlers switch on that same number, so the order of the captions and the FileItem and FontItem
// values must agree. Toolbar buttons carry a text key instead, which barBarButtonClick turns into
// a menu index, so both routes end in the same code. The object names matter too:
// BuildPreviewCommands and BuildGlyphCommands find the menus by them, so BuildMenus has to run
// first.
QString IndexedName(const char* array, int index) {
    return QString::fromLatin1(array) + '(' + QString::number(index) + ')';
}

// The toolbar's sizes in twips, as pixels.
constexpr int kFontsWidth = Twips::ToPixels(2415);
// The least width of the size box; BuildToolbar widens it when the longest size text needs more.
constexpr int kSizeWidth = Twips::ToPixels(855);
// The width of the holder around both boxes, so whatever the size box gains comes off the typeface
// list.
constexpr int kFontSizeWidth = Twips::ToPixels(3480);

}  // namespace

// Adds one entry and returns its action for the caller's array. A caption of "-" gives a
// separator, which takes an index and a name like any other entry, so array positions and captions
// stay in step.
QAction* frmMain::AddItem(QMenu* menu, const char* array, int index, const QString& caption) {
    QAction* item = nullptr;
    if (caption == "-") {
        item = menu->addSeparator();
    } else {
        item = menu->addAction(caption);
    }
    // The name joins array and index, such as "mnuFileItem(4)" for the separator above Exit.
    item->setObjectName(IndexedName(array, index));
    return item;
}

// The order of these calls is the order of the menus on the bar.
void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    BuildFileMenu(bar);
    BuildFontMenu(bar);
    BuildSampleMenu(bar);
    BuildToolsAndHelpMenus(bar);
}

// The File menu: project commands and the recent files.
void frmMain::BuildFileMenu(QMenuBar* bar) {
    QMenu* mnuFile = bar->addMenu(tr("&File"));
    mnuFile->setObjectName("mnuFile");
    // Must hold at least FileItem::Count captions in the order of FileItem. The separator at index
    // 4 is also the place where BuildPreviewCommands inserts its own command, so moving it moves
    // that one as well.
    const char* const fileItems[] = {"&New", "&Open...", "&Save...", "Save &as...", "-", "E&xit"};
    for (int i = 0; i < FileItem::Count; ++i) {
        mnuFileItem_[i] = AddItem(mnuFile, "mnuFileItem", i, tr(fileItems[i]));
        // The index is captured by value because the loop variable is gone by the time the item is
        // clicked.
        connect(mnuFileItem_[i], &QAction::triggered, this, [this, i] { mnuFileItemClick(i); });
    }
    mnuFileItem_[FileItem::Open]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileItem_[FileItem::Save]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileItem_[FileItem::SaveAs]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    BuildRecentMenu(mnuFile);
}

// The Font menu: face, character set and code page, style, properties, effects, export.
void frmMain::BuildFontMenu(QMenuBar* bar) {
    QMenu* mnuFont = bar->addMenu(tr("Font"));
    mnuFont->setObjectName("mnuFont");
    // Positions count from 0 with the separators included: Charset is 1, the separator after it 2,
    // Postprocessing 8, the separator after that 9 and Export 10. The insertions below rely on
    // these neighbours.
    const char* const fontItems[] = {"&Font...", "&Charset...",    "-",
                                     "&Bold",    "&Italic",        "&Underline",
                                     "-",        "&Properties...", "P&ostprocessing properties...",
                                     "-",        "&Export..."};
    for (int i = 0; i < FontItem::Count; ++i) {
        // Charset opens a submenu, so its array slot holds the submenu's own action. That action
        // is not connected to mnuFontItemClick; the three entries inside report to
        // mnuFontCSItemClick instead.
        if (i == FontItem::Charset) {
            QMenu* charset = mnuFont->addMenu(tr(fontItems[i]));
            charset->setObjectName("mnuFontCS");
            mnuFontItem_[i] = charset->menuAction();
            mnuFontItem_[i]->setObjectName(IndexedName("mnuFontItem", i));
            const char* const csItems[] = {"&Set...", "&Default", "From &text files..."};
            for (int j = 0; j < 3; ++j) {
                mnuFontCSItem_[j] = AddItem(charset, "mnuFontCSItem", j, tr(csItems[j]));
                connect(mnuFontCSItem_[j], &QAction::triggered, this,
                        [this, j] { mnuFontCSItemClick(j); });
            }
            continue;
        }
        mnuFontItem_[i] = AddItem(mnuFont, "mnuFontItem", i, tr(fontItems[i]));
        connect(mnuFontItem_[i], &QAction::triggered, this, [this, i] { mnuFontItemClick(i); });
    }
    // The action passed is the separator right after Charset, so this call has to come after the
    // loop that creates it.
    BuildCodePageMenu(mnuFont, mnuFontItem_[FontItem::Charset + 1]);
    mnuFontFile_ = new QAction(tr("Font fi&le..."), mnuFont);
    mnuFontFile_->setObjectName("mnuFontFile");
    // insertAction places the new action before the given one, so this lands between Font and
    // Charset. It stays outside the indexed array, which keeps the FontItem numbers unchanged.
    mnuFont->insertAction(mnuFontItem_[FontItem::Charset], mnuFontFile_);
    connect(mnuFontFile_, &QAction::triggered, this, [this] { ChooseFontFile(); });
    for (const int i : {FontItem::Bold, FontItem::Italic, FontItem::Underline}) {
        mnuFontItem_[i]->setCheckable(true);
    }
    mnuFontItem_[FontItem::Properties]->setShortcut(QKeySequence(Qt::Key_F4));
    mnuFontItem_[FontItem::Postprocessing]->setShortcut(QKeySequence(Qt::Key_F5));
    mnuFontItem_[FontItem::Export]->setShortcut(QKeySequence(Qt::Key_F6));
    // The built-in effects follow the postprocessing properties; only postprocessed fonts have
    // bitmaps for retouching to build them into.
    mnuFontEffects_ = new QAction(tr("Effec&ts..."), mnuFont);
    mnuFontEffects_->setObjectName("mnuFontEffects");
    mnuFontEffects_->setEnabled(false);
    // Inserting before the separator that follows Postprocessing puts the effects directly below
    // it, in the same group.
    mnuFont->insertAction(mnuFontItem_[FontItem::Postprocessing + 1], mnuFontEffects_);
    connect(mnuFontEffects_, &QAction::triggered, this, [this] { ShowEffects(); });
    // The state is read afresh each time the menu opens, so code that changes Postprocessed need
    // not update this item. That is enough because the item has no shortcut that could reach it
    // while the menu is closed.
    connect(mnuFont, &QMenu::aboutToShow, this,
            [this] { mnuFontEffects_->setEnabled(project_->Postprocessed); });
}

// The Sample menu: the sample text and the background picture.
void frmMain::BuildSampleMenu(QMenuBar* bar) {
    QMenu* mnuSample = bar->addMenu(tr("&Sample"));
    mnuSample->setObjectName("mnuSample");
    mnuSampleItem_[0] = AddItem(mnuSample, "mnuSampleItem", 0, tr("Sample text..."));
    connect(mnuSampleItem_[0], &QAction::triggered, this, [this] { mnuSampleItemClick(0); });
    QMenu* background = mnuSample->addMenu(tr("&Background"));
    background->setObjectName("mnuSampleBg");
    // Entry 1 is the background submenu's action, kept in the array under its indexed name; its
    // two entries go to mnuSampleBgItemClick.
    mnuSampleItem_[1] = background->menuAction();
    mnuSampleItem_[1]->setObjectName(IndexedName("mnuSampleItem", 1));
    const char* const bgItems[] = {"&Set...", "&Clear"};
    for (int j = 0; j < 2; ++j) {
        mnuSampleBgItem_[j] = AddItem(background, "mnuSampleBgItem", j, tr(bgItems[j]));
        connect(mnuSampleBgItem_[j], &QAction::triggered, this,
                [this, j] { mnuSampleBgItemClick(j); });
    }
}

// The Tools and Help menus.
void frmMain::BuildToolsAndHelpMenus(QMenuBar* bar) {
    QMenu* mnuTools = bar->addMenu(tr("&Tools"));
    mnuTools->setObjectName("mnuTools");
    const char* const toolItems[] = {"QEB Font &Extractor...", "QEB to C &Converter..."};
    for (int i = 0; i < 2; ++i) {
        mnuToolsItem_[i] = AddItem(mnuTools, "mnuToolsItem", i, tr(toolItems[i]));
        connect(mnuToolsItem_[i], &QAction::triggered, this, [this, i] { mnuToolsItemClick(i); });
    }
    BuildRuntimeCommand(mnuTools);

    QMenu* mnuHelp = bar->addMenu(tr("&Help"));
    mnuHelp->setObjectName("mnuHelp");
    mnuHelpItem_[0] = AddItem(mnuHelp, "mnuHelpItem", 0, tr("&About..."));
    connect(mnuHelpItem_[0], &QAction::triggered, this, [this] { mnuHelpItemClick(0); });
}

// Creates the toolbar with its buttons and the two font boxes. It only sets starting widths;
// FitToolbar narrows the typeface list when the buttons need more room.
void frmMain::BuildToolbar() {
    barBar_ = addToolBar(tr("Toolbar"));
    barBar_->setObjectName("barBar");
    barBar_->setMovable(false);
    barBar_->setFloatable(false);
    barBar_->setIconSize(QSize(16, 16));
    // Without this a right click would bring up the main window's own menu for showing and hiding
    // toolbars.
    barBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Compact buttons, so that every button fits the window at its designed width.
    barBar_->setStyleSheet(
        "QToolBar { spacing: 0px; padding: 0px; } "
        "QToolBar::separator { width: 1px; margin: 3px 2px; background: palette(mid); } "
        "QToolButton { padding: 1px; margin: 0px; }");
    // Keeps the toolbar out of that same menu when it is opened elsewhere in the window.
    barBar_->toggleViewAction()->setVisible(false);

    // The key serves as icon name, object name and command for barBarButtonClick, so changing one
    // means changing the icon resource and the dispatch too.
    struct Button {
        const char* key;
        const char* tip;
        bool twoState;
        bool separatorAfter;
    };
    const auto add = [this](const Button& b) {
        QAction* action = barBar_->addAction(QIcon(QString(":/toolbar/") + b.key), tr(b.tip));
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(key);
        action->setToolTip(tr(b.tip));
        action->setCheckable(b.twoState);
        // The button widget is a separate object from its action and needs the name set on it as
        // well.
        barBar_->widgetForAction(action)->setObjectName(key);
        // Captures its own copy of the key, since the Button passed in is a temporary.
        connect(action, &QAction::triggered, this, [this, key] { barBarButtonClick(key); });
        if (b.separatorAfter) {
            barBar_->addSeparator();
        }
        return action;
    };

    add({"New", "New font", false, false});
    add({"Open", "Open font", false, false});
    add({"Save", "Save font", false, true});

    // The placeholder "FontSize" carries the typeface list and the size box.
    auto* fontSize = new QWidget(barBar_);
    fontSize->setObjectName("FontSize");
    // The size box is made wide enough for the longest size text; the typeface list gives up
    // the room, so the toolbar still fits the window at its designed width.
    const int sizeWidth = std::max(
        kSizeWidth, fontSize->fontMetrics().horizontalAdvance(FontSizeText::Widest()) + 36);
    fontSize->setFixedWidth(kFontSizeWidth);
    auto* row = new QHBoxLayout(fontSize);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    cbxFonts_ = new QComboBox(fontSize);
    cbxFonts_->setObjectName("cbxFonts");
    cbxFonts_->setEditable(false);
    // The list gets its designed width or what the size box and the 4 pixel gap leave, whichever
    // is smaller. With a holder of 230 pixels and a size box of 90, that is at most 136.
    cbxFonts_->setFixedWidth(std::min(kFontsWidth, kFontSizeWidth - sizeWidth - 4));
    cbxFonts_->setToolTip(QString());
    cbxSize_ = new QComboBox(fontSize);
    cbxSize_->setObjectName("cbxSize");
    cbxSize_->setEditable(true);
    // A size typed by hand is accepted as text but not added to the offered sizes.
    cbxSize_->setInsertPolicy(QComboBox::NoInsert);
    cbxSize_->setFixedWidth(sizeWidth);
    cbxSize_->addItems(FontSizeText::Offered());
    row->addWidget(cbxFonts_);
    row->addWidget(cbxSize_);
    row->addStretch();
    // The toolbar wraps the widget in an action, which gets a different name so that "FontSize"
    // goes on meaning the widget FitToolbar looks for.
    QAction* holder = barBar_->addWidget(fontSize);
    holder->setObjectName("FontSizeItem");
    barBar_->addSeparator();

    // The three style actions are kept because their checked state is separate from that of the
    // menu items; Qt flips only the one that was clicked.
    barBold_ = add({"Bold", "Bold", true, false});
    barItalic_ = add({"Italic", "Italic", true, false});
    barUnderline_ = add({"Underline", "Underline", true, true});
    add({"Font", "Format font", false, true});
    add({"Properties", "Font properties", false, false});
    add({"Postprocessing", "Postprocessing properties", false, true});
    add({"Export", "Export font", false, false});
}

// Compares the toolbar's preferred width with the room given and takes the excess from the
// typeface list. It only shrinks, never widens again, and should run once all buttons are in
// place, or later ones are not counted.
void frmMain::FitToolbar(int width) {
    // The typeface list gives up the room the buttons need, so that at the window's designed
    // width none of them hides behind the toolbar's overflow arrow.
    auto* fontSize = barBar_->findChild<QWidget*>(QStringLiteral("FontSize"));
    const int excess = barBar_->sizeHint().width() - width;
    if (fontSize == nullptr || excess <= 0) {
        return;
    }
    const int narrowest = cbxFonts_->minimumSizeHint().width();
    // Stops at the list's minimum: with an excess of 30, a list of 150 and a minimum of 130, it
    // gives 20 and 10 remain over. The max with 0 keeps a list already below its minimum from
    // being widened.
    const int give = std::min(excess, std::max(0, cbxFonts_->width() - narrowest));
    cbxFonts_->setFixedWidth(cbxFonts_->width() - give);
    // The holder has a fixed width of its own, so it must shrink by the same amount or the toolbar
    // would gain nothing.
    fontSize->setFixedWidth(fontSize->width() - give);
}

// Translates a button's key into the matching menu command; an unknown key does nothing.
void frmMain::barBarButtonClick(const QString& key) {
    if (key == "New") {
        mnuFileItemClick(FileItem::New);
    } else if (key == "Open") {
        mnuFileItemClick(FileItem::Open);
    } else if (key == "Save") {
        mnuFileItemClick(FileItem::Save);
    } else if (key == "Font") {
        mnuFontItemClick(FontItem::Font);
    } else if (key == "Bold") {
        mnuFontItemClick(FontItem::Bold);
    } else if (key == "Italic") {
        mnuFontItemClick(FontItem::Italic);
    } else if (key == "Underline") {
        mnuFontItemClick(FontItem::Underline);
    } else if (key == "Properties") {
        mnuFontItemClick(FontItem::Properties);
    } else if (key == "Postprocessing") {
        mnuFontItemClick(FontItem::Postprocessing);
    } else if (key == "Export") {
        mnuFontItemClick(FontItem::Export);
    }
}

void frmMain::mnuFileItemClick(int index) {
    switch (index) {
        case FileItem::New:
            New();
            break;
        case FileItem::Open:
            Open();
            break;
        case FileItem::Save:
            Save();
            break;
        case FileItem::SaveAs:
            SaveAs();
            break;
        case FileItem::Exit:
            // Goes through the window's normal close event, which can still refuse.
            close();
            break;
        default:
            break;
    }
}

// Charset and the separators have no case here and fall to the default.
void frmMain::mnuFontItemClick(int index) {
    switch (index) {
        case FontItem::Font:
            ChooseFont();
            break;
        case FontItem::Bold:
        case FontItem::Italic:
        case FontItem::Underline:
            // The index tells ToggleStyle which of the three styles is meant.
            ToggleStyle(index);
            break;
        case FontItem::Properties:
            ShowProperties();
            break;
        case FontItem::Postprocessing:
            ShowPostProperties();
            break;
        case FontItem::Export:
            ShowExport();
            break;
        default:
            break;
    }
}

void frmMain::mnuFontCSItemClick(int index) {
    if (index == 0) {
        EditCharset();
    } else if (index == 1) {
        // Changes the characters directly, so the redraw has to be asked for here.
        Lettrix().SetCharsToDefault();
        Redraw();
    } else if (index == 2) {
        ImportCharset();
    }
}

void frmMain::mnuSampleItemClick(int index) {
    if (index == 0) {
        EditSampleText();
    }
}

void frmMain::mnuSampleBgItemClick(int index) {
    if (index == 0) {
        SetBackground();
    } else if (index == 1) {
        ClearBackground();
    }
}

void frmMain::mnuToolsItemClick(int index) {
    if (index == 0) {
        ShowExtractor();
    } else if (index == 1) {
        ShowConverter();
    }
}

void frmMain::mnuHelpItemClick(int index) {
    if (index == 0) {
        ShowAbout();
    }
}
