// The main window's console preview: the project preview, the QEB font viewer and the text
// smoothing choice, in the menus and on the toolbar.
#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "model/Lettrix.h"
#include "platform/PreviewSettings.h"
#include "ui/ProjectPreview.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"
#include "ui/frmViewer.h"

// Adds the console preview, the QEB viewer and the smoothing choice to menus and a toolbar that
// must already exist, so BuildMenus and BuildToolbar come first. The smoothing mode is read from
// the stored settings at start and handed to the drawing surfaces and the preview by
// ApplySmoothing; a later choice goes through SetSmoothing, which also stores it and redraws. QEB
// files open in viewer windows that delete themselves when closed.
void frmMain::BuildPreviewCommands() {
    preview_ = std::make_unique<ProjectPreview>(this);

    // These lookups depend on the object names set when the menus were built; a name that does not
    // match gives a null pointer, which is used unchecked below.
    auto* mnuFile = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* mnuFont = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFont"));
    auto* mnuTools = menuBar()->findChild<QMenu*>(QStringLiteral("mnuTools"));

    auto* openQeb = new QAction(tr("Open &QEB font..."), this);
    openQeb->setObjectName(QStringLiteral("mnuFileOpenQeb"));
    // Beside the project commands, before the separator above Exit.
    mnuFile->insertAction(mnuFileItem_[4], openQeb);
    connect(openQeb, &QAction::triggered, this, [this] { OpenQebFont(); });

    mnuFont->addSeparator();
    QAction* preview = mnuFont->addAction(tr("Console p&review"));
    preview->setObjectName(QStringLiteral("mnuFontPreview"));
    preview->setShortcut(QKeySequence(Qt::Key_F7));
    connect(preview, &QAction::triggered, this, [this] { ShowProjectPreview(); });

    QMenu* smoothing = mnuFont->addMenu(tr("S&moothing"));
    smoothing->setObjectName(QStringLiteral("mnuFontSmooth"));
    // An action group is exclusive by default, so ticking one mode clears the others.
    auto* group = new QActionGroup(this);
    const std::pair<const char*, TextSmoothing> modes[] = {
        {"As the &system does", TextSmoothing::System},
        {"&On", TextSmoothing::On},
        {"O&ff", TextSmoothing::Off},
    };
    // Read once, so the ticked item and the mode applied at the end agree.
    const TextSmoothing stored = PreviewSettings::StoredSmoothing();
    for (int i = 0; i < 3; ++i) {
        QAction* item = smoothing->addAction(tr(modes[i].first));
        item->setObjectName(QStringLiteral("mnuFontSmoothItem(%1)").arg(i));
        item->setCheckable(true);
        item->setChecked(modes[i].second == stored);
        group->addAction(item);
        const TextSmoothing mode = modes[i].second;
        connect(item, &QAction::triggered, this, [this, mode] { SetSmoothing(mode); });
        mnuFontSmoothItem_[static_cast<size_t>(i)] = item;
    }

    QAction* viewer = mnuTools->addAction(tr("QEB Font &Viewer..."));
    viewer->setObjectName(QStringLiteral("mnuToolsViewer"));
    connect(viewer, &QAction::triggered, this, [this] { ShowViewer(); });

    QAction* button =
        barBar_->addAction(QIcon(QStringLiteral(":/toolbar/Preview")), tr("Console preview"));
    button->setObjectName(QStringLiteral("Preview"));
    button->setToolTip(tr("Console preview"));
    barBar_->widgetForAction(button)->setObjectName(QStringLiteral("Preview"));
    connect(button, &QAction::triggered, this, [this] { ShowProjectPreview(); });

    // Comes last because it needs preview_; the three surfaces must exist by then as well.
    ApplySmoothing(stored);
}

// Sets the mode without storing it or redrawing, which lets the start-up code use it too.
void frmMain::ApplySmoothing(TextSmoothing mode) {
    for (SurfaceWidget* surface : {picFont_, picSample_, picTemp_}) {
        surface->Surface().SetTextSmoothing(mode);
    }
    preview_->SetSmoothing(mode);
}

void frmMain::SetSmoothing(TextSmoothing mode) {
    // OpenGlyphSession reads the stored mode, so a glyph session opened later starts with this
    // choice.
    PreviewSettings::StoreSmoothing(mode);
    ApplySmoothing(mode);
    // Must list the modes in the order of the menu entries in BuildPreviewCommands, as the ticks
    // are matched by position.
    const TextSmoothing order[] = {TextSmoothing::System, TextSmoothing::On, TextSmoothing::Off};
    for (size_t i = 0; i < mnuFontSmoothItem_.size(); ++i) {
        mnuFontSmoothItem_[i]->setChecked(order[i] == mode);
    }
    // Smoothing changes the ink the measurement finds.
    project_->Obsolete = true;
    // Runs last, when the surfaces have the new mode and the project is marked obsolete.
    Redraw();
}

void frmMain::ShowProjectPreview() {
    // The viewers keep choosers of their own, so the main window's keep what its commands
    // left in them.
    preview_->Show(*project_, &feedback_, nullptr, nullptr);
}

// Each call opens another, empty viewer.
void frmMain::ShowViewer() {
    auto* viewer = new frmViewer(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->SetFeedback(&feedback_);
    viewer->show();
}

void frmMain::OpenQebFont() {
    std::string path;
    {
        const BorrowedFileChooser borrowed(*choosers_.File);
        FileChooser& dlgFile = *borrowed;
        dlgFile.Filter = "QEB font (*.qeb)|*.qeb|All files (*.*)|*.*";
        dlgFile.DefaultExt = ".qeb";
        dlgFile.Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
        if (!dlgFile.ShowOpen() || dlgFile.FileName.empty()) {
            return;
        }
        // Copied out so that the borrowed chooser is released at the closing brace, before the
        // viewer opens the file.
        path = dlgFile.FileName;
    }
    OpenQebFile(path);
}

// Returns false when the file could not be opened, in which case no window has appeared.
bool frmMain::OpenQebFile(const std::string& path) {
    auto* viewer = new frmViewer(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->SetFeedback(&feedback_);
    if (!viewer->OpenFile(path)) {
        // Closing also deletes the viewer, though it was never shown, because of the attribute set
        // above.
        viewer->close();
        return false;
    }
    viewer->show();
    return true;
}
