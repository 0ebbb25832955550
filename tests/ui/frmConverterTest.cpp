// The QEB to C converter dialog driven through its controls, with scripted choosers and
// messages, writing real C files through the generators.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "FakeChoosers.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "platform/SettingsStore.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"
#include "ui/frmConverter.h"

namespace {

// Drives a real frmConverter from the chosen source to the C files on disk. A test queues a path
// in chooser_, clicks a browse control, reads the proposed names from the boxes, clicks Ok and
// searches the written files, while feedback_ records what the user would have been told. Answers
// for either fake must be queued before the click that uses them. Open can replace the dialog in
// the middle of a test; the settings, the folder and the fakes stay, which is how the tests see
// what one dialog leaves for the next.
class ConverterTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the dialog already finds the test's settings
    // folder when it reads its options.
    ConverterTest() { Open(); }

    // A fresh dialog, as the Tools menu makes one for each use.
    void Open() {
        // The new dialog is built before the assignment destroys the old one. Widget pointers
        // taken from the old dialog dangle afterwards and must be looked up again.
        dialog_ = std::make_unique<frmConverter>();
        dialog_->SetFeedback(&feedback_);
        dialog_->SetFileChooser(&chooser_);
        dialog_->show();
    }

    // An empty path plays the user cancelling the chooser.
    void ChooseSource(std::string path) {
        chooser_.answers.push_back(std::move(path));
        Click(Find<QWidget>(*dialog_, "picBrowse(0)"));
    }
    void ChooseCFile(std::string path) {
        chooser_.answers.push_back(std::move(path));
        Click(Find<QWidget>(*dialog_, "picBrowse(1)"));
    }

    // Looks in the current dialog on each call, so it stays right after Open; Ok and Split do the
    // same.
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(*dialog_, name); }
    std::string Text(const char* name) { return Box(name)->text().toStdString(); }
    QPushButton* Ok() { return Find<QPushButton>(*dialog_, "cmdCommands(1)"); }
    QCheckBox* Split() { return Find<QCheckBox>(*dialog_, "chkSplit"); }

    std::string Source(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    bool Contains(const std::string& path, const std::string& text) {
        return ReadBytes(path).find(text) != std::string::npos;
    }

    SettingsFolder settings_;
    TempDir dir_;
    FakeFeedback feedback_;
    FakeFileChooser chooser_;
    // Declared last so that it is destroyed first, while the fakes it was given pointers to still
    // exist.
    std::unique_ptr<frmConverter> dialog_;
};

TEST_F(ConverterTest, AQebFontIsNamedFromItsHeaderAndConvertedAsAFont) {
    const std::string source = Source("some file.qeb", QebFontBytes("Times New Roman", 10, 0x0421));
    ChooseSource(source);

    ASSERT_EQ(chooser_.calls.size(), 1u);
    const FakeFileChooser::Call& open = chooser_.calls[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.filter, "Tarvune Font (*.qeb)|*.qeb|All files (*.*)|*.*");
    EXPECT_EQ(open.defaultExt, ".qeb");
    EXPECT_EQ(open.flags, FileChooser::FileMustExist | FileChooser::PathMustExist);

    EXPECT_EQ(Text("txtFilename"), source);
    // The name is made from the font's header: "Times New Roman" loses its spaces and its first
    // capital, then takes the size 10 and a "b". Nothing of the title "some file" is left in it.
    EXPECT_EQ(Text("txtVarName"), "timesNewRoman10b");
    const std::string header = dir_.File("timesNewRoman10b.h");
    EXPECT_EQ(Text("txtCFilename"), header);
    ASSERT_TRUE(Ok()->isEnabled());

    Ok()->click();
    // The "_qeb" ending of the array is what tells a file converted as a font from one converted
    // as raw data.
    EXPECT_TRUE(Contains(header, "unsigned long timesNewRoman10b_qeb[] = {"));
    ASSERT_FALSE(feedback_.messages.empty());
    EXPECT_EQ(feedback_.messages.back().text, "C file(s) generated correctly.");
}

TEST_F(ConverterTest, OtherFilesAreNamedByTheirTitleAndConvertedAsRawData) {
    std::string damaged = QebFontBytes("Arial", 12);
    // One changed byte is enough for the file to be treated as raw data, like the font cut to 75
    // bytes in the table. The .qeb extension alone does not make a font.
    damaged[44] = 0x7F;
    const struct {
        const char* name;
        std::string bytes;
        const char* title;
    } cases[] = {
        {"logo.bin", "\x01\x02\x03\x04\x05\x06", "logo"},
        {"cut.qeb", QebFontBytes("Arial", 12).substr(0, 75), "cut"},
        {"damaged.qeb", damaged, "damaged"},
    };
    // One dialog takes all three files, so each choice must replace the names proposed for the
    // file before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseSource(Source(c.name, c.bytes));
        EXPECT_EQ(Text("txtVarName"), c.title);
        const std::string header = dir_.File(std::string(c.title) + ".h");
        EXPECT_EQ(Text("txtCFilename"), header);

        Ok()->click();
        EXPECT_TRUE(Contains(header, "unsigned long " + std::string(c.title) + "[] = {"));
        // Means something only after the check above, which proves that the header was written.
        EXPECT_FALSE(Contains(header, "_qeb"));
    }
}

TEST_F(ConverterTest, ACancelledSourceChooserProposesTheNamesAgain) {
    const std::string source = Source("logo.bin", "abc");
    ChooseSource(source);
    Box("txtVarName")->setText("edited");
    ChooseCFile(dir_.File("elsewhere.h"));
    ASSERT_EQ(Text("txtCFilename"), dir_.File("elsewhere.h"));

    // The source stays chosen, but both names are proposed afresh from it: "edited" goes back to
    // "logo" and elsewhere.h to logo.h.
    ChooseSource("");
    // The chooser was opened on the current source.
    EXPECT_EQ(chooser_.calls.back().fileName, source);
    EXPECT_EQ(Text("txtFilename"), source);
    EXPECT_EQ(Text("txtVarName"), "logo");
    EXPECT_EQ(Text("txtCFilename"), dir_.File("logo.h"));
}

TEST_F(ConverterTest, OkWritesAHeaderNamedWithHAndAVariableWithoutSpaces) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"out.c", "out.h"}, {"plain", "plain.h"}};
    ChooseSource(Source("logo.bin", "abcdef"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Taken before the chooser opens, because the chooser must start from the name then in the
        // box: logo.h in the first round, out.h in the second.
        const std::string proposed = Text("txtCFilename");
        const std::string variable = Text("txtVarName");
        ChooseCFile(dir_.File(c.chosen));
        const FakeFileChooser::Call& save = chooser_.calls.back();
        EXPECT_TRUE(save.save);
        EXPECT_EQ(save.filter, "C header file (*.h)|*.h");
        EXPECT_EQ(save.defaultExt, ".h");
        EXPECT_EQ(save.flags, FileChooser::OverwritePrompt | FileChooser::PathMustExist);
        EXPECT_EQ(save.fileName, proposed);
        // Choosing the C file leaves the variable name alone.
        EXPECT_EQ(Text("txtVarName"), variable);

        // Ok removes the spaces inside the name as well as around it and puts the result back in
        // the box. The file name is corrected at the same moment: out.c becomes out.h, and plain
        // gains its .h.
        Box("txtVarName")->setText(" my  logo ");
        Ok()->click();
        EXPECT_EQ(Text("txtCFilename"), dir_.File(c.written));
        EXPECT_EQ(Text("txtVarName"), "mylogo");
        EXPECT_TRUE(Contains(dir_.File(c.written), "unsigned long mylogo[] = {"));
    }
    // The chosen ".c" name only named the header; without split no C source is written.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out.c")));
}

TEST_F(ConverterTest, OkIsEnabledOnlyWithASourceACFileAndAVariableName) {
    EXPECT_FALSE(Ok()->isEnabled());
    ChooseSource(Source("logo.bin", "abc"));
    // Choosing a source is enough, since it fills in the other two boxes.
    EXPECT_TRUE(Ok()->isEnabled());
    // A name of spaces alone counts as empty, as nothing would be left of it after Ok.
    for (const char* blank : {"", "   "}) {
        Box("txtVarName")->setText(blank);
        EXPECT_FALSE(Ok()->isEnabled()) << '"' << blank << '"';
    }
    Box("txtVarName")->setText("x");
    EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(ConverterTest, TheSplitOptionOfTheLastOkIsRestored) {
    // Of these stored values only "1" checks the box; an unexpected one such as "yes" counts as
    // off.
    const struct {
        const char* stored;
        bool checked;
    } loads[] = {{"1", true}, {"0", false}, {"yes", false}};
    for (const auto& load : loads) {
        SettingsStore::SaveSetting("Glyphwright", "Convert", "SplitFiles", load.stored);
        Open();
        EXPECT_EQ(Split()->isChecked(), load.checked) << load.stored;
    }

    // The store still holds "yes" from the loop, so this dialog starts unchecked.
    Open();
    EXPECT_FALSE(Split()->isChecked());
    ChooseSource(Source("logo.bin", "abc"));
    Split()->setChecked(true);
    Ok()->click();
    EXPECT_TRUE(Contains(dir_.File("logo.c"), "unsigned long logo[] = {"));
    // When split, the array itself goes to the .c file and the header only declares it extern.
    EXPECT_TRUE(Contains(dir_.File("logo.h"), "extern unsigned long logo[];"));

    // Only Ok stores the option; closing does not.
    Open();
    EXPECT_TRUE(Split()->isChecked());
    Split()->setChecked(false);
    dialog_->reject();
    Open();
    EXPECT_TRUE(Split()->isChecked());
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Convert", "SplitFiles"), "1");
}

TEST_F(ConverterTest, TheConstOptionDeclaresTheArraysConstAndIsRemembered) {
    QCheckBox* constArray = Find<QCheckBox>(*dialog_, "chkConst");
    EXPECT_FALSE(constArray->isChecked());
    ChooseSource(Source("logo.bin", "abc"));
    Split()->setChecked(true);
    constArray->setChecked(true);
    Ok()->click();
    // The leading line break pins const to the start of the line. Without const in the pattern,
    // the search would match a const array as well as a plain one.
    EXPECT_TRUE(Contains(dir_.File("logo.c"), "\nconst unsigned long logo[] = {"));
    EXPECT_TRUE(Contains(dir_.File("logo.h"), "extern const unsigned long logo[];"));
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Convert", "Const"), "1");
    // Destroys the dialog constArray points into, hence the new lookup below.
    Open();
    EXPECT_TRUE(Find<QCheckBox>(*dialog_, "chkConst")->isChecked());
}

TEST_F(ConverterTest, AnExistingFileTheUserDidNotChooseIsReplacedOnlyWhenConfirmed) {
    ChooseSource(Source("logo.bin", "abc"));
    const std::string header = dir_.File("logo.h");
    // Written after the source was chosen: the proposal only fills the box, and it is Ok that
    // meets the existing file.
    WriteBytes(header, "my own header");

    feedback_.answers.push_back(false);
    Ok()->click();
    // After a refusal the question is the only message; no success is reported and the file keeps
    // its text.
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Question);
    EXPECT_EQ(feedback_.messages[0].title, "QEB to C Converter");
    EXPECT_EQ(feedback_.messages[0].text, "Overwrite C source file " + header + "?");
    EXPECT_EQ(ReadBytes(header), "my own header");

    feedback_.answers.push_back(true);
    Ok()->click();
    EXPECT_TRUE(Contains(header, "unsigned long logo[] = {"));

    // A header confirmed in the save chooser is not asked about again.
    ChooseCFile(header);
    // Leaves only the messages of the next Ok to count. Its single one is the final report, so no
    // question came before it.
    feedback_.messages.clear();
    Ok()->click();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
}

// The variable box shows the identifier the C declares, and the header is named after it, so
// a font name or file title from outside can neither point elsewhere nor differ from the C.
TEST_F(ConverterTest, TheProposalsAreWhatTheCUsesAndStayInTheSourcesFolder) {
    // Characters that C does not allow in an identifier become one underscore each, so "../../"
    // gives six. A leading digit gets an underscore in front, and "linux", which some compilers
    // predefine as a macro, gets one behind. For fonts the size follows: "../../etc/evil" at 12
    // ends in "_evil12".
    const struct {
        std::string file;
        std::string bytes;
        std::string variable;
    } cases[] = {
        {"my-logo.bin", "abc", "my_logo"},
        {"linux.bin", "abc", "linux_"},
        {"8bit.bin", "abc", "_8bit"},
        {"x.qeb", QebFontBytes("../../etc/evil", 12), "______etc_evil12"},
        {"y.qeb", QebFontBytes("/abs\\x\x1b[2J", 9), "_abs_x__2J9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ChooseSource(Source(c.file, c.bytes));
        EXPECT_EQ(Text("txtVarName"), c.variable);
        EXPECT_EQ(Text("txtCFilename"), dir_.File(c.variable + ".h"));
        Ok()->click();
        // The files read as fonts carry the extra ending on the array but not in the variable box
        // or the header's name.
        const std::string array = c.file.find(".qeb") != std::string::npos ? "_qeb[]" : "[]";
        EXPECT_TRUE(Contains(dir_.File(c.variable + ".h"), "unsigned long " + c.variable + array));
    }
}

}  // namespace
