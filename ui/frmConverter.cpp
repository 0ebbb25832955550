/*
 * Collects a source file, a header name and a variable name, then hands them to the QEB or the raw
 * converter. Choosing a source proposes the other two names, and each change of a text box decides
 * anew whether Ok can be pressed. Convert saves the options, brings the names into their final
 * form, asks before replacing files and only then starts the work. One chooser serves both browse
 * buttons, so each use sets all the fields it depends on. The dialog stays open after a
 * conversion, ready for the next file.
 */
#include "ui/frmConverter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Feedback.h"
#include "model/Paths.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/CText.h"
#include "output/ConverterNames.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "platform/QtProgress.h"
#include "platform/SettingsStore.h"
#include "ui/AnsiTextGuard.h"
#include "ui/BrowsePicture.h"
#include "ui/Choosers.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/Global.h"

namespace {

// The outer size is handed to ModalDialog in twips, while the positions below are in pixels.
constexpr int kWidthTwips = 6375;
constexpr int kHeightTwips = 3840;
constexpr int kLeft = 12;
constexpr int kBoxLeft = 100;
constexpr int kRowHeight = 22;

// The settings store files everything under the product name.
constexpr const char* kApplication = Version::ProductName;
constexpr const char* kSection = "Convert";
constexpr const char* kSplitKey = "SplitFiles";
constexpr const char* kConstKey = "Const";

QLabel* MakeLabel(QWidget* parent, int index, const QString& caption, int y, int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setGeometry(kLeft, y, width, kRowHeight);
    return label;
}

// The two file boxes are read-only and change only through the choosers or the proposals; the
// variable name can be typed.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int y, int width, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setGeometry(kBoxLeft, y, width, kRowHeight);
    return box;
}

// Blank means nothing but spaces, as the names are trimmed of spaces only.
bool IsBlank(const QString& text) {
    // Empty text is blank too, as the loop finds nothing to object to. A tab is not a space and so
    // counts as content.
    for (const QChar c : text) {
        if (c != QLatin1Char(' ')) {
            return false;
        }
    }
    return true;
}

}  // namespace

frmConverter::frmConverter(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("frmConverter"), QStringLiteral("QEB to C Converter"),
                  kWidthTwips, kHeightTwips),
      dlgFile(NewQtFileChooser()) {
    // Must come first: the progress port needs pgbBar, and the settings below go into check boxes
    // made there.
    BuildControls();
    progress_ = std::make_unique<QtProgress>(pgbBar);
    // Convert writes "1" or "0". A setting never saved reads as "0", and any value other than 1
    // leaves the box unchecked.
    chkSplit->setChecked(
        Global::Val(SettingsStore::GetSetting(kApplication, kSection, kSplitKey, "0")) == 1.0);
    chkConst->setChecked(
        Global::Val(SettingsStore::GetSetting(kApplication, kSection, kConstKey, "0")) == 1.0);
}

// Defined here rather than in the header, where QtProgress is only declared: unique_ptr needs the
// complete type to delete it.
frmConverter::~frmConverter() = default;

void frmConverter::SetFileChooser(FileChooser* chooser) {
    dlgFile.Set(chooser);
}

void frmConverter::Show(QWidget* parent, Feedback* feedback, FileChooser* chooser) {
    frmConverter dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetFileChooser(chooser);
    dialog.exec();
}

void frmConverter::BuildControls() {
    const int width = size().width();
    const int height = size().height();
    const int inner = width - 2 * kLeft;
    const int lineWidth = width - 2 * 8;
    // What remains between the box column and the right margin after a browse button 16 wide and a
    // gap of 6. The button starts at width - kLeft - 16, so the box ends 6 pixels before it.
    const int pathWidth = width - kLeft - kBoxLeft - 16 - 6;

    MakeLabel(this, 9,
              QStringLiteral("This converter will convert QEB font files into C sources files."), 8,
              inner);
    MakeLabel(this, 10, QStringLiteral("You can also use it as an universal raw converter."), 28,
              inner);
    DialogLook::Separator(this, QStringLiteral("fraFrames(0)"), 8, 56, lineWidth);

    MakeLabel(this, 0, QStringLiteral("Source file:"), 68, kBoxLeft - kLeft);
    txtFilename = MakeBox(this, QStringLiteral("txtFilename"), 68, pathWidth, true);
    auto* browseSource = DialogControls::Browse(this, 0, width - kLeft - 16, 68, kRowHeight,
                                                QStringLiteral("Choose the source file"));

    MakeLabel(this, 1, QStringLiteral("C filename:"), 98, kBoxLeft - kLeft);
    txtCFilename = MakeBox(this, QStringLiteral("txtCFilename"), 98, pathWidth, true);
    auto* browseCFile = DialogControls::Browse(this, 1, width - kLeft - 16, 98, kRowHeight,
                                               QStringLiteral("Choose the C header file"));

    MakeLabel(this, 2, QStringLiteral("Variable name:"), 128, kBoxLeft - kLeft);
    txtVarName = MakeBox(this, QStringLiteral("txtVarName"), 128, pathWidth, false);

    chkSplit = new QCheckBox(QStringLiteral("Split in *.c and *.h files"), this);
    chkSplit->setObjectName(QStringLiteral("chkSplit"));
    const int splitWidth = 176;
    chkSplit->setGeometry(kBoxLeft, 158, splitWidth, kRowHeight);
    // A const array goes to read-only data, as the drawing code only reads it.
    chkConst = new QCheckBox(QStringLiteral("Const array"), this);
    chkConst->setObjectName(QStringLiteral("chkConst"));
    chkConst->setGeometry(kBoxLeft + splitWidth, 158, pathWidth - splitWidth, kRowHeight);
    chkConst->setToolTip(QStringLiteral("Declare the array const, so it goes to read-only data"));

    cmdOk =
        DialogControls::MakeOkRow(this, QStringLiteral("Exit"), QStringLiteral("fraFrames(4)"),
                                  height - 62, height - 48, [this](int index) { OnCommand(index); })
            .Ok;
    pgbBar = DialogControls::BottomProgressBar(this);

    connect(browseSource, &BrowsePicture::Clicked, this, [this] { ChooseSource(); });
    connect(browseCFile, &BrowsePicture::Clicked, this, [this] { ChooseCFile(); });
    for (QLineEdit* box : {txtFilename, txtCFilename, txtVarName}) {
        // The signal is also sent when code sets the text, so names filled in by a chooser or a
        // proposal enable Ok just as typing does.
        connect(box, &QLineEdit::textChanged, this, [this] { RefreshOk(); });
    }

    // Runs when the guard refuses a character. The lambda reads feedback_ at that moment, so a
    // feedback set after the constructor is the one used.
    varNameGuard_ = new AnsiTextGuard(txtVarName, [this](QChar c) {
        feedback_->Error(Caption(), Ansi::ToAnsi(AnsiTextGuard::RefusedMessage(c)));
    });
    RefreshOk();
}

void frmConverter::OnFirstActivation() {
    RefreshOk();
}

void frmConverter::OnCommand(int index) {
    switch (index) {
        case 0:
            // Index 0 is Exit and 1 is Ok, as numbered by the button row.
            reject();
            break;
        case 1:
            Convert();
            break;
        default:
            break;
    }
}

void frmConverter::RefreshOk() {
    // Convert relies on this: with at least one character that is not a space, the variable name
    // cannot become empty when its spaces are removed.
    cmdOk->setEnabled(!IsBlank(txtVarName->text()) && !IsBlank(txtCFilename->text()) &&
                      !IsBlank(txtFilename->text()));
}

void frmConverter::ChooseSource() {
    dlgFile->DefaultExt = ".qeb";
    dlgFile->Filter = "Tarvune Font (*.qeb)|*.qeb|All files (*.*)|*.*";
    dlgFile->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    // Hands the chooser the file now shown as its starting value.
    dlgFile->FileName = PathText::ToSystem(txtFilename->text());
    if (dlgFile->ShowOpen()) {
        txtFilename->setText(PathText::FromSystem(dlgFile->FileName));
    }
    // Proposed again even after a cancel, so the names always follow the source shown.
    if (!IsBlank(txtFilename->text())) {
        ProposeNames();
    }
}

void frmConverter::ChooseCFile() {
    dlgFile->DefaultExt = ".h";
    dlgFile->Filter = "C header file (*.h)|*.h";
    dlgFile->Flags = FileChooser::OverwritePrompt | FileChooser::PathMustExist;
    dlgFile->FileName = PathText::ToSystem(txtCFilename->text());
    if (dlgFile->ShowSave()) {
        txtCFilename->setText(PathText::FromSystem(dlgFile->FileName));
        // The chooser has already asked about replacing this file, so MayReplace does not ask
        // again. The path is kept just as the chooser gave it, before it goes through the text
        // box.
        confirmedHeader_ = dlgFile->FileName;
    }
}

void frmConverter::ProposeNames() {
    // The order matters, as the C file name is made from the source and the variable name
    // together. Both boxes are overwritten, including a variable name the user typed.
    const std::string source = PathText::ToSystem(txtFilename->text());
    // The proposal is already the C identifier the array gets, so the box shows what is used.
    const std::string variable = ConverterNames::ProposeVariableName(source, *feedback_);
    txtVarName->setText(Ansi::FromAnsi(variable));
    txtCFilename->setText(PathText::FromSystem(ConverterNames::ProposeCFileName(source, variable)));
}

bool frmConverter::MayReplace(const std::string& path) {
    // No question for a file that does not exist or was confirmed in the chooser. The comparison
    // is by exact text, so a header name changed since then is asked about if that file exists.
    if (path == confirmedHeader_ || !QFileInfo::exists(PathText::FromSystem(path))) {
        return true;
    }
    return feedback_->Question(Caption(),
                               "Overwrite C source file " + PathText::ForMessage(path) + "?");
}

void frmConverter::Convert() {
    const bool split = chkSplit->isChecked();
    // Both options are saved before anything is checked, so they are remembered even when the
    // conversion is given up below.
    SettingsStore::SaveSetting(kApplication, kSection, kSplitKey, split ? "1" : "0");
    const bool constArray = chkConst->isChecked();
    SettingsStore::SaveSetting(kApplication, kSection, kConstKey, constArray ? "1" : "0");

    const std::string header =
        ConverterNames::HeaderFileName(PathText::ToSystem(txtCFilename->text()));
    // Puts the name that will really be written back into the box.
    txtCFilename->setText(PathText::FromSystem(header));
    QString shownName = txtVarName->text();
    // Takes out every space, inner ones included: "my logo" becomes "mylogo".
    shownName.remove(QLatin1Char(' '));
    txtVarName->setText(shownName);

    bool representable = false;
    // Checked before the identifier is made, so the user hears which character is the trouble and
    // the typed name stays in the box.
    std::string variable = Ansi::ToAnsi(shownName, &representable);
    if (!representable) {
        // A name the C file cannot hold.
        for (const QChar c : shownName) {
            if (!Ansi::IsRepresentable(c)) {
                feedback_->Error(Caption(), Ansi::ToAnsi(AnsiTextGuard::RefusedMessage(c)));
                return;
            }
        }
    }
    // The box shows the identifier the C declares ("my-logo" is declared as my_logo[]).
    variable = CText::Identifier(variable);
    txtVarName->setText(Ansi::FromAnsi(variable));

    // The generators replace without asking; only the header chosen in the save chooser
    // has been confirmed already.
    if (!MayReplace(header) || (split && !MayReplace(Project::CSourcePath(header)))) {
        return;
    }

    const std::string source = PathText::ToSystem(txtFilename->text());
    // A file not recognized as a QEB font is converted as raw bytes. Both paths take the same
    // names and options.
    if (Project::IsQebFile(source, *feedback_)) {
        Project::ConvertQebToC(source, header, variable, split, *progress_, *feedback_, constArray);
    } else {
        Project::ConvertRawToC(source, header, variable, split, *progress_, *feedback_, constArray);
    }
}
