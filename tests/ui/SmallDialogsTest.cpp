/*
 * Drives the text entry dialog and the about box through key events, clicks and the clipboard,
 * then checks what the user would see and what the caller gets back. The dialogs are opened with
 * show(), which returns at once, so a test can go on sending events and look at visibility and
 * result afterwards. Text goes into and out of the entry dialog as Windows-1252 bytes with CR LF
 * line ends, while its edit control holds Unicode with single line breaks, so expected lengths
 * differ between the two.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "UiDriving.h"
#include "model/Version.h"
#include "ui/frmAbout.h"
#include "ui/frmGetText.h"

namespace {

// Qt's key codes for letters are those of the capitals, so 'x' is sent as key 0x58 with the text
// "x". Characters beyond ASCII go as key 0 and are carried by the text alone.
void Type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        Key(target, c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : 0, QString(c));
    }
}

// Equal minimum and maximum sizes are what keep the user from resizing the dialog.
void ExpectFixedPlainDialog(const QDialog& dialog, QSize size) {
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.minimumSize(), size);
    EXPECT_EQ(dialog.maximumSize(), size);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
}

// Gives each test a new dialog. The dialog must stay declared before the two pointers, since
// members are initialised in order and both are looked up inside it.
class GetTextTest : public ::testing::Test {
  protected:
    frmGetText dialog;
    QPlainTextEdit* txtText = Find<QPlainTextEdit>(dialog, "txtText");
    QLabel* lblNotice = Find<QLabel>(dialog, "lblNotice");

    // Title and Text are set before the dialog is shown. The cursor then goes to the end so that
    // typed characters and pastes are appended.
    void Open(const std::string& text) {
        dialog.Title = "Charset";
        dialog.Text = text;
        dialog.show();
        txtText->moveCursor(QTextCursor::End);
    }
};

}  // namespace

TEST_F(GetTextTest, ShowsTitleAndTextAndOkReturnsTheEditedLinesWithCrLf) {
    ExpectFixedPlainDialog(dialog, QSize(313, 249));
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // \xA0 escape.
    Open(
        "ABC\r\n\xE9\xA0"
        "D");  // é and a no-break space must come back unchanged
    EXPECT_EQ(dialog.windowTitle(), "Charset");
    // CR LF must count as one line break; taken as two it would give three blocks.
    EXPECT_EQ(txtText->document()->blockCount(), 2);
    EXPECT_EQ(txtText->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(txtText->font().family(), "Tahoma");
    EXPECT_DOUBLE_EQ(txtText->font().pointSizeF(), 9.75);

    Key(txtText, Qt::Key_Return, "\r");  // Enter breaks the line; it does not close
    EXPECT_TRUE(dialog.isVisible());
    Type(txtText, QString::fromUtf8("x\xC3\xBC"));  // "xü" as typed
    Find<QPushButton>(dialog, "cmdCommands(0)")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text,
              "ABC\r\n\xE9\xA0"
              "D\r\nx\xFC");
}

TEST_F(GetTextTest, CancelAndEscLeaveTheTextAsGiven) {
    Open("one\r\ntwo");
    Type(txtText, "three");
    Find<QPushButton>(dialog, "cmdCommands(1)")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Text, "one\r\ntwo");

    // A second dialog, as the fixture's is already closed. Rejected is also the result of a dialog
    // nobody has answered, so the visibility check is the one that shows Esc closed it.
    frmGetText again;
    again.Text = "kept";
    again.show();
    Key(again.findChild<QPlainTextEdit*>("txtText"), Qt::Key_Escape, QString());
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(again.Text, "kept");
}

TEST_F(GetTextTest, CharactersWindows1252CannotHoldAreRefusedWithANote) {
    Open("ab");
    Type(txtText, QString::fromUtf8("\xC4\x80"));  // U+0100, no Windows-1252 byte
    EXPECT_EQ(txtText->toPlainText(), "ab");
    EXPECT_FALSE(lblNotice->text().isEmpty());

    Type(txtText, "c");  // an accepted edit clears the note
    EXPECT_TRUE(lblNotice->text().isEmpty());

    // A paste holding one such character is refused whole, not changed.
    QApplication::clipboard()->setText(
        QString::fromUtf8("de\xE2\x86\x92"
                          "f"));  // an arrow
    txtText->paste();
    EXPECT_EQ(txtText->toPlainText(), "abc");
    EXPECT_FALSE(lblNotice->text().isEmpty());

    QApplication::clipboard()->setText(QString::fromUtf8("d\xE2\x82\xAC\r\ne"));  // the euro sign
    // Appended to the "abc" left by the steps above, which is why the result starts with it; the
    // euro sign comes back as the single byte 0x80.
    txtText->paste();
    Find<QPushButton>(dialog, "cmdCommands(0)")->click();
    EXPECT_EQ(dialog.Text, "abcd\x80\r\ne");
}

TEST_F(GetTextTest, TypingStopsAt512CharactersAndAPasteIsCutToFit) {
    Open(std::string(508, 'a') + "\r\n");  // 510, the line break counting two
    Type(txtText, "bcd");
    // 508 letters, one break held as a single character, and two typed letters make 511 here,
    // which is the full 512 when the break counts two.
    EXPECT_EQ(txtText->toPlainText().size(), 511);  // b and c fit, d does not
    EXPECT_FALSE(lblNotice->text().isEmpty());
    Key(txtText, Qt::Key_Return, "\r");  // a line break needs two
    EXPECT_EQ(txtText->document()->blockCount(), 2);

    // The paste replaces the selection, so all 512 places are free again and 600 characters are
    // cut to 512 instead of being refused.
    txtText->selectAll();
    QApplication::clipboard()->setText(QString(600, 'z'));
    txtText->paste();
    EXPECT_EQ(txtText->toPlainText(), QString(512, 'z'));
}

TEST(AboutTest, ShowsProductVersionAndTexts) {
    frmAbout dialog;
    ExpectFixedPlainDialog(dialog, QSize(258, 225));
    EXPECT_EQ(dialog.windowTitle(), "About Glyphwright");
    EXPECT_EQ(Find<QLabel>(dialog, "lblProduct")->text(), QString::fromLatin1(Version::TitleText));
    const QString comments = Find<QLabel>(dialog, "lblComments")->text();
    EXPECT_EQ(comments, frmAbout::CommentsText());
    EXPECT_TRUE(comments.startsWith(QString::fromLatin1(frmAbout::Description) + "\n\n"));
    EXPECT_TRUE(comments.endsWith("\n" + QString::fromLatin1(frmAbout::Comments)));
    // The legal notice, one sentence a line.
    EXPECT_FALSE(comments.contains(". "));
    EXPECT_FALSE(Find<QLabel>(dialog, "imgIcon")->pixmap().isNull());
    EXPECT_NE(dialog.findChild<QFrame*>("fraFrames(1)"), nullptr);

    QPushButton* ok = Find<QPushButton>(dialog, "cmdCommands(0)");
    EXPECT_TRUE(ok->isDefault());
    dialog.show();
    Key(&dialog, Qt::Key_Escape, QString());
    EXPECT_FALSE(dialog.isVisible());
}

// Equal cache keys show that the dialog has its parent's very icon, not just some icon. The dialog
// is declared after its parent and so destroyed first; in the other order the parent would try to
// delete a child that lives on the stack.
TEST(AboutTest, TakesTheMainWindowsIcon) {
    QWidget main;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    main.setWindowIcon(QIcon(pixmap));
    frmAbout dialog(&main);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.windowIcon().cacheKey(), main.windowIcon().cacheKey());
}
