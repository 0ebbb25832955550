// The font extractor dialog driven through its controls, with scripted choosers and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeChoosers.h"
#include "UiDriving.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"
#include "ui/frmExtractor.h"

namespace {

using Row = std::array<std::string, 3>;

const std::string kCaption = "QEB Font Extractor";

class ExtractorTest : public ::testing::Test {
  protected:
    ExtractorTest() {
        // The fakes are attached before the dialog is shown, so no test can open a real message
        // box or file chooser and hang waiting for a user.
        dialog_.SetFeedback(&feedback_);
        dialog_.SetFileChooser(&chooser_);
        dialog_.show();
    }

    // Ten bytes of junk, Arial 12 (112 bytes), seven more, then Times New Roman 10 (200 bytes).
    std::string TwoFonts() const {
        const std::string path = dir_.File("game.fxe");
        // The second font starts at 10 + 112 + 7 = 129, and the file is 329 bytes long. Tests
        // below use these offsets as literals, so a change here has to be carried over to them.
        WriteBytes(path, std::string(10, 'x') + QebFontBytes("Arial", 12) + std::string(7, 'y') +
                             QebFontBytes("Times New Roman", 10, 0x0421, 5, 200));
        return path;
    }

    void Scan(const std::string& path) {
        // The answer is queued first because the chooser asks for it during the click. The scan
        // also runs within the click, so its result can be checked as soon as this returns.
        chooser_.answers.push_back(path);
        Click(Find<QWidget>(dialog_, "picBrowse(0)"));
    }

    QTreeWidget* List() { return Find<QTreeWidget>(dialog_, "lvwFonts"); }
    QPushButton* ExtractButton() { return Find<QPushButton>(dialog_, "cmdCommands(1)"); }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = List()->topLevelItem(i);
            rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                            item->text(2).toStdString()});
        }
        return rows;
    }

    // The row must exist, as topLevelItem() returns null for an index out of range. Tests scan a
    // file with fonts before they call this.
    void Select(int row) { List()->topLevelItem(row)->setSelected(true); }

    TempDir dir_;
    FakeFeedback feedback_;
    FakeFileChooser chooser_;
    // Declared last and therefore destroyed first, while the feedback and chooser it points to
    // still exist.
    frmExtractor dialog_;
};

TEST_F(ExtractorTest, FontsAreListedInFileOrderWithTheirOffsetsAndSizes) {
    const std::string path = TwoFonts();
    Scan(path);

    ASSERT_EQ(chooser_.calls.size(), 1u);
    const FakeFileChooser::Call& open = chooser_.calls[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.filter, "GP32 executable file (*.gxb;*fxe)|*.gxb;*.fxe|All files (*.*)|*.*");
    EXPECT_EQ(open.defaultExt, ".fxe");
    EXPECT_EQ(open.flags, FileChooser::FileMustExist | FileChooser::PathMustExist);
    EXPECT_EQ(open.fileName, "");

    EXPECT_EQ(Find<QLineEdit>(dialog_, "txtFilename")->text().toStdString(), path);
    const std::vector<Row> expected = {{"Arial 12", "10", "112"},
                                       {"Times New Roman 10", "129", "200"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(feedback_.messages.empty());
    // Back at zero, so the scan has ended the waiting state it began.
    EXPECT_EQ(feedback_.waitDepth, 0);
}

TEST_F(ExtractorTest, NothingFoundReplacesTheListAndNamesThePathOnTheSecondLine) {
    std::string version2 = QebFontBytes("Arial", 12);
    // One changed byte is enough for the font not to be recognised.
    version2[4] = 2;
    // A size field past the file's end, or below a header's: the font is not there to copy.
    std::string pastEnd = QebFontBytes("Arial", 12);
    // The size field takes four bytes at offset 40. The value is the largest signed 32-bit number,
    // far beyond the 112 bytes that are there.
    QebBytes::PutLE(pastEnd, 40, 2147483647u, 4);
    std::string tiny = QebFontBytes("Arial", 12);
    // 75 bytes would fit into this file of 112, so only the lower limit on the size can refuse
    // this font.
    QebBytes::PutLE(tiny, 40, 75u, 4);
    // Each file misses being a font in a different way: no font data at all, another version, a
    // header cut off after 60 bytes, and a size too large or too small.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain.gxb", std::string(300, 'a')},
        {"version2.gxb", version2},
        {"cut.gxb", QebFontBytes("Arial", 12).substr(0, 60)},
        {"past-end.gxb", pastEnd},
        {"tiny.gxb", tiny},
    };
    std::string previous = TwoFonts();
    // A successful scan comes first, so that the list has rows to lose when the first case finds
    // nothing.
    Scan(previous);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.File(c.name);
        WriteBytes(path, c.bytes);
        feedback_.messages.clear();
        Scan(path);

        // The chooser is offered the file scanned before, even when nothing was found in it.
        EXPECT_EQ(chooser_.calls.back().fileName, previous);
        EXPECT_TRUE(Rows().empty());
        ASSERT_EQ(feedback_.messages.size(), 1u);
        const FakeFeedback::Message& message = feedback_.messages[0];
        EXPECT_EQ(message.kind, FakeFeedback::Kind::Information);
        EXPECT_EQ(message.title, kCaption);
        EXPECT_EQ(message.text, "No QEB fonts could be located in file\r\n" + path);
        // This is the depth recorded when the message was shown: the waiting state must end before
        // the user is asked to read anything, not just by the end of the scan.
        EXPECT_EQ(message.waitDepth, 0);
        previous = path;
    }
}

TEST_F(ExtractorTest, ExtractIsEnabledExactlyWhileARowIsSelected) {
    EXPECT_FALSE(ExtractButton()->isEnabled());
    Scan(TwoFonts());
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(ExtractButton()->isEnabled());
    Select(1);
    EXPECT_TRUE(ExtractButton()->isEnabled());
    List()->clearSelection();
    EXPECT_FALSE(ExtractButton()->isEnabled());

    // A new scan starts from an empty list, so nothing stays selected.
    Select(0);
    Scan(TwoFonts());
    EXPECT_FALSE(ExtractButton()->isEnabled());
}

TEST_F(ExtractorTest, CancelledSaveLeavesNoFileAndNoMessage) {
    Scan(TwoFonts());
    Select(0);
    // An empty answer stands for a cancelled chooser.
    chooser_.answers.push_back("");
    ExtractButton()->click();

    ASSERT_EQ(chooser_.calls.size(), 2u);
    const FakeFileChooser::Call& save = chooser_.calls[1];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.filter, "Tarvune Font (*.qeb)|*.qeb");
    EXPECT_EQ(save.defaultExt, ".qeb");
    EXPECT_EQ(save.flags, FileChooser::OverwritePrompt | FileChooser::PathMustExist);
    EXPECT_EQ(save.fileName, "Arial 12.qeb");

    EXPECT_TRUE(feedback_.messages.empty());
    const auto entries = std::distance(std::filesystem::directory_iterator(dir_.Path()),
                                       std::filesystem::directory_iterator());
    // The one entry is the scanned file itself, so cancelling has not even created an empty
    // target.
    EXPECT_EQ(entries, 1);
}

TEST_F(ExtractorTest, ExtractionOverALongerFileLeavesExactlyTheFontsBytes) {
    const std::string source = TwoFonts();
    Scan(source);
    const std::string target = dir_.File("times.qeb");
    // 1000 bytes against the font's 200: if the old file were overwritten without being cut, 800
    // of these would remain at its end.
    WriteBytes(target, std::string(1000, 'z'));
    Select(1);
    chooser_.answers.push_back(target);
    ExtractButton()->click();

    // The whole target is compared with the 200 bytes at offset 129, so neither the junk before
    // the font nor a remaining tail can go unnoticed.
    EXPECT_EQ(ReadBytes(target), ReadBytes(source).substr(129, 200));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
    EXPECT_EQ(feedback_.messages[0].title, kCaption);
    EXPECT_EQ(feedback_.messages[0].text, "QEB font extracted correctly.");
    EXPECT_EQ(feedback_.messages[0].waitDepth, 0);
    // The dialog stays ready for the next font.
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(ExtractButton()->isEnabled());
}

TEST_F(ExtractorTest, FailuresShowTheErrorNumberAndKeepTheDialogUsable) {
    // A file gone between the choice and the scan.
    Scan(dir_.File("gone.fxe"));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_EQ(feedback_.messages[0].title, kCaption);
    // rfind with position 0 can match only at the very start, so this checks the error number and
    // leaves the wording after it open.
    EXPECT_EQ(feedback_.messages[0].text.rfind("53: ", 0), 0u) << feedback_.messages[0].text;
    EXPECT_EQ(feedback_.messages[0].waitDepth, 0);

    // A FIFO, which would wait for a writer for ever, is refused at once.
    const std::string fifo = dir_.File("pipe.fxe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    feedback_.messages.clear();
    Scan(fifo);
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].text,
              "75: Path/File access error (not a regular file): " + fifo);

    // A destination folder that does not exist.
    Scan(TwoFonts());
    Select(0);
    const std::string target = dir_.File("missing/arial.qeb");
    chooser_.answers.push_back(target);
    // Cleared after the scan and just before the extraction, so the single message counted below
    // can come only from the extraction.
    feedback_.messages.clear();
    ExtractButton()->click();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_EQ(feedback_.messages[0].waitDepth, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    // The failed extraction keeps the list, so the user can try again with another folder without
    // a new scan.
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ExtractorTest, ALongScanShowsProgressAndCanBeCancelledKeepingWhatItFound) {
    const std::string path = dir_.File("big.gxb");
    // The second font lies at 112 + 65536 = 65648. The long gap of zeros gives the scan enough
    // work to be interrupted after the first font and before the second.
    WriteBytes(path,
               QebFontBytes("Arial", 12) + std::string(1 << 16, '\0') + QebFontBytes("Tahoma", 8));
    dialog_.SetScanPacing(64, 0);

    bool shown = false;
    // Queued before the scan, because Scan() returns only when the scan is over. The timer can
    // fire only while the scan handles events, which is also what makes its cancel button work.
    QTimer::singleShot(0, &dialog_, [&] {
        auto* progress = dialog_.findChild<QProgressDialog*>();
        if (progress != nullptr && progress->isVisible()) {
            shown = true;
            progress->cancel();
        }
    });
    Scan(path);

    EXPECT_TRUE(shown);
    // Arial was found before the cancel and stays listed; Tahoma, behind the gap, was not reached.
    // Cancelling brings no "nothing found" message either.
    const std::vector<Row> expected = {{"Arial 12", "0", "112"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(feedback_.messages.empty());
    EXPECT_EQ(feedback_.waitDepth, 0);
    // The progress dialog must be gone altogether, not merely hidden, or each scan would leave
    // another one as a child of this dialog.
    EXPECT_EQ(dialog_.findChild<QProgressDialog*>(), nullptr);
}

// The stored font name is outside input: the save chooser is offered one file name in its own
// folder, never a path, whatever the name holds.
TEST_F(ExtractorTest, TheProposedNameIsOneSafeFileNameWhateverTheFontIsCalled) {
    // A slash or control character becomes "_", and so does a leading "." or "-"; other dots stay.
    // "../../etc/x" thus turns into "_._.._etc_x", and then the size and extension are added. The
    // name with control characters is written as two literals because "\x01b" would be read as a
    // single escape.
    const struct {
        std::string name;
        std::string proposed;
    } cases[] = {
        {"../../etc/x", "_._.._etc_x 12.qeb"},
        {"/abs/path", "_abs_path 12.qeb"},
        {"..", "_. 12.qeb"},
        {"a\x01"
         "b\x1b",
         "a_b_ 12.qeb"},
        {"-rf", "_rf 12.qeb"},
        {".hidden", "_hidden 12.qeb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.File("game.fxe");
        WriteBytes(path, "xx" + QebFontBytes(c.name, 12));
        Scan(path);
        Select(0);
        // The save is cancelled each time, since only the name offered to the chooser matters
        // here.
        chooser_.answers.push_back("");
        ExtractButton()->click();
        EXPECT_EQ(chooser_.calls.back().fileName, c.proposed);
    }
}

}  // namespace
