// The main window: construction, start-up and first activation, layout, drawing, shut-down.
#include "ui/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/GlyphClip.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/CodePageSetting.h"
#include "platform/SettingsStore.h"
#include "ui/Global.h"
#include "ui/GlyphSession.h"
#include "ui/ModalMinimizeGuard.h"
#include "ui/Preview.h"
#include "ui/ProjectPreview.h"
#include "ui/Resizer.h"
#include "ui/SurfaceWidget.h"
#include "ui/Twips.h"

// Resources of a static library are registered by hand; this must run outside any namespace.
static void InitToolbarResources() {
    Q_INIT_RESOURCE(toolbar);
}

namespace {

// The settings store files everything under the product name.
constexpr const char* kApplication = Version::ProductName;

// Designed sizes and gaps, in twips, as pixels.
constexpr int kDesignedWidth = Twips::ToPixels(7590);
constexpr int kDesignedHeight = Twips::ToPixels(5130);
constexpr int kBelowToolbar = Twips::ToPixels(30);
constexpr int kResizerHeight = Twips::ToPixels(45);
constexpr int kPanelBorder = 2;
constexpr int kTempSide = Twips::ToPixels(495);
constexpr int kDesignedFontTop = Twips::ToPixels(120);

}  // namespace

frmMain::frmMain(Feedback& feedback, Choosers choosers, QWidget* parent)
    : QMainWindow(parent),
      feedback_(feedback),
      choosers_(std::move(choosers)),
      recent_(kApplication) {
    InitToolbarResources();
    // A chooser not given is the Qt one.
    if (!choosers_.File) {
        choosers_.File = NewQtFileChooser();
    }
    if (!choosers_.Font) {
        choosers_.Font = NewQtFontChooser();
    }
    if (!choosers_.Color) {
        choosers_.Color = NewQtColorChooser();
    }
    setObjectName("frmMain");
    minimizeGuard_ = std::make_unique<ModalMinimizeGuard>();
    if (QFile::exists(":/icons/glyphwright.png")) {
        setWindowIcon(QIcon(":/icons/glyphwright.png"));
    }

    // The code page plays the system's part: chosen before anything shows text.
    Ansi::UsePage(CodePageSetting::Stored());
    BuildMenus();
    BuildToolbar();
    BuildSurfaces();
    BuildPreviewCommands();
    BuildGlyphCommands();
    FitToolbar(kDesignedWidth);
    resize(kDesignedWidth, kDesignedHeight);

    // Start-up: caption, placement, project, splitter.
    setWindowTitle(QString::fromStdString(Version::Title()));
    Global::RestoreFormPosition(this, kApplication);
    project_ = std::make_unique<::Lettrix>();
    project_->Settings.CodePage = Ansi::PageNumber();
    // The panels get their places before the splitter measures them.
    layout()->activate();
    LayoutControls();

    moResizer_ = std::make_unique<Resizer>();
    connect(moResizer_.get(), &Resizer::Resized, this, &frmMain::OnResized);
    moResizer_->InitHorizontal(picPanelFont_, lblResizer_, picSample_);
    moResizer_->SetFirstPanelMinSize(900);
    const std::string stored =
        SettingsStore::GetSetting(kApplication, "Forms", "frmMain.HResizer", "900");
    moResizer_->ResizeFirstPanel(Global::RoundToLong(Global::Val(stored)));
    LayoutControls();

    connect(cbxFonts_, &QComboBox::currentIndexChanged, this, [this] { cbxFontsClick(); });
    connect(cbxSize_, &QComboBox::activated, this, &frmMain::cbxSizeClick);
    connect(cbxSize_->lineEdit(), &QLineEdit::textEdited, this, &frmMain::cbxSizeChange);
    cbxSize_->installEventFilter(this);
    cbxSize_->lineEdit()->installEventFilter(this);
    connect(hsbFont_, &QScrollBar::valueChanged, this, &frmMain::OnScroll);
}

frmMain::~frmMain() {
    // The glyph editor's window goes before the edits it shows.
    DropGlyphs();
    // The boxes outlive the project: a box that loses the focus as the window goes must not
    // reach it.
    updating_ = true;
    for (QObject* box : {static_cast<QObject*>(cbxFonts_), static_cast<QObject*>(cbxSize_),
                         static_cast<QObject*>(cbxSize_->lineEdit())}) {
        box->removeEventFilter(this);
        box->disconnect(this);
    }
    if (moResizer_) {
        moResizer_->Release();
    }
}

void frmMain::BuildSurfaces() {
    area_ = new QWidget(this);
    area_->setObjectName("area");
    setCentralWidget(area_);
    area_->installEventFilter(this);

    picPanelFont_ = new QFrame(area_);
    picPanelFont_->setObjectName("picPanelFont");
    picPanelFont_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picPanelFont_->setLineWidth(kPanelBorder);
    picPanelFont_->setGeometry(0, kBelowToolbar, kDesignedWidth, Twips::ToPixels(900));
    panelClient_ = new QWidget(picPanelFont_);
    panelClient_->setObjectName("picPanelFontClient");

    picFont_ = new SurfaceWidget(panelClient_);
    picFont_->setObjectName("picFont");
    picFont_->move(0, kDesignedFontTop);
    FontSpec designed;
    designed.Name = "Arial";
    designed.Size = 9.75f;
    picFont_->Surface().SetFont(designed);

    hsbFont_ = new QScrollBar(Qt::Horizontal, area_);
    hsbFont_->setObjectName("hsbFont");
    hsbFont_->setEnabled(false);

    lblResizer_ = new QLabel(area_);
    lblResizer_->setObjectName("lblResizer");
    lblResizer_->setCursor(Qt::SizeVerCursor);
    lblResizer_->setAutoFillBackground(true);

    picSample_ = new SurfaceWidget(area_);
    picSample_->setObjectName("picSample");
    picSample_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    picSample_->Surface().SetBackColor(0xFFFFFF);

    picTemp_ = new SurfaceWidget(area_);
    picTemp_->setObjectName("picTemp");
    picTemp_->hide();
    picTemp_->Surface().SetBackColor(0xFFFFFF);
    picTemp_->resize(kTempSide, kTempSide);
    picTemp_->FollowSize();

    hsbFont_->raise();
}

bool frmMain::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FirstActivation();
    }
    return handled;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        LayoutControls();
    } else if ((watched == cbxSize_ || watched == cbxSize_->lineEdit()) &&
               event->type() == QEvent::FocusOut) {
        cbxSizeLostFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::FirstActivation() {
    // The window manager's frame is known now; the restored placement keeps it on the screen too.
    Global::KeepOnScreen(this);
    FillFontList();
    // The designed face of the strip is the new project's.
    ShowProjectFace();
    updating_ = true;
    cbxSize_->setEditText(SizeText());
    updating_ = false;
    // The project as the window first shows it is the one there is nothing to save of.
    MarkSaved();
    emit FirstDrawn();
}

void frmMain::LayoutControls() {
    if (isMinimized() || picPanelFont_ == nullptr) {
        return;
    }
    const int width = area_->width();
    const int height = area_->height();
    const int top = kBelowToolbar;
    picPanelFont_->setGeometry(0, top, width, picPanelFont_->height());
    panelClient_->setGeometry(picPanelFont_->contentsRect());

    const int panel = picPanelFont_->height();
    const int bar = hsbFont_->sizeHint().height();
    const int inner = panelClient_->height();
    // The added border width lets the strip reach the top edge of the scroll bar.
    const int fontHeight = std::max(0, inner - bar + kPanelBorder);
    const bool firstLayout = picFont_->y() > 0;
    if (firstLayout) {
        picFont_->setGeometry(0, 0, panelClient_->width(), fontHeight);
    } else {
        picFont_->resize(picFont_->width(), fontHeight);
    }
    picFont_->FollowSize();
    hsbFont_->setGeometry(0, top + panel - bar, width, bar);

    const int sampleTop = top + panel + kResizerHeight;
    const int sampleHeight = height - (panel + kResizerHeight) - top;
    if (sampleHeight >= 0) {
        picSample_->setGeometry(0, sampleTop, width, sampleHeight);
        picSample_->FollowSize();
    }
    if (moResizer_) {
        moResizer_->Resize();
    }
    // Drawn once every surface has its new size, so a grown sample area shows the whole text.
    if (!firstLayout) {
        Redraw();
    }
}

void frmMain::OnResized(int32_t) {
    LayoutControls();
}

void frmMain::OnScroll(int value) {
    picFont_->move(-value, picFont_->y());
}

void frmMain::DrawFontPreview() {
    const Preview::StripScroll scroll =
        Preview::DrawFontPreview(*project_, picFont_->Surface(), panelClient_->width());
    picFont_->resize(scroll.Width, picFont_->height());
    if (scroll.Enabled) {
        hsbFont_->setRange(0, scroll.Maximum);
        hsbFont_->setSingleStep(scroll.SmallStep);
        hsbFont_->setPageStep(scroll.LargeStep);
        hsbFont_->setEnabled(true);
        // The strip stands where the scroll bar says, also when the range did not move it.
        OnScroll(hsbFont_->value());
    } else {
        picFont_->move(0, picFont_->y());
        hsbFont_->setEnabled(false);
    }
    picFont_->update();
}

void frmMain::DrawSample() {
    Preview::DrawSample(*project_, picSample_->Surface());
    picSample_->update();
}

void frmMain::Redraw() {
    Draw(true, true);
}

void frmMain::Draw(bool strip, bool sample) {
    // Until the first activation nothing is shown, and it draws everything.
    if (!activated_ || !project_) {
        return;
    }
    try {
        std::unique_ptr<WaitCursor> wait;
        if (project_->Obsolete) {
            wait = std::make_unique<WaitCursor>(feedback_);
        }
        if (strip) {
            DrawFontPreview();
        }
        if (sample) {
            DrawSample();
        }
        preview_->Refresh(*project_);
    } catch (const AppError& e) {
        // The drawings report nothing of their own; a font the surfaces cannot hold is the
        // one failure left, and the user has to hear of it, once: a resize or a splitter step
        // draws the same project again.
        picFont_->update();
        picSample_->update();
        const std::string failure = ProjectState() + e.Message();
        if (failure != reportedFailure_) {
            reportedFailure_ = failure;
            ShowError(e.Message());
        }
    }
    ShowModifiedMark();
}

void frmMain::ShowError(const std::string& text) {
    feedback_.Error(Caption(), text);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        ShowModifiedMark();
    }
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ShowModifiedMark();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    if (moResizer_) {
        SettingsStore::SaveSetting(kApplication, "Forms", "frmMain.HResizer",
                                   std::to_string(moResizer_->Position()));
    }
    Global::SaveFormPosition(this, kApplication);
    event->accept();
}
