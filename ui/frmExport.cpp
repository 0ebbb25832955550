/*
 * Lays out and drives the dialog that exports a font either as bitmaps for retouching or as a QEB
 * file with optional C source. The constructor builds the controls, connects their signals and
 * loads the stored choices; the font arrives later, when Run opens the dialog and FillControls
 * calls PrepareExport. The mode buttons and the C file box decide, through ApplyModeRule and
 * ApplyCFileRule, which controls are enabled. OnCommand saves the choices before it starts the
 * export of the selected mode. Path boxes are filled by code, not typed in, and a changed strip or
 * QEB name is signalled so that dependent names can follow.
 */
#include "ui/frmExport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <initializer_list>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "output/ExportNames.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "platform/PreviewSettings.h"
#include "platform/QtProgress.h"
#include "platform/SettingsStore.h"
#include "ui/BrowsePicture.h"
#include "ui/Choosers.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/GapLabel.h"
#include "ui/Global.h"

namespace {

// The window size in twips; at 15 twips a pixel (96 dpi) it is 481 by 470 pixels. The other layout
// constants here are pixels.
constexpr int kWidthTwips = 7215;
constexpr int kHeightTwips = 7050;
constexpr int kLeft = 12;
constexpr int kIndent = 24;
constexpr int kBoxLeft = 104;
constexpr int kRowHeight = 22;

// The settings store files everything under the product name.
constexpr const char* kApplication = Version::ProductName;
constexpr const char* kSection = PreviewSettings::ExportSection;
// These keys are what ReadSettings and StoreSettings share; renaming one makes the choice saved
// under the old name fall back to its default.
constexpr const char* kCFileKey = "QEBCFile";
constexpr const char* kSplitKey = "SplitFiles";
constexpr const char* kRuntimeKey = "DrawingCode";
constexpr const char* kConstKey = "Const";
// The project preview encodes as Export last did, so both read this one key.
constexpr const char* kRleKey = PreviewSettings::RleKey;

const QString kDistributeBefore = QStringLiteral("Distribute characters in");
// Number of spaces left in the caption for the drop-down list; a wider list needs a larger number.
constexpr int kDistributeGap = 18;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                  int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, width, kRowHeight);
    return label;
}

// Read-only stops typing but not setText, which still emits textChanged, so the names that depend
// on a box are updated when code writes it.
QLineEdit* MakePathBox(QWidget* parent, const QString& name, int y, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(kBoxLeft, y, width, kRowHeight);
    return box;
}

BrowsePicture* MakeBrowse(QWidget* parent, int index, int x, int y, const QString& tip) {
    return DialogControls::Browse(parent, index, x, y, kRowHeight, tip);
}

// T is a check box or a radio button; both take the caption and the parent in the same order, so
// one template serves them.
template <typename T>
T* MakeChoice(QWidget* parent, const QString& name, const QString& caption, int x, int y,
              int width) {
    auto* choice = new T(caption, parent);
    choice->setObjectName(name);
    choice->setGeometry(x, y, width, kRowHeight);
    return choice;
}

// The stored text is read as a number and anything but zero counts as on: "1" gives true, "0"
// gives false. The default is passed as text for the same reason.
bool StoredChoice(const char* key, const char* def) {
    return Global::Val(SettingsStore::GetSetting(kApplication, kSection, key, def)) != 0.0;
}

}  // namespace

frmExport::frmExport(QWidget* parent)
    : LettrixDialog(parent, QStringLiteral("frmExport"), QStringLiteral("Export font"), kWidthTwips,
                    kHeightTwips),
      dlgFile(NewQtFileChooser()) {
    // White behind the ink, set before anything is drawn on the hidden surface.
    picTemp_.SetBackColor(0xFFFFFF);
    // The strip is drawn with the smoothing chosen in the Font menu, as every other drawing.
    picTemp_.SetTextSmoothing(PreviewSettings::StoredSmoothing());
    // The order matters: the progress object wraps pgbBar, and ReadSettings sets check boxes, so
    // the controls must exist first.
    BuildControls();
    progress_ = std::make_unique<QtProgress>(pgbBar);
    ReadSettings();
}

// Defaulted here, not in the header, because the unique_ptr can only delete a QtProgress where
// that type is complete.
frmExport::~frmExport() = default;

void frmExport::SetFileChooser(FileChooser* chooser) {
    dlgFile.Set(chooser);
}

// Each call works on a new dialog, so no name or mode carries over from the last export; only the
// stored choices do. Feedback and chooser are set before ExecOn, since PrepareExport already uses
// feedback_ while the dialog opens.
bool frmExport::Run(QWidget* parent, ::Lettrix& font, Feedback* feedback, FileChooser* chooser) {
    frmExport dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetFileChooser(chooser);
    return dialog.ExecOn(font);
}

void frmExport::BuildControls() {
    const int width = size().width();
    const int height = size().height();
    // The font is settled before the controls are made, because the drop-down list's width is
    // measured from it while the postprocessing area is built.
    DialogLook::FitFont(this, QStringLiteral("Generate bitmap(s) for postprocessing"),
                        width - 2 * kLeft);

    BuildPostprocessArea(width);
    DialogLook::Separator(this, QStringLiteral("fraFrames(0)"), 8, 160, width - 16);
    optPostprocess = MakeChoice<QRadioButton>(
        this, QStringLiteral("optPostprocess"),
        QStringLiteral("Generate bitmap(s) for postprocessing"), kLeft, 170, width - 2 * kLeft);
    optQEBFont = MakeChoice<QRadioButton>(this, QStringLiteral("optQEBFont"),
                                          QStringLiteral("Generate .QEB font"), kLeft, 194,
                                          width - 2 * kLeft);
    BuildQebArea(width, 222);

    // The button's index goes straight to OnCommand, where 0 leaves the dialog and 1 starts the
    // export.
    DialogControls::MakeOkRow(this, QStringLiteral("Exit"), QStringLiteral("fraFrames(4)"),
                              height - 62, height - 48, [this](int index) { OnCommand(index); });
    pgbBar = DialogControls::BottomProgressBar(this);

    // Comes last because it dereferences controls made by both areas and the mode buttons.
    ConnectControls();
}

void frmExport::BuildPostprocessArea(int width) {
    fraPostprocess = DialogControls::Group(this, QStringLiteral("fraPostprocess"));
    fraPostprocess->setGeometry(0, 0, width, 156);
    QWidget* area = fraPostprocess;
    // Leaves room for a 16 pixel browse picture, a gap of 6 and the right margin. With a width of
    // 481 the box is 343 wide and ends at 447, and the picture starts at 453.
    const int pathWidth = width - kBoxLeft - kLeft - 16 - 6;
    const int browseX = width - kLeft - 16;

    MakeLabel(area, QStringLiteral("lblPostFilename"), QStringLiteral("Postprocessing bitmaps:"),
              kLeft, 8, width - 2 * kLeft);
    MakeLabel(area, QStringLiteral("lblLabels(0)"), QStringLiteral("Font:"), kIndent, 32,
              kBoxLeft - kIndent);
    txtBitmapFilename = MakePathBox(area, QStringLiteral("txtBitmapFilename"), 32, pathWidth);
    // The index in picBrowse is also the argument Browse receives: 0 strip, 1 mask, 2 QEB file, 3
    // C header. Array slot and index argument must stay equal.
    picBrowse[0] = MakeBrowse(area, 0, browseX, 32, QStringLiteral("Choose the strip bitmap"));

    lblMaskFilename = MakeLabel(area, QStringLiteral("lblMaskFilename"),
                                QStringLiteral("Alpha mask:"), kIndent, 60, kBoxLeft - kIndent);
    txtMaskFilename = MakePathBox(area, QStringLiteral("txtMaskFilename"), 60, pathWidth);
    picBrowse[1] = MakeBrowse(area, 1, browseX, 60, QStringLiteral("Choose the mask bitmap"));

    auto* distribute = new GapLabel(kDistributeBefore + QString(kDistributeGap, QLatin1Char(' ')) +
                                        QStringLiteral("different bitmaps"),
                                    area);
    distribute->setObjectName(QStringLiteral("lblNbBitmaps"));
    distribute->setGeometry(kIndent, 92, width - kIndent - kLeft, kRowHeight);
    lblNbBitmaps = distribute;
    // Entry i stands for i + 1 bitmaps, so index 0 selects a single one.
    cbxNbBitmaps = new QComboBox(area);
    cbxNbBitmaps->setObjectName(QStringLiteral("cbxNbBitmaps"));
    cbxNbBitmaps->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The drop-down list sits in the run of spaces the label's caption leaves for it.
    DialogLook::PlaceInGap(distribute, cbxNbBitmaps, 0, cbxNbBitmaps->minimumSizeHint().width());

    chkAntialiased = MakeChoice<QCheckBox>(area, QStringLiteral("chkAntialiased"),
                                           QStringLiteral("Antialiased by Windows"), kIndent, 124,
                                           width - kIndent - kLeft);
}

// Positions inside are relative to the frame, which is why the first row is at 0. The last row
// starts at 156 and ends at 178, just inside the height of 180; another row needs a taller frame
// and window.
void frmExport::BuildQebArea(int width, int top) {
    fraQEB = DialogControls::Group(this, QStringLiteral("fraQEB"));
    fraQEB->setGeometry(0, top, width, 180);
    QWidget* area = fraQEB;
    const int pathWidth = width - kBoxLeft - kLeft - 16 - 6;
    const int browseX = width - kLeft - 16;
    const int inner = width - kIndent - kLeft;

    MakeLabel(area, QStringLiteral("lblLabels(2)"), QStringLiteral("QEB filename:"), kIndent, 0,
              kBoxLeft - kIndent);
    txtQEBFilename = MakePathBox(area, QStringLiteral("txtQEBFilename"), 0, pathWidth);
    picBrowse[2] = MakeBrowse(area, 2, browseX, 0, QStringLiteral("Choose the QEB font file"));

    chkQEBCFile =
        MakeChoice<QCheckBox>(area, QStringLiteral("chkQEBCFile"),
                              QStringLiteral("Generate also C file(s)"), kIndent, 30, inner);
    lblQEBCFilename = MakeLabel(area, QStringLiteral("lblQEBCFilename"),
                                QStringLiteral("C filename:"), kIndent, 56, kBoxLeft - kIndent);
    txtQEBCFilename = MakePathBox(area, QStringLiteral("txtQEBCFilename"), 56, pathWidth);
    picBrowse[3] = MakeBrowse(area, 3, browseX, 56, QStringLiteral("Choose the C header file"));
    const int splitWidth = 176;
    // The split and drawing code boxes share the row under the C filename: 176 pixels for the
    // first and the rest of the path width for the second, so the pair ends flush with the box
    // above.
    chkSplit = MakeChoice<QCheckBox>(area, QStringLiteral("chkSplit"),
                                     QStringLiteral("Split in *.c and *.h files"), kBoxLeft, 82,
                                     splitWidth);
    // qebfont.h and qebfont.c beside the C files, so a GP32 program can draw the font.
    chkRuntime = MakeChoice<QCheckBox>(area, QStringLiteral("chkRuntime"),
                                       QStringLiteral("Add GP32 drawing code"),
                                       kBoxLeft + splitWidth, 82, pathWidth - splitWidth);
    chkRuntime->setToolTip(QStringLiteral("Also save qebfont.h and qebfont.c beside the C files"));
    // A const array goes to read-only data, as the drawing code only reads it.
    chkConst = MakeChoice<QCheckBox>(area, QStringLiteral("chkConst"),
                                     QStringLiteral("Const array"), kBoxLeft, 104, splitWidth);
    chkConst->setToolTip(QStringLiteral("Declare the array const, so it goes to read-only data"));

    optRLEFormat =
        MakeChoice<QRadioButton>(area, QStringLiteral("optRLEFormat"),
                                 QStringLiteral("Encode bitmaps (RLE)"), kIndent, 134, inner);
    optRAWFormat = MakeChoice<QRadioButton>(area, QStringLiteral("optRAWFormat"),
                                            QStringLiteral("Do not encode bitmaps (RAW)"), kIndent,
                                            156, inner);
}

void frmExport::ConnectControls() {
    // Without groups, the mode options would count the encoding options nested below them as
    // their own, and a click on the selected mode could clear it.
    for (QRadioButton* pair : {optPostprocess, optRLEFormat}) {
        // Button groups are exclusive by default, and the dialog owns these two as their parent.
        auto* group = new QButtonGroup(this);
        group->addButton(pair);
        group->addButton(pair == optPostprocess ? optQEBFont : optRAWFormat);
    }
    // A click on either mode toggles optQEBFont, so one connection serves both.
    connect(optQEBFont, &QRadioButton::toggled, this, [this] { ApplyModeRule(); });
    connect(chkQEBCFile, &QCheckBox::toggled, this, [this] { ApplyCFileRule(); });
    // textChanged also fires for setText, so the initial names set in PrepareExport pass through
    // these handlers too.
    connect(txtBitmapFilename, &QLineEdit::textChanged, this, [this] { OnBitmapNameChanged(); });
    connect(txtQEBFilename, &QLineEdit::textChanged, this, [this] { OnQebNameChanged(); });
    for (QLineEdit* box : {txtBitmapFilename, txtMaskFilename, txtQEBFilename, txtQEBCFilename}) {
        box->installEventFilter(this);
    }
    for (int i = 0; i < 4; ++i) {
        // i is captured by value so that each picture keeps its own index after the loop has
        // ended.
        connect(picBrowse[i], &BrowsePicture::Clicked, this, [this, i] { Browse(i); });
    }
}

// Runs after the signals are connected, so ticking the C file box here already updates the
// controls below it. With nothing stored, the C options are off and the encoding is RLE.
void frmExport::ReadSettings() {
    chkQEBCFile->setChecked(StoredChoice(kCFileKey, "0"));
    chkSplit->setChecked(StoredChoice(kSplitKey, "0"));
    chkRuntime->setChecked(StoredChoice(kRuntimeKey, "0"));
    chkConst->setChecked(StoredChoice(kConstKey, "0"));
    const bool rle = StoredChoice(kRleKey, "1");
    // Both buttons are set, because clearing one button of a group does not select the other.
    optRLEFormat->setChecked(rle);
    optRAWFormat->setChecked(!rle);
}

void frmExport::StoreSettings() {
    SettingsStore::SaveSetting(kApplication, kSection, kCFileKey,
                               chkQEBCFile->isChecked() ? "1" : "0");
    SettingsStore::SaveSetting(kApplication, kSection, kSplitKey,
                               chkSplit->isChecked() ? "1" : "0");
    SettingsStore::SaveSetting(kApplication, kSection, kRuntimeKey,
                               chkRuntime->isChecked() ? "1" : "0");
    SettingsStore::SaveSetting(kApplication, kSection, kConstKey,
                               chkConst->isChecked() ? "1" : "0");
    SettingsStore::SaveSetting(kApplication, kSection, kRleKey,
                               optRLEFormat->isChecked() ? "1" : "0");
}

void frmExport::FillControls() {
    PrepareExport();
}

// Leaving with index 0 saves nothing. For the export, a font must be set; without one, or with
// another index, the click is ignored.
void frmExport::OnCommand(int index) {
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1 || font_ == nullptr) {
        return;
    }
    // Saved before the work starts, so the choices are kept even when the export fails or is
    // cancelled.
    StoreSettings();
    if (optPostprocess->isChecked()) {
        // The dialog stays open on this path; only a written QEB font closes it with accept.
        GeneratePostprocessBitmaps();
        // The second half of the workflow, after the retouching, is the QEB font.
        optQEBFont->setChecked(true);
    } else if (GenerateQebFont()) {
        accept();
    }
}

// The frame is handled first and the C file rule second, so the narrower rule has the last word on
// the C controls inside that frame.
void frmExport::ApplyModeRule() {
    Global::EnableControl(fraQEB, optQEBFont->isChecked());
    ApplyCFileRule();
}

void frmExport::ApplyCFileRule() {
    // Both conditions must hold: a ticked C file box still leaves these controls disabled while
    // the postprocessing mode is selected.
    const bool on = chkQEBCFile->isChecked() && !optPostprocess->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblQEBCFilename, txtQEBCFilename, picBrowse[3], chkSplit, chkRuntime, chkConst}) {
        Global::EnableControl(control, on);
    }
}

// Needs font_ and feedback_ to be set, as it dereferences both. The postprocessing area is opened
// or closed by the font's kind, the mask row by whether the font is masked, and the dialog then
// starts in QEB mode with names proposed from the font.
void frmExport::PrepareExport() {
    WaitCursor wait(*feedback_);
    const ::Lettrix& font = *font_;
    if (font.Postprocessed) {
        Global::EnableControl(fraPostprocess, true);
        if (font.Masked) {
            try {
                chkAntialiased->setChecked(DetectAntialiasing());
            } catch (const AppError& error) {
                // A strip too large to draw: the export itself will say so again.
                chkAntialiased->setChecked(false);
                // The wait cursor is taken back before the message appears, so the user does not
                // meet an hourglass while having to answer it.
                wait.Restore();
                feedback_->Error(Caption(), error.Message());
            }
        } else {
            // A font without a mask has no mask file to name, and the smoothing choice goes with
            // it; the strip row stays usable.
            for (QWidget* control : std::initializer_list<QWidget*>{
                     lblMaskFilename, txtMaskFilename, picBrowse[1], chkAntialiased}) {
                Global::EnableControl(control, false);
            }
            DialogControls::ShowAsButtonFace(txtMaskFilename);
        }
        txtBitmapFilename->setText(
            PathText::FromSystem(StripNameFor(PathText::AnsiToSystem(font.VariableName()))));
        cbxNbBitmaps->setCurrentIndex(0);
    } else {
        Global::EnableControl(fraPostprocess, false);
        for (QWidget* box :
             std::initializer_list<QWidget*>{txtBitmapFilename, txtMaskFilename, cbxNbBitmaps}) {
            DialogControls::ShowAsButtonFace(box);
        }
        // This button is a child of the dialog, not of the frame, so disabling the frame does not
        // reach it.
        optPostprocess->setEnabled(false);
    }
    optQEBFont->setChecked(true);
    // Called explicitly because setChecked emits toggled only on a change; if the QEB mode was
    // already selected, the rules would otherwise not run.
    ApplyModeRule();
    txtQEBFilename->setFocus(Qt::OtherFocusReason);
    txtQEBFilename->setText(
        PathText::FromSystem(QebNameFor(PathText::AnsiToSystem(font.GP32FileName()))));
    // Set after the QEB name, whose change runs OnQebNameChanged, so the name built from the
    // font's variable name is the one that stands.
    txtQEBCFilename->setText(
        PathText::FromSystem(CHeaderNameFor(PathText::AnsiToSystem(font.VariableName()))));
}
