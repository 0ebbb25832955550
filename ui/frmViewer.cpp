/*
 * Shows a QEB font in a window of tabs: a sample text drawn as on the screen, the strip and mask,
 * and tables of characters, header fields and byte counts. SetFont is the way in for a font, also
 * for one read by OpenFile; it stores the font and refreshes every tab, while ShowFailure empties
 * them again. Nearly every change of text, shadow, background or fit marking ends in DrawScreen,
 * which rebuilds the picture from the controls and the stored background. That picture stays in
 * canvas_, from which SavePicture writes it.
 */
#include "ui/frmViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "output/CodePageText.h"
#include "output/QebFigures.h"
#include "output/QebFormat.h"
#include "output/QebRenderer.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"
#include "platform/QtFeedback.h"
#include "ui/Choosers.h"
#include "ui/FitMarks.h"
#include "ui/Global.h"
#include "ui/ZoomView.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// How many characters the Bytes tab lists as the largest.
constexpr int kLargest = 10;
const char* const kTitle = "QEB Font Viewer";

// Cuts a text that was cut short back to the end of its last whole line, when it has one, so
// no half line is checked; returns how many lines it keeps (0 for none whole).
uint64_t KeepWholeLines(std::u32string& text) {
    // Either character of a line end will do, so a text cut off between \r and \n still keeps its
    // last line.
    const size_t end = text.find_last_of(U"\r\n");
    if (end == std::u32string::npos) {
        return 0;
    }
    // Keeps the break itself, so each remaining line is closed by one. "ab\ncd\nef" becomes
    // "ab\ncd\n".
    text.resize(end + 1);
    LinePosition position;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            position.Break(text[i], i);
        }
    }
    // The position stands on the empty line after the last break, so the number of whole lines is
    // one less: 2 in the example above.
    return position.Line - 1;
}

// Outside text for a caption or a cell: control characters shown as \xNN, never acted on.
QString ShownText(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        // These are the ranges below the space, the delete character, and 0x80 to 0x9F. A line
        // feed comes out as \x0a, always with two digits.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString Shown(const std::string& ansi) {
    return ShownText(Ansi::FromAnsi(ansi));
}

// The screen as shown: what the console draws, with a red box on each place the sample text
// holds a character the code page has no byte for.
QImage MarkedScreen(const GpCanvas& canvas, const std::vector<QebRenderer::Place>& holes,
                    const QebFont& font) {
    // The boxes are painted on this image and not on the canvas, so a saved picture does not
    // contain them.
    QImage image = CanvasImage::ToImage(canvas);
    if (holes.empty()) {
        return image;
    }
    QPainter painter(&image);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    // A font may state a size of 0 or 1; two pixels are the least that still gives a visible box
    // after the adjustment below.
    const int width = std::max(2, static_cast<int>(font.DefaultWidth));
    const int height = std::max(2, static_cast<int>(font.DefaultHeight));
    const QRect screen = image.rect();
    for (const QebRenderer::Place& place : holes) {
        // Places far along a long text may not fit an int, so they are clamped before the cast.
        // The limits lie just off the screen: at -width the box ends at column -1, at the screen
        // width it starts one past the last column. A place off the screen therefore stays off it.
        const QRect box(static_cast<int>(std::clamp<long long>(place.X, -width, screen.width())),
                        static_cast<int>(std::clamp<long long>(place.Y, -height, screen.height())),
                        width, height);
        if (box.intersects(screen)) {
            // A one pixel pen draws one pixel beyond the rectangle's width and height, so the box
            // is made smaller by one to cover exactly the cell.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    return image;
}

// Turns the strip's pixels into an image and, on request, paints its fringe magenta. The fringe is
// judged against textColor when the caller knows it, else against the main colour found in the
// strip itself. If that finds none, the strip is returned without marks.
QImage StripImage(const QebFont& font, bool markFringe, std::optional<uint16_t> textColor) {
    GpCanvas strip(font.Width, font.Height);
    strip.Words = font.Pixels;
    QImage image = CanvasImage::ToImage(strip);
    if (markFringe && !font.Pixels.empty()) {
        const auto main = textColor ? textColor : MainStripColor(font);
        if (main) {
            const std::vector<bool> fringe = FringeMap(font, *main);
            for (int y = 0; y < font.Height; ++y) {
                for (int x = 0; x < font.Width; ++x) {
                    // The map holds the strip row by row. The cast comes before the multiplication
                    // so that the index is calculated in size_t.
                    if (fringe[static_cast<size_t>(y) * font.Width + x]) {
                        image.setPixel(x, y, qRgb(255, 0, 255));
                    }
                }
            }
        }
    }
    return image;
}

// Shows the mask as greys, each level scaled to 8 bits and used for red, green and blue alike. A
// new QImage has undefined contents, so the loops write every pixel.
QImage MaskImage(const QebFont& font) {
    QImage image(font.MaskWidth, font.MaskHeight, QImage::Format_RGB32);
    for (int y = 0; y < font.MaskHeight; ++y) {
        for (int x = 0; x < font.MaskWidth; ++x) {
            const int v = Gp32ComponentTo8(font.MaskLevel(x, y));
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return image;
}

// Each entry carries its factor as item data, which the slots read instead of the index. Index 0
// is factor 1, so setCurrentIndex(1) selects 2×.
QComboBox* ZoomBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int zoom = 1; zoom <= 8; ++zoom) {
        box->addItem(QStringLiteral("%1\u00D7").arg(zoom), zoom);
    }
    return box;
}

// A read-only table without row numbers. Its last column stretches, which is why FillTables leaves
// that column's width alone.
QTableWidget* Table(QWidget* parent, const QString& name, const QStringList& headers) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The table takes ownership of the new items and deletes those they replace. The row must exist,
// so callers set the row count first.
void SetRow(QTableWidget* table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column) {
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

QScrollArea* Scrolled(QWidget* inner) {
    auto* area = new QScrollArea;
    area->setWidget(inner);
    // The view keeps its own size, so a zoomed picture larger than the area gets scroll bars
    // instead of being squeezed.
    area->setWidgetResizable(false);
    area->setBackgroundRole(QPalette::Dark);
    return area;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The first DrawScreen comes
// last because it reads the controls; without a font it shows just the background.
frmViewer::frmViewer(QWidget* parent)
    : QWidget(parent, Qt::Window),
      feedback_(std::make_unique<QtFeedback>()),
      dlgFile_(NewQtFileChooser()),
      dlgColor_(NewQtColorChooser()),
      canvas_(kScreenWidth, kScreenHeight) {
    setObjectName(QStringLiteral("frmViewer"));
    setWindowTitle(QString::fromLatin1(kTitle));
    BuildControls();
    resize(960, 600);
    // Escape closes the viewer, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("keyClose"));
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    DrawScreen();
}

frmViewer::~frmViewer() = default;

void frmViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Its designed size may not fit a small or scaled screen.
    Global::KeepOnScreen(this);
    // Makes the next activation check the position once more, at each showing and not just the
    // first.
    placed_ = false;
}

bool frmViewer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !placed_) {
        // The window manager's frame is known now.
        placed_ = true;
        // The flag is set before this call, so an activation during the move does not start it
        // again.
        Global::KeepOnScreen(this);
    }
    return handled;
}

void frmViewer::SetFeedback(Feedback* feedback) {
    feedback_.Set(feedback);
}

void frmViewer::SetFileChooser(FileChooser* chooser) {
    dlgFile_.Set(chooser);
}

void frmViewer::SetColorChooser(ColorChooser* chooser) {
    dlgColor_.Set(chooser);
}

// The problem label sits above the tabs, hidden, so that a message can be seen from whichever tab
// is open. The pages are built without a parent; addTab hands them to the tab widget.
void frmViewer::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    lblProblem_ = new QLabel(this);
    lblProblem_->setObjectName(QStringLiteral("lblProblem"));
    lblProblem_->setWordWrap(true);
    lblProblem_->setStyleSheet(QStringLiteral("color: #a00000;"));
    lblProblem_->hide();
    layout->addWidget(lblProblem_);

    tabViewer_ = new QTabWidget(this);
    tabViewer_->setObjectName(QStringLiteral("tabViewer"));
    tabViewer_->addTab(BuildScreenPage(), QStringLiteral("Screen"));
    tabViewer_->addTab(BuildStripPage(), QStringLiteral("Strip and mask"));
    tblChars_ = Table(this, QStringLiteral("tblChars"),
                      {QStringLiteral("Character"), QStringLiteral("Code"), QStringLiteral("Width"),
                       QStringLiteral("Left indent"), QStringLiteral("Right indent"),
                       QStringLiteral("Bytes RAW"), QStringLiteral("Bytes RLE")});
    tabViewer_->addTab(tblChars_, QStringLiteral("Characters"));
    tblHeader_ = Table(this, QStringLiteral("tblHeader"),
                       {QStringLiteral("Field"), QStringLiteral("Value")});
    tabViewer_->addTab(tblHeader_, QStringLiteral("Header"));
    tblBytes_ = Table(this, QStringLiteral("tblBytes"),
                      {QStringLiteral("Figure"), QStringLiteral("Bytes")});
    tabViewer_->addTab(tblBytes_, QStringLiteral("Bytes"));
    layout->addWidget(tabViewer_);
}

// Builds the page with the sample text, the fit list, the shadow boxes and the buttons. The
// signals of the text, zoom and shadow boxes are connected near the end, so the starting values
// set above do not trigger a redraw.
QWidget* frmViewer::BuildScreenPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    picScreen_ = new ZoomView;
    picScreen_->setObjectName(QStringLiteral("picScreen"));
    row->addWidget(Scrolled(picScreen_), 1);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Sample text:")));
    txtSample_ = new QPlainTextEdit;
    txtSample_->setObjectName(QStringLiteral("txtSample"));
    txtSample_->setFixedWidth(220);
    side->addWidget(txtSample_);
    lblTextError_ = new QLabel;
    lblTextError_->setObjectName(QStringLiteral("lblTextError"));
    lblTextError_->setWordWrap(true);
    lblTextError_->setFixedWidth(220);
    side->addWidget(lblTextError_);
    // A translation loaded as the sample, checked line by line as glyphwright-cli fit does.
    chkFit_ = new QCheckBox(QStringLiteral("Mark lines that do not fit"));
    chkFit_->setObjectName(QStringLiteral("chkFit"));
    side->addWidget(chkFit_);
    lstFit_ = new QListWidget;
    lstFit_->setObjectName(QStringLiteral("lstFit"));
    lstFit_->setFixedWidth(220);
    lstFit_->setMaximumHeight(110);
    // Hidden until there is something to list; FitMarks is given both the list and the sample box.
    lstFit_->setVisible(false);
    side->addWidget(lstFit_);
    fitMarks_ = std::make_unique<FitMarks>(txtSample_, lstFit_);
    connect(chkFit_, &QCheckBox::toggled, this, [this] { DrawScreen(); });
    auto* form = new QFormLayout;
    cbxZoom_ = ZoomBox(page, QStringLiteral("cbxZoom"));
    cbxZoom_->setCurrentIndex(1);
    form->addRow(QStringLiteral("Zoom:"), cbxZoom_);
    spnShadowX_ = new QSpinBox;
    spnShadowX_->setObjectName(QStringLiteral("spnShadowX"));
    spnShadowY_ = new QSpinBox;
    spnShadowY_->setObjectName(QStringLiteral("spnShadowY"));
    for (QSpinBox* box : {spnShadowX_, spnShadowY_}) {
        // The boxes accept the range of a signed byte. They are also the record of whether the
        // font has a shadow: SetFont enables them only then, and DrawScreen asks isEnabled before
        // using their values.
        box->setRange(-128, 127);
        box->setEnabled(false);
    }
    form->addRow(QStringLiteral("Shadow X:"), spnShadowX_);
    form->addRow(QStringLiteral("Shadow Y:"), spnShadowY_);
    side->addLayout(form);
    // The handlers are lambdas of different types, so this helper takes them as auto. The layout
    // gives the button its parent.
    const auto button = [&](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        side->addWidget(b);
        return b;
    };
    button("cmdOpen", "Open QEB font...", [this] { ChooseAndOpen(); });
    button("cmdLoadText", "Load text...", [this] { LoadText(); });
    button("cmdBackColor", "Background colour...", [this] { ChooseBackColor(); });
    button("cmdBackPicture", "Background picture...", [this] { ChooseBackPicture(); });
    button("cmdClearPicture", "No background picture", [this] { ClearBackPicture(); });
    button("cmdSavePicture", "Save picture...", [this] { SavePicture(); });
    side->addStretch();
    row->addLayout(side);

    connect(txtSample_, &QPlainTextEdit::textChanged, this, [this] { DrawScreen(); });
    // Zoom changes only how the view shows the picture, so nothing is drawn anew.
    connect(cbxZoom_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { picScreen_->SetZoom(cbxZoom_->currentData().toInt()); });
    for (QSpinBox* box : {spnShadowX_, spnShadowY_}) {
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { DrawScreen(); });
    }
    // Matches the 2× entry selected above, which was chosen before its signal was connected.
    picScreen_->SetZoom(2);
    return page;
}

// Builds the page for the strip and the mask, with one zoom box and one border option for both.
// Its signals all lead to DrawStrip, which returns at once while no font is loaded.
QWidget* frmViewer::BuildStripPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    cbxStripZoom_ = ZoomBox(page, QStringLiteral("cbxStripZoom"));
    cbxStripZoom_->setCurrentIndex(1);
    options->addWidget(new QLabel(QStringLiteral("Zoom:")));
    options->addWidget(cbxStripZoom_);
    chkBorders_ = new QCheckBox(QStringLiteral("Cell borders"));
    chkBorders_->setObjectName(QStringLiteral("chkBorders"));
    chkFringe_ = new QCheckBox(QStringLiteral("Mark fringe pixels"));
    chkFringe_->setObjectName(QStringLiteral("chkFringe"));
    options->addWidget(chkBorders_);
    options->addWidget(chkFringe_);
    options->addStretch();
    layout->addLayout(options);
    layout->addWidget(new QLabel(QStringLiteral("Strip:")));
    picStrip_ = new ZoomView;
    picStrip_->setObjectName(QStringLiteral("picStrip"));
    layout->addWidget(Scrolled(picStrip_), 1);
    lblMask_ = new QLabel(QStringLiteral("Mask:"));
    layout->addWidget(lblMask_);
    picMask_ = new ZoomView;
    picMask_->setObjectName(QStringLiteral("picMask"));
    // The scroll area is kept in a member because DrawStrip hides it, along with its label, for
    // fonts without a mask.
    fraMask_ = Scrolled(picMask_);
    layout->addWidget(fraMask_, 1);
    for (QCheckBox* box : {chkBorders_, chkFringe_}) {
        connect(box, &QCheckBox::toggled, this, [this] { DrawStrip(); });
    }
    connect(cbxStripZoom_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { DrawStrip(); });
    return page;
}

// Takes over the font and brings all tabs up to date. The state is stored first, because the fill
// and draw methods read it from the members. textColor is the text colour if the caller knows it;
// without it the fringe is judged by the strip's own main colour.
void frmViewer::SetFont(QebFont font, size_t fileSize, const std::string& title,
                        std::optional<uint16_t> textColor) {
    font_ = std::move(font);
    hasFont_ = true;
    fileSize_ = fileSize;
    textColor_ = textColor;
    lblProblem_->hide();
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + Shown(title));
    // A shadow can be moved only when the font has a mask and that mask is a shadow mask.
    const bool shadow = font_.Has(QebFlag::Mask) && font_.Has(QebFlag::ShadowMask);
    for (QSpinBox* box : {spnShadowX_, spnShadowY_}) {
        box->setEnabled(shadow);
        // Without the blocker each changed value would draw the screen with only part of the new
        // state in place; DrawScreen runs once at the end instead.
        const QSignalBlocker quiet(box);
        box->setValue(box == spnShadowX_ ? font_.ShadowXPos : font_.ShadowYPos);
    }
    // A text already in the box is kept, so several fonts can be compared on the same sample.
    if (txtSample_->toPlainText().isEmpty()) {
        // Every character of the font, in lines of 32.
        QString sample;
        const QString chars = Ansi::FromAnsi(font_.Chars);
        for (qsizetype i = 0; i < chars.size(); i += 32) {
            sample += chars.mid(i, 32) + QLatin1Char('\n');
        }
        const QSignalBlocker quiet(txtSample_);
        // A font of 100 characters gives three lines of 32 and one of 4. Trimming drops the last
        // line break, and also white space at the very start, such as the space that begins many
        // fonts.
        txtSample_->setPlainText(sample.trimmed());
    }
    FillTables();
    DrawStrip();
    DrawScreen();
}

// Reads into a local font first, so a file that cannot be read leaves the font on show untouched.
// The error is reported here; the result tells the caller only whether the font was taken over.
bool frmViewer::OpenFile(const std::string& path) {
    try {
        QebFont font = ReadQebFile(path);
        // Taken before the call, since the order in which arguments are evaluated is not fixed and
        // the font is moved in one of them.
        const auto size = static_cast<size_t>(font.FileSize);
        SetFont(std::move(font), size, PathText::ForMessage(path), std::nullopt);
    } catch (const AppError& error) {
        feedback_->Error(kTitle, error.Message());
        return false;
    }
    return true;
}

void frmViewer::ChooseAndOpen() {
    dlgFile_->Filter = "QEB font (*.qeb)|*.qeb|All files (*.*)|*.*";
    dlgFile_->DefaultExt = ".qeb";
    dlgFile_->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    // A cancelled chooser changes nothing. The result of OpenFile can be ignored, as it has
    // already reported a failure.
    if (dlgFile_->ShowOpen() && !dlgFile_->FileName.empty()) {
        OpenFile(dlgFile_->FileName);
    }
}

// Adds a message above the tabs without touching the font. It stays until SetFont hides it.
void frmViewer::ShowProblem(const std::string& message) {
    lblProblem_->setText(Shown(message));
    lblProblem_->show();
}

// Drops the current font and shows the message in its place, so the old font's figures never stand
// under the new title. The sample text stays for the next font.
void frmViewer::ShowFailure(const std::string& title, const std::string& message) {
    font_ = QebFont();
    hasFont_ = false;
    fileSize_ = 0;
    textColor_.reset();
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + Shown(title));
    for (QSpinBox* box : {spnShadowX_, spnShadowY_}) {
        box->setEnabled(false);
    }
    // Cleared here by hand, because DrawStrip does nothing without a font.
    for (ZoomView* view : {picStrip_, picMask_}) {
        view->SetImage(QImage());
        view->SetBorders({}, false);
    }
    for (QTableWidget* table : {tblChars_, tblHeader_, tblBytes_}) {
        table->setRowCount(0);
    }
    ShowProblem(message);
    // Draws the bare background, as hasFont_ is already false.
    DrawScreen();
}

void frmViewer::SetSampleText(const QString& text) {
    // The box's textChanged signal draws the screen, so no call is needed here.
    txtSample_->setPlainText(text);
}

void frmViewer::FillTables() {
    // Calculated once and passed on, as both the character table and the byte table need the
    // shares.
    const std::vector<QebCharShare> shares = CharShares(font_);
    FillCharTable(shares);
    FillHeaderTable();
    FillByteTable(shares);
    // Every column but the last (which takes the rest) as wide as its longest text, so no
    // field name is cut.
    for (QTableWidget* table : {tblChars_, tblHeader_, tblBytes_}) {
        for (int column = 0; column + 1 < table->columnCount(); ++column) {
            table->resizeColumnToContents(column);
        }
    }
}

// A row a character: the character, its byte, width, indents and its share of the strip.
void frmViewer::FillCharTable(const std::vector<QebCharShare>& shares) {
    const QebFont& f = font_;
    tblChars_->setRowCount(static_cast<int>(f.Chars.size()));
    for (size_t k = 0; k < f.Chars.size(); ++k) {
        const auto byte = static_cast<unsigned char>(f.Chars[k]);
        // The lists may be shorter than the characters. A missing indent counts as 0, whereas a
        // missing width or share leaves its cell blank.
        const QString left = k < f.LeftIndents.size() ? QString::number(f.LeftIndents[k]) : "0";
        const QString right = k < f.RightIndents.size() ? QString::number(f.RightIndents[k]) : "0";
        const QString width = k < f.Widths.size() ? QString::number(f.Widths[k]) : QString();
        const bool shared = k < shares.size();
        SetRow(tblChars_, static_cast<int>(k),
               {Shown(std::string(1, f.Chars[k])),
                QStringLiteral("%1 (0x%2)").arg(byte).arg(byte, 2, 16, QLatin1Char('0')), width,
                left, right, shared ? QString::number(shares[k].Raw) : QString(),
                shared ? QString::number(shares[k].Rle) : QString()});
    }
}

// A row a header field, as stored.
void frmViewer::FillHeaderTable() {
    const QebFont& f = font_;
    // The rows appear in this order. Their number is taken from the array below, so a field can be
    // added here alone.
    const std::pair<const char*, QString> header[] = {
        {"Version", QString::number(f.Version)},
        {"Flags", QStringLiteral("0x%1").arg(f.Flags, 4, 16, QLatin1Char('0'))},
        {"Font size", QString::number(f.FontSize)},
        {"Font name", Shown(f.FontName)},
        {"File size", QString::number(f.FileSize)},
        {"Bitmap offset", QString::number(f.BitmapOffset)},
        {"Mask offset", QString::number(f.MaskOffset)},
        {"Transparent colour",
         QStringLiteral("0x%1").arg(f.TransparentColor, 4, 16, QLatin1Char('0'))},
        {"Shadow colour", QStringLiteral("0x%1").arg(f.ShadowColor, 4, 16, QLatin1Char('0'))},
        {"Bitmap width", QString::number(f.BitmapWidth)},
        {"Bitmap height", QString::number(f.BitmapHeight)},
        {"Default width", QString::number(f.DefaultWidth)},
        {"Default height", QString::number(f.DefaultHeight)},
        {"Maximum character width", QString::number(f.MaxCharWidth)},
        {"Maximum character height", QString::number(f.MaxCharHeight)},
        {"Mask width increment", QString::number(f.MaskWidthInc)},
        {"Mask height increment", QString::number(f.MaskHeightInc)},
        {"Shadow neutral x", QString::number(f.ShadowOX)},
        {"Shadow neutral y", QString::number(f.ShadowOY)},
        {"Shadow default x", QString::number(f.ShadowXPos)},
        {"Shadow default y", QString::number(f.ShadowYPos)},
        {"Line separation", QString::number(f.LineSeparation)},
        {"Character separation", QString::number(f.CharSeparation)},
        {"Character count", QString::number(f.CharCount)},
    };
    tblHeader_->setRowCount(static_cast<int>(std::size(header)));
    int row = 0;
    for (const auto& [field, value] : header) {
        SetRow(tblHeader_, row++, {QString::fromLatin1(field), value});
    }
}

// The file's size, the strip's and mask's sizes both ways, the fringe, and the characters
// that take the most bytes.
void frmViewer::FillByteTable(const std::vector<QebCharShare>& shares) {
    const QebFont& f = font_;
    const QebByteFigures figures = ByteFigures(f);
    // Decides by which of the two sizes the characters are ranked and listed: the one for the form
    // in which the font stores its strip.
    const bool rle = f.Has(QebFlag::BitmapRle);
    QList<QStringList> rows = {
        {QStringLiteral("File size"), QString::number(fileSize_)},
        {QStringLiteral("Strip, RAW"), QString::number(figures.StripRaw)},
        {QStringLiteral("Strip, RLE"), QString::number(figures.StripRle)},
    };
    if (f.Has(QebFlag::Mask)) {
        rows.append({QStringLiteral("Mask, RAW"), QString::number(figures.MaskRaw)});
        rows.append({QStringLiteral("Mask, RLE"), QString::number(figures.MaskRle)});
    }
    // The same choice of colour as in StripImage, so the count and the magenta marks agree.
    const size_t fringe = textColor_ ? CountFringe(f, *textColor_) : CountFringe(f);
    rows.append({QStringLiteral("Fringe pixels"), QString::number(fringe)});
    // Sorted as a copy, and stably, so characters of equal size stay in the font's order.
    std::vector<QebCharShare> largest = shares;
    std::stable_sort(largest.begin(), largest.end(), [rle](const auto& a, const auto& b) {
        return (rle ? a.Rle : a.Raw) > (rle ? b.Rle : b.Raw);
    });
    // A font of 6 characters gives 6 rows, not 10; the minimum keeps resize from adding empty
    // entries.
    largest.resize(std::min<size_t>(largest.size(), kLargest));
    for (const QebCharShare& share : largest) {
        // After sorting, the place in the list no longer tells the character, so it is looked up
        // through the share's own index.
        rows.append({QStringLiteral("Largest: %1")
                         .arg(Shown(std::string(1, f.Chars[static_cast<size_t>(share.Index)]))),
                     QString::number(rle ? share.Rle : share.Raw)});
    }
    tblBytes_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        SetRow(tblBytes_, i, rows[i]);
    }
}

// Rebuilds the strip and mask views from the font and the page's options. SetFont calls it as well
// as the option boxes.
void frmViewer::DrawStrip() {
    if (!hasFont_) {
        return;
    }
    const int zoom = cbxStripZoom_->currentData().toInt();
    picStrip_->SetImage(StripImage(font_, chkFringe_->isChecked(), textColor_));
    picStrip_->SetZoom(zoom);
    // Left edges of the cells, summed from the widths. A mask cell is wider by the increment, so
    // its edges drift apart from the strip's: widths 5, 7 and 4 with an increment of 2 give 0, 5,
    // 12 for the strip and 0, 7, 16 for the mask.
    std::vector<int> stripEdges;
    std::vector<int> maskEdges;
    int strip = 0;
    int mask = 0;
    for (const uint8_t width : font_.Widths) {
        stripEdges.push_back(strip);
        maskEdges.push_back(mask);
        strip += width;
        mask += width + font_.MaskWidthInc;
    }
    picStrip_->SetBorders(stripEdges, chkBorders_->isChecked());
    lblMask_->setVisible(font_.Has(QebFlag::Mask));
    fraMask_->setVisible(font_.Has(QebFlag::Mask));
    if (font_.Has(QebFlag::Mask)) {
        // Without a mask the old image may remain in the view, as the view is hidden.
        picMask_->SetImage(MaskImage(font_));
        picMask_->SetZoom(zoom);
        picMask_->SetBorders(maskEdges, chkBorders_->isChecked());
    }
}

// Redraws everything from the current controls: text to bytes, background, glyphs, then marks. It
// keeps no partial state, so it can be called after whichever setting changed.
void frmViewer::DrawScreen() {
    // Whole code points are used, so a character outside the basic plane counts as one and not as
    // two surrogates.
    const QList<uint> ucs4 = txtSample_->toPlainText().toUcs4();
    const std::u32string text(ucs4.begin(), ucs4.end());
    // What the page cannot hold leaves a marked gap; everything else is drawn.
    const PagedText paged = TextToCodePageWithHoles(text, Ansi::Page());
    if (paged.Holes.empty()) {
        lblTextError_->clear();
    } else {
        QString message = CharNames::NotInPage(paged.Miss, Ansi::Page().Number());
        message += paged.Holes.size() == 1
                       ? QStringLiteral(" It is marked in red on the screen.")
                       : QStringLiteral(
                             " %1 characters without a byte are marked in red on the "
                             "screen.")
                             .arg(paged.Holes.size());
        lblTextError_->setText(message);
    }
    // The canvas still holds the last drawing, so the background has to cover it before the text
    // goes on.
    FillCanvas(canvas_, background_, picture_);
    std::vector<QebRenderer::Place> holes;
    if (hasFont_) {
        QebRenderer renderer(font_);
        if (spnShadowX_->isEnabled()) {
            // Replaces the shadow position only for a font that has a shadow; see SetFont for when
            // the boxes are enabled.
            renderer.SetShadow(spnShadowX_->value(), spnShadowY_->value());
        }
        // Returns where the holes fell on the canvas, which only the renderer knows once it has
        // laid out the text.
        holes = renderer.DrawText(canvas_, 0, 0, paged.Bytes, paged.Holes);
    }
    picScreen_->SetImage(MarkedScreen(canvas_, holes, font_));
    // Called without a font too, with null, so marks from an earlier font are not left to stand.
    fitMarks_->Update(hasFont_ ? &font_ : nullptr, chkFit_->isChecked());
}

// Replaces the sample with the start of a text file, up to SampleLimit. If the file cannot be
// read, the sample stays as it was.
void frmViewer::LoadText() {
    dlgFile_->Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    dlgFile_->DefaultExt = ".txt";
    dlgFile_->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    dlgFile_->DialogTitle = "Load sample text";
    if (!dlgFile_->ShowOpen() || dlgFile_->FileName.empty()) {
        return;
    }
    TextStart start;
    try {
        start = ReadTextStart(dlgFile_->FileName, Ansi::Page(), SampleLimit);
    } catch (const AppError& error) {
        feedback_->Error(kTitle, error.Message());
        return;
    }
    std::u32string& text = start.Text;
    // Shortens start.Text itself through the reference, so this must come before the text is put
    // in the box. A file that was not cut keeps its last line even without a break.
    const uint64_t lines = start.Cut ? KeepWholeLines(text) : 0;
    txtSample_->setPlainText(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
    if (start.Cut) {
        // There are three wordings: one whole line, several, or none. In the last case
        // KeepWholeLines has left the text as it was, and the message counts characters instead.
        QString loaded = QStringLiteral("its first line was");
        if (lines > 1) {
            loaded = QStringLiteral("its first %1 lines were")
                         .arg(QLocale().toString(qulonglong{lines}));
        } else if (lines == 0) {
            loaded = QStringLiteral("its first %1 characters were")
                         .arg(QLocale().toString(qulonglong{text.size()}));
        }
        feedback_->Information(
            kTitle, dlgFile_->FileName +
                        QStringLiteral(" is longer than the sample box takes (%1 characters): "
                                       "only %2 loaded. glyphwright-cli fit checks a whole file.")
                            .arg(QLocale().toString(qulonglong{SampleLimit}), loaded)
                            .toStdString());
    }
}

void frmViewer::ChooseBackColor() {
    dlgColor_->Color = static_cast<int32_t>(background_);
    dlgColor_->Flags = ColorChooser::RGBInit;
    if (dlgColor_->ShowColor()) {
        // Keeps the 24 colour bits and clears the top byte. A cancelled chooser leaves the
        // background alone.
        background_ = static_cast<uint32_t>(dlgColor_->Color) & 0xFFFFFF;
        DrawScreen();
    }
}

void frmViewer::ChooseBackPicture() {
    dlgFile_->Filter = "Pictures (*.png;*.bmp;*.jpg)|*.png;*.bmp;*.jpg|All files (*.*)|*.*";
    dlgFile_->DefaultExt = "";
    dlgFile_->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    dlgFile_->DialogTitle = "Background picture";
    if (!dlgFile_->ShowOpen() || dlgFile_->FileName.empty()) {
        return;
    }
    try {
        // Assigned only when loading succeeds, so after an error the former picture is still
        // there.
        picture_ = CanvasImage::LoadPicture(dlgFile_->FileName);
    } catch (const AppError& error) {
        feedback_->Error(kTitle, error.Message());
        return;
    }
    DrawScreen();
}

void frmViewer::ClearBackPicture() {
    // An empty picture stands for none; the background colour in background_ is kept.
    picture_ = ArgbPicture();
    DrawScreen();
}

// Returns true only when the file was written; both a cancelled chooser and a failure give false,
// but only the failure shows a message.
bool frmViewer::SavePicture() {
    dlgFile_->Filter = "PNG picture (*.png)|*.png";
    dlgFile_->DefaultExt = ".png";
    dlgFile_->Flags = FileChooser::OverwritePrompt | FileChooser::PathMustExist;
    dlgFile_->DialogTitle = "Save picture";
    if (!dlgFile_->ShowSave() || dlgFile_->FileName.empty()) {
        return false;
    }
    try {
        // Writes canvas_ as DrawScreen left it, at 320 by 240 whatever the zoom, and without the
        // red boxes, which exist only in the displayed image.
        CanvasImage::SavePng(CanvasImage::ToImage(canvas_), dlgFile_->FileName);
    } catch (const AppError& error) {
        feedback_->Error(kTitle, error.Message());
        return false;
    }
    return true;
}
