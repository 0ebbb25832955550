/*
 * Lets the user choose a file, scans it block by block for QEB fonts and lists each hit with its
 * name, offset and size; a row can then be saved as a .qeb file or opened in a viewer. The rows
 * are the only record of the hits: saving and viewing parse the numbers back out of the cell text
 * and read the source file again at that place. Path box and rows must therefore belong to the
 * same file, which holds because the box is read-only and each new choice starts a scan that first
 * clears the list.
 */
#include "ui/frmExtractor.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "output/ExtractedNames.h"
#include "output/FileSlice.h"
#include "output/FontExtractor.h"
#include "output/FontScanner.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "ui/BrowsePicture.h"
#include "ui/Choosers.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/frmViewer.h"

namespace {

// At 96 dpi a pixel is 15 twips, so 5775 by 6375 twips make 385 by 425 pixels. The positions in
// BuildControls are pixels.
constexpr int kWidthTwips = 5775;
constexpr int kHeightTwips = 6375;
constexpr int kLeft = 12;

// A scan of a few megabytes ends before anyone would wait for a progress window.
constexpr size_t kScanBlockSize = size_t{1} << 20;
constexpr int kProgressDelayMs = 400;
// The bar counts thousandths instead of bytes, because QProgressDialog takes int values and a
// 64-bit file size may not fit one.
constexpr int kProgressSteps = 1000;

// These are the tree's column indexes, so they must keep the order of the header labels in
// BuildControls; Extract and ViewFont read the cells through them.
enum Column { ColumnName = 0, ColumnOffset = 1, ColumnSize = 2 };

// The index goes into the object name, so 9 gives "lblLabels(9)". The parent owns the label, and
// its width leaves the margin kLeft on both sides.
QLabel* MakeLabel(QWidget* parent, int index, const QString& caption, int y, int height) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(kLeft, y, parent->width() - 2 * kLeft, height);
    return label;
}

QPushButton* MakeButton(QWidget* parent, int index, const QString& caption, int x, int y,
                        int width) {
    return DialogControls::CommandButton(parent, index, caption, x, y, width);
}

}  // namespace

frmExtractor::frmExtractor(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("frmExtractor"), QStringLiteral("QEB Font Extractor"),
                  kWidthTwips, kHeightTwips),
      scanBlockSize_(kScanBlockSize),
      progressDelayMs_(kProgressDelayMs),
      dlgFile(NewQtFileChooser()) {
    BuildControls();
}

// Defined here because the header only forward-declares FileChooser, the type dlgFile works with.
frmExtractor::~frmExtractor() = default;

void frmExtractor::SetFileChooser(FileChooser* chooser) {
    dlgFile.Set(chooser);
}

// A block size of 0 is raised to 1, since a scan reading nothing at a time could not advance; a
// negative delay becomes 0.
void frmExtractor::SetScanPacing(size_t blockSize, int delayMs) {
    scanBlockSize_ = std::max<size_t>(blockSize, 1);
    progressDelayMs_ = std::max(delayMs, 0);
}

// The dialog lives on the stack and exec returns once it is closed, so viewers still open go with
// it as its children.
void frmExtractor::Show(QWidget* parent, Feedback* feedback, FileChooser* chooser) {
    frmExtractor dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetFileChooser(chooser);
    dialog.exec();
}

void frmExtractor::BuildControls() {
    const int width = size().width();
    const int height = size().height();
    const int inner = width - 2 * kLeft;
    const int lineWidth = width - 2 * 8;

    MakeLabel(this, 9,
              QStringLiteral("This QEB font extractor is designed to extract QEB fonts embedded "
                             "in other files like compiled programs (.gxb, .fxe, ...)"),
              10, 34);
    MakeLabel(this, 10,
              QStringLiteral("To work correctly, the file must be not encrypted and not "
                             "compressed."),
              48, 34);
    DialogLook::Separator(this, QStringLiteral("fraFrames(0)"), 8, 86, lineWidth);

    MakeLabel(this, 0, QStringLiteral("Source file:"), 96, 17);
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // Typing here would part the path from the listed offsets; only ChooseAndScan changes it.
    txtFilename->setReadOnly(true);
    txtFilename->setGeometry(kLeft, 114, inner - 16 - 6, 22);
    picBrowse = DialogControls::Browse(this, 0, width - kLeft - 16, 114, 22,
                                       QStringLiteral("Choose the file to scan"));
    DialogLook::Separator(this, QStringLiteral("fraFrames(1)"), 8, 146, lineWidth);

    MakeLabel(this, 1, QStringLiteral("QEB fonts found in the file:"), 156, 17);
    lvwFonts = new QTreeWidget(this);
    lvwFonts->setObjectName(QStringLiteral("lvwFonts"));
    // The list takes the height between its top at 174 and the 56 pixels kept for the button row:
    // 425 - 174 - 56 = 195 in a dialog 425 pixels high.
    lvwFonts->setGeometry(kLeft, 174, inner, height - 174 - 56);
    lvwFonts->setColumnCount(3);
    lvwFonts->setHeaderLabels(
        {QStringLiteral("Font name"), QStringLiteral("Offset"), QStringLiteral("Size")});
    lvwFonts->setRootIsDecorated(false);
    lvwFonts->setUniformRowHeights(true);
    lvwFonts->setAllColumnsShowFocus(true);
    // Extract takes the first selected row, so more than one selection would be silently ignored.
    lvwFonts->setSelectionMode(QAbstractItemView::SingleSelection);
    // The name takes what the two number columns leave, so no scroll bar appears sideways.
    lvwFonts->header()->setMinimumSectionSize(40);
    lvwFonts->header()->setStretchLastSection(false);
    lvwFonts->header()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    lvwFonts->setColumnWidth(ColumnOffset, 80);
    lvwFonts->setColumnWidth(ColumnSize, 80);

    DialogLook::Separator(this, QStringLiteral("fraFrames(4)"), 8, height - 46, lineWidth);
    cmdExtract = MakeButton(this, 1, QStringLiteral("Extract font..."), kLeft, height - 35, 110);
    auto* exit = MakeButton(this, 0, QStringLiteral("Exit"), width - kLeft - 75, height - 35, 75);
    // Esc closes a QDialog through reject(), which is what "Exit" does.

    connect(exit, &QPushButton::clicked, this, [this] { OnCommand(0); });
    connect(cmdExtract, &QPushButton::clicked, this, [this] { OnCommand(1); });
    connect(picBrowse, &BrowsePicture::Clicked, this, [this] { ChooseAndScan(); });
    // Keyboard selection counts as much as a click.
    connect(lvwFonts, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshExtract(); });
    connect(lvwFonts, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ViewFont(item); });
    // The list is still empty, so the extract button starts out disabled.
    RefreshExtract();
}

void frmExtractor::OnFirstActivation() {
    RefreshExtract();
}

// The numbers are those given to the buttons in BuildControls: 0 leaves the dialog, 1 extracts.
void frmExtractor::OnCommand(int index) {
    switch (index) {
        case 0:
            reject();
            break;
        case 1:
            Extract();
            break;
        default:
            break;
    }
}

void frmExtractor::RefreshExtract() {
    cmdExtract->setEnabled(!lvwFonts->selectedItems().isEmpty());
}

// A cancelled chooser returns before anything changes, so the earlier path and its rows stay
// usable.
void frmExtractor::ChooseAndScan() {
    dlgFile->DefaultExt = ".fxe";
    dlgFile->Filter = "GP32 executable file (*.gxb;*fxe)|*.gxb;*.fxe|All files (*.*)|*.*";
    dlgFile->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    dlgFile->FileName = PathText::ToSystem(txtFilename->text());
    if (!dlgFile->ShowOpen()) {
        return;
    }
    // Must come before Scan, which takes the path from this box.
    txtFilename->setText(PathText::FromSystem(dlgFile->FileName));
    // The folder of a file that was read is where the chooser opens next, for saving too.
    if (Scan()) {
        dlgFile->Succeeded();
    } else {
        dlgFile->Failed();
    }
}

// Returns false for an empty path or a read failure. A cancelled scan or one without hits still
// returns true, so ChooseAndScan reports success to the chooser.
bool frmExtractor::Scan() {
    // Old rows go before anything can fail; otherwise their offsets would be applied to the newly
    // named file.
    lvwFonts->clear();
    RefreshExtract();
    if (txtFilename->text().isEmpty()) {
        return false;
    }
    const std::string path = PathText::ToSystem(txtFilename->text());

    std::vector<FoundFont> found;
    bool cancelled = false;
    // The message is kept until the block below has ended, so the wait cursor and the progress
    // window are gone before the error is shown.
    std::string failure;
    {
        WaitCursor wait(*feedback_);
        // Modal, so while it repaints the window nothing else takes input; it appears only
        // when a scan lasts, and its Cancel button stops the scan.
        QProgressDialog progress(QStringLiteral("Looking for QEB fonts..."),
                                 QStringLiteral("Cancel"), 0, kProgressSteps, this);
        progress.setWindowTitle(windowTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(progressDelayMs_);
        // Left on, these two would reset and hide the window as soon as the value reached its
        // maximum; instead it goes with its scope.
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        // The first setValue at the minimum starts the clock for the minimum duration.
        progress.setValue(0);

        ScanOptions options;
        options.BlockSize = scanBlockSize_;
        // Returning false asks the scan to stop. In a modal progress dialog setValue also
        // processes events, which is how a click on Cancel gets noticed during the scan.
        options.Progress = [&progress](uint64_t done, uint64_t total) {
            // With no total there is nothing to divide by; the range 0 to 0 turns the bar into a
            // busy indicator.
            if (total == 0) {
                progress.setRange(0, 0);
                progress.setValue(0);
            } else {
                // Multiplying before dividing keeps the fraction: 3 MB of 8 MB gives 3 * 1000 / 8
                // = 375. The cap on done keeps the step at 1000 or less.
                const uint64_t step = std::min<uint64_t>(done, total) * kProgressSteps / total;
                progress.setValue(static_cast<int>(step));
            }
            return !progress.wasCanceled();
        };
        try {
            // The scan's result is negated: false from it means that the callback stopped it.
            cancelled = !ScanForQebFonts(path, found, options);
        } catch (const AppError& error) {
            failure = error.Message();
        } catch (const std::bad_alloc&) {
            failure = AppError::OutOfMemory("ScanForQebFonts").Message();
        }
    }

    // The rows found before a failure or a cancel stay listed.
    for (const FoundFont& font : found) {
        auto* item = new QTreeWidgetItem(lvwFonts);
        item->setText(ColumnName, Ansi::FromAnsi(font.Text));
        // QString::number writes plain digits without group separators, which Extract and ViewFont
        // rely on when they parse the cells.
        item->setText(ColumnOffset, QString::number(font.Offset));
        item->setText(ColumnSize, QString::number(font.Size));
    }
    RefreshExtract();

    if (!failure.empty()) {
        feedback_->Error(Caption(), failure);
        return false;
    }
    // After a cancel the rest of the file is unread, so an empty list proves nothing and no
    // message is shown.
    if (!cancelled && found.empty()) {
        feedback_->Information(
            Caption(), "No QEB fonts could be located in file\r\n" + PathText::ForMessage(path));
    }
    return true;
}

void frmExtractor::Extract() {
    const QList<QTreeWidgetItem*> selected = lvwFonts->selectedItems();
    bool offsetOk = false;
    bool sizeOk = false;
    qint64 offset = 0;
    int size = 0;
    // Without a selection both flags stay false, so the check below reports an invalid argument
    // and front() is not called on an empty list.
    if (!selected.isEmpty()) {
        offset = selected.front()->text(ColumnOffset).toLongLong(&offsetOk);
        // A size above 2147483647 does not fit int, fails to parse and ends in the same error.
        size = selected.front()->text(ColumnSize).toInt(&sizeOk);
    }
    if (!offsetOk || !sizeOk) {
        feedback_->Error(Caption(), AppError::InvalidArgument("Extract").Message());
        return;
    }

    dlgFile->DefaultExt = ".qeb";
    dlgFile->Filter = "Tarvune Font (*.qeb)|*.qeb";
    // The chooser asks about overwriting here, so this method puts no question of its own before
    // writing.
    dlgFile->Flags = FileChooser::OverwritePrompt | FileChooser::PathMustExist;
    // The stored font name is outside input: the chooser gets one safe file name, never a path.
    dlgFile->FileName = ExtractedFileName(PathText::ToSystem(selected.front()->text(ColumnName)));
    if (!dlgFile->ShowSave()) {
        return;
    }
    const std::string target = dlgFile->FileName;
    const std::string source = PathText::ToSystem(txtFilename->text());

    WaitCursor wait(*feedback_);
    try {
        ExtractQebFont(source, offset, static_cast<int32_t>(size), target);
    } catch (const AppError& error) {
        // The cursor is restored by hand before each message, because the wait object lives to the
        // end of the method and would otherwise still show it behind the box.
        wait.Restore();
        dlgFile->Failed();
        feedback_->Error(Caption(), error.Message());
        return;
    } catch (const std::bad_alloc&) {
        wait.Restore();
        dlgFile->Failed();
        feedback_->Error(Caption(), AppError::OutOfMemory("ExtractQebFont").Message());
        return;
    }
    wait.Restore();
    dlgFile->Succeeded();
    feedback_->Information(Caption(), "QEB font extracted correctly.");
}

// A double-click shows the font in the viewer, cut from the scanned file as Extract would cut
// it; a font the reader refuses is reported with the reader's message.
frmViewer* frmExtractor::ViewFont(QTreeWidgetItem* item) {
    // A null item leaves both flags false, so the method returns nullptr without a message, as it
    // does for cells that do not parse.
    bool offsetOk = false;
    bool sizeOk = false;
    const qint64 offset = item != nullptr ? item->text(ColumnOffset).toLongLong(&offsetOk) : 0;
    const qint64 size = item != nullptr ? item->text(ColumnSize).toLongLong(&sizeOk) : 0;
    if (!offsetOk || !sizeOk) {
        return nullptr;
    }
    const std::string source = PathText::ToSystem(txtFilename->text());
    QebFont font;
    // Declared outside the try block because its length is still needed for the viewer after the
    // font has been read.
    std::string bytes;
    try {
        // Inside the try block, so the cursor is restored before a handler shows its message.
        WaitCursor wait(*feedback_);
        bytes = ReadFileSlice(source, offset, size);
        font = ReadQeb(bytes);
    } catch (const AppError& error) {
        feedback_->Error(Caption(), error.Message());
        return nullptr;
    } catch (const std::bad_alloc&) {
        feedback_->Error(Caption(), "7: Out of memory");
        return nullptr;
    }
    // A child of this dialog, so the dialog's modality leaves it usable.
    auto* viewer = new frmViewer(this);
    // Closing the window deletes the viewer, so the returned pointer must not be used after that.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->SetFeedback(feedback_);
    // For a font named Abc at offset 4096 the title begins "Abc at 4096 in " and ends with the
    // source path.
    const std::string title = Ansi::ToAnsi(item->text(ColumnName)) + " at " +
                              std::to_string(offset) + " in " + PathText::ForMessage(source);
    // The font is moved into the call, so the local one must not be read after this line.
    viewer->SetFont(std::move(font), bytes.size(), title, std::nullopt);
    // show returns at once, unlike exec, so several fonts can be open side by side.
    viewer->show();
    return viewer;
}
