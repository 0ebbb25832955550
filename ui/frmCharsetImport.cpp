/*
 * Gathers characters from listed text files and typed byte ranges and joins them to the font's
 * character set. Both sources end up in one table of 256 flags, one for each byte of the code
 * page, so a character found twice counts once. Import drives the work: ReadRanges fills the
 * table, the collector reads the files, CharsetImport::Add works out the new set, and only then is
 * the font changed. Every failure leaves the font as it was and the dialog open for another try.
 */
#include "ui/frmCharsetImport.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <array>
#include <vector>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "output/CharsetImport.h"
#include "output/TextFileReader.h"
#include "platform/Ansi.h"
#include "platform/CharNames.h"
#include "platform/PathText.h"
#include "ui/Choosers.h"
#include "ui/DialogControls.h"

namespace {

// The report names at most this many characters the page cannot hold.
constexpr size_t kListed = 12;
// The file list is as large as it was when the dialog was laid out by hand.
constexpr int kListWidth = 326;
constexpr int kListHeight = 130;

QLabel* MakeLabel(QWidget* parent, int index, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    return label;
}

// A character for a message, as CharNames names it. The message is code-page text, so a
// character the page cannot hold is named by its code alone.
std::string CharText(char32_t c) {
    // Set by ToAnsi; false when some character of the name has no byte in the page, and the name
    // is then dropped for the code.
    bool representable = false;
    const std::string named = Ansi::ToAnsi(CharNames::Describe(c), &representable);
    return representable ? named : Ansi::ToAnsi(CharNames::Code(c));
}

}  // namespace

frmCharsetImport::frmCharsetImport(QWidget* parent)
    : LettrixDialog(parent, QStringLiteral("frmCharsetImport"),
                    QStringLiteral("Charset from text files")) {
    auto* files = MakeLabel(this, 0, QStringLiteral("&Text files:"));
    lstFiles = new QListWidget(this);
    // The buddy takes the focus when the label's underlined letter is pressed with Alt.
    files->setBuddy(lstFiles);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setMinimumSize(kListWidth, kListHeight);
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    QPushButton* add = DialogControls::CommandButton(this, 2, QStringLiteral("&Add..."), 0, 0, 80);
    QPushButton* remove =
        DialogControls::CommandButton(this, 3, QStringLiteral("&Remove"), 0, 0, 80);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add, remove}) {
        button->setMinimumSize(80, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(lstFiles, 1);
    list->addLayout(buttons);

    txtRanges = new QLineEdit(this);
    txtRanges->setObjectName(QStringLiteral("txtRanges"));
    txtRanges->setPlaceholderText(QStringLiteral("ascii, page, 0xC0-0xFF"));
    cbxEncoding = new QComboBox(this);
    cbxEncoding->setObjectName(QStringLiteral("cbxEncoding"));
    // The order of these entries must match the encodings table in Import, which is indexed by the
    // current row.
    cbxEncoding->addItems({QStringLiteral("Byte-order mark, else UTF-8, else the code page"),
                           QStringLiteral("UTF-8"), QStringLiteral("UTF-16"),
                           QStringLiteral("The code page")});
    auto* form = new QFormLayout;
    QLabel* ranges = MakeLabel(this, 1, QStringLiteral("Byte &ranges:"));
    QLabel* reading = MakeLabel(this, 2, QStringLiteral("Read &as:"));
    ranges->setBuddy(txtRanges);
    reading->setBuddy(cbxEncoding);
    form->addRow(ranges, txtRanges);
    form->addRow(reading, cbxEncoding);

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(files);
    layout->addLayout(list);
    layout->addLayout(form);
    // Cancel closes at once. Ok closes only when Import returns true, so after an error the files
    // and ranges stay as entered.
    layout->addLayout(DialogControls::OkRowLayout(this, QStringLiteral("Cancel"),
                                                  QStringLiteral("fraFrames(0)"), [this](int ok) {
                                                      if (ok == 0) {
                                                          reject();
                                                      } else if (Import()) {
                                                          accept();
                                                      }
                                                  }));
    connect(add, &QPushButton::clicked, this, &frmCharsetImport::AddFiles);
    connect(remove, &QPushButton::clicked, this, &frmCharsetImport::RemoveFile);
}

bool frmCharsetImport::Edit(QWidget* parent, ::Lettrix& font, FileChooser& chooser,
                            Feedback* feedback) {
    frmCharsetImport dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetFileChooser(&chooser);
    return dialog.ExecOn(font);
}

void frmCharsetImport::AddFiles() {
    // Without a chooser "Add..." does nothing.
    if (chooser_ == nullptr) {
        return;
    }
    // The chooser belongs to the caller and may hold values from an earlier use, so its fields are
    // set or cleared before it is shown.
    chooser_->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist |
                      FileChooser::HideReadOnly | FileChooser::AllowMultiSelect;
    chooser_->Filter = "Text files (*.txt)|*.txt|All files (*.*)|*";
    chooser_->DefaultExt.clear();
    chooser_->FileName.clear();
    chooser_->DialogTitle = "Text files";
    if (!chooser_->ShowOpen()) {
        return;
    }
    for (const std::string& path : chooser_->FileNames) {
        // Passing lstFiles as parent appends the item and gives the list its ownership. The text
        // is for the eye only; the path itself is kept as bytes under UserRole, since Import must
        // open exactly the file chosen. A file chosen twice is listed twice.
        auto* item = new QListWidgetItem(PathText::FromSystem(path), lstFiles);
        item->setData(Qt::UserRole, QByteArray::fromStdString(path));
    }
}

void frmCharsetImport::RemoveFile() {
    // Deleting an item also takes it out of its list. With no current item this deletes a null
    // pointer, which does nothing.
    delete lstFiles->currentItem();
}

bool frmCharsetImport::ReadRanges(const CodePage& page, std::array<bool, 256>& bytes, bool& any) {
    // Commas, semicolons and white space all separate, in any run: "ascii, 0xC0-0xFF;page" gives
    // three parts. A range must therefore be typed without spaces around its dash. Text with
    // nothing but separators gives no parts, so any becomes false.
    const QStringList ranges =
        txtRanges->text().split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    any = !ranges.isEmpty();
    for (const QString& range : ranges) {
        // Ranges before a wrong one have already set their flags, which does no harm as Import
        // then gives up its local table.
        if (!CharsetImport::AddRange(range.toStdString(), page, bytes)) {
            feedback_->Error(Caption(),
                             "\"" + Ansi::ToAnsi(range) +
                                 "\" is no byte range. Give ranges such as 0x20-0x7E or 0xC0, "
                                 "or the names ascii and page.");
            txtRanges->setFocus();
            return false;
        }
    }
    return true;
}

namespace {

// What was added, and the first characters of the texts the page cannot hold with where they
// first occur (files named as listed, or by their place in the list).
std::string Report(const CharsetImport::Addition& addition,
                   const std::vector<CharsetImport::Occurrence>& outside,
                   const std::vector<QString>& shown) {
    // Added holds one byte for each new character, so its size is the count.
    std::string report =
        addition.Added.empty()
            ? std::string("The character set already holds every character.")
            : std::to_string(addition.Added.size()) + " characters were added: " + addition.Added;
    if (addition.SpaceLeftOut) {
        report +=
            "\r\n\r\nA space was not added: the project file drops a space at the start "
            "or end of the set, and the set has no other place for it.";
    }
    if (outside.empty()) {
        return report;
    }
    report += "\r\n\r\n" + std::to_string(outside.size()) + " characters are not in " +
              Ansi::ToAnsi(Ansi::PageName()) + ":";
    // Stops at kListed entries to keep the message box short. With 15 characters outside the page,
    // 12 are listed and the line after the loop says "... and 3 more.".
    for (size_t i = 0; i < outside.size() && i < kListed; ++i) {
        const auto& o = outside[i];
        // A file name the page cannot hold would be garbled in the message, so the file is named
        // by its place instead, counted from 1: index 1 becomes "file 2".
        bool ok = false;
        std::string file = Ansi::ToAnsi(shown[o.File], &ok);
        if (!ok) {
            file = "file " + std::to_string(o.File + 1);
        }
        report += "\r\n" + CharText(o.Char) + ", " + std::to_string(o.Count) +
                  (o.Count == 1 ? " time" : " times") + ", first in " + file + " at line " +
                  std::to_string(o.Line) + ", column " + std::to_string(o.Column);
    }
    if (outside.size() > kListed) {
        report += "\r\n... and " + std::to_string(outside.size() - kListed) + " more.";
    }
    return report;
}

}  // namespace

bool frmCharsetImport::Import() {
    const CodePage& page = Ansi::Page();
    // The braces set all flags to false; ReadRanges and the files only ever switch flags on.
    std::array<bool, 256> bytes{};
    bool anyRange = false;
    if (!ReadRanges(page, bytes, anyRange)) {
        return false;
    }
    std::vector<std::string> files;
    std::vector<QString> shown;
    for (int i = 0; i < lstFiles->count(); ++i) {
        // Both vectors follow the order of the list, so the file index in an occurrence finds the
        // right name in shown.
        files.push_back(lstFiles->item(i)->data(Qt::UserRole).toByteArray().toStdString());
        shown.push_back(lstFiles->item(i)->text());
    }
    if (files.empty() && !anyRange) {
        feedback_->Error(Caption(), "Choose text files, give byte ranges, or both.");
        return false;
    }
    static const TextEncoding encodings[] = {TextEncoding::Detect, TextEncoding::Utf8,
                                             TextEncoding::Utf16, TextEncoding::CodePage};
    CharsetImport::Collector collector(page);
    CharsetImport::Addition addition;
    {
        // The block ends the wait cursor before the messages further down are shown.
        WaitCursor wait(*feedback_);
        try {
            // The combo box gives -1 when nothing is selected; max turns that into row 0, the
            // detecting choice.
            CharsetImport::CollectFiles(collector, files, page,
                                        encodings[std::max(0, cbxEncoding->currentIndex())]);
        } catch (const AppError& error) {
            // Brings the normal cursor back before the error box waits for the user, as the block
            // has not ended yet.
            wait.Restore();
            feedback_->Error(Caption(), error.Message());
            return false;
        }
        // A byte is wanted when a range named it or a file contained it.
        const std::array<bool, 256> found = collector.Bytes();
        for (size_t b = 0; b < 256; ++b) {
            bytes[b] = bytes[b] || found[b];
        }
        // The result is held in addition first, so the checks below can still refuse it before
        // SetChars is reached.
        addition = CharsetImport::Add(font_->Chars(), bytes);
    }
    if (!addition.Fits) {
        feedback_->Error(Caption(), "The " + std::to_string(addition.Added.size()) +
                                        " new characters do not fit: a character set holds " +
                                        CharsetImport::LimitText() + ", and only " +
                                        std::to_string(addition.FitCount) + " of them fit.");
        return false;
    }
    const std::string report = Report(addition, collector.Outside(), shown);
    // With nothing new the font is not touched, but the report still appears and the dialog closes
    // as after a success.
    if (!addition.Added.empty()) {
        font_->SetChars(addition.Chars);
    }
    feedback_->Information(Caption(), report);
    return true;
}
