// The export dialog driven through its controls, writing real bitmaps, QEB and C files.
#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ExportDialogDriver.h"
#include "Screenshot.h"
#include "output/QebFormat.h"
#include "output/QebReader.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

using Kind = FakeFeedback::Kind;

// Binary mode keeps each byte as stored, so a "\r\n" reads back as two characters. A path that
// can't be opened gives an empty string rather than a failure, so callers compare with non-empty
// text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output empties an existing file first. The stream is a temporary that flushes and
// closes at the end of the statement, so the file is complete when the caller's next line runs.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder gives false just as a missing path does. The tests that put a folder in the way of an
// output file count on that.
bool IsFile(const std::string& path) {
    return fs::is_regular_file(path);
}

// Folders are listed as well as files, without descending into them. A set makes the result
// independent of the order in which the file system lists its entries.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ExportTest : public ::testing::Test, public ExportDialogDriver {
  protected:
    // Both flags are set before the derived names are refreshed. Every test calls this before
    // Open(), so the dialog is filled from a font that is already in the wanted state.
    void Postprocessed(bool masked) {
        font.Postprocessed = true;
        font.Masked = masked;
        font.UpdateDerivedNames();
    }
};

TEST_F(ExportTest, AFontThatIsNotPostprocessedIsExportedOnlyAsAFreshlyDrawnQebFont) {
    Open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Export font");
    EXPECT_EQ(dialog->size(), QSize(481, 470));
    EXPECT_FALSE(Enabled("optPostprocess"));
    EXPECT_TRUE(Option("optQEBFont")->isChecked());
    // These controls belong to the strip bitmaps, which a font that isn't postprocessed doesn't
    // have; their two filename boxes therefore stay empty as well.
    for (const char* name : {"fraPostprocess", "lblPostFilename", "txtBitmapFilename",
                             "picBrowse(0)", "lblMaskFilename", "txtMaskFilename", "picBrowse(1)",
                             "lblNbBitmaps", "cbxNbBitmaps", "chkAntialiased"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_EQ(Text("txtBitmapFilename"), "");
    EXPECT_EQ(Text("txtMaskFilename"), "");
    EXPECT_EQ(Text("txtQEBFilename"), font.GP32FileName() + ".qeb");
    EXPECT_EQ(Text("txtQEBCFilename"), font.VariableName() + ".h");
    EXPECT_TRUE(Box("txtQEBFilename")->hasFocus());
    EXPECT_FALSE(Find<QProgressBar>(*dialog, "pgbBar")->isVisible());

    Choose(2, dir.File("plain.qeb"));
    // Choosing the QEB file moves the proposed header name to the same folder although the C file
    // choice is off. The last check of this test makes sure that such a proposal alone writes no
    // header.
    EXPECT_EQ(Text("txtQEBCFilename"), dir.File(font.VariableName() + ".h"));
    Ok();

    ASSERT_EQ(Texts(), std::vector<std::string>{"Font file generated correctly."});
    EXPECT_EQ(feedback.messages[0].kind, Kind::Information);
    EXPECT_EQ(feedback.messages[0].title, "Export font");
    ExpectNormalCursor();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QebFont qeb = ReadQebFile(dir.File("plain.qeb"));
    EXPECT_EQ(qeb.Chars, "AbgO");
    EXPECT_FALSE(qeb.Has(QebFlag::Postprocessed));
    EXPECT_TRUE(qeb.Has(QebFlag::BitmapRle));
    // The flag tells how the file stores the strip, while the comparison is with plain pixels. It
    // holds only if the reader unpacks the run-length data first.
    EXPECT_TRUE(qeb.Pixels == FreshStrip(false));
    EXPECT_FALSE(IsFile(dir.File(font.VariableName() + ".h")));
}

TEST_F(ExportTest, TheModeAndTheCFileChoiceEnableTheQebControls) {
    Postprocessed(true);
    Open();
    struct Case {
        bool bitmapMode;
        bool cFile;
    };
    // One dialog passes through all four cases, so each state is reached from the one before it
    // and a control left over from that state would show.
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        // A bool converts to "0" or "1", so a failure marked "01" means QEB mode with the C file
        // choice on.
        const std::string state = std::to_string(c.bitmapMode) + std::to_string(c.cFile);
        // The choice is set before the mode is clicked. In the last case bitmap mode is still
        // selected from the third one, so the check box changes while it is disabled, and that
        // must not enable the header controls.
        Check("chkQEBCFile")->setChecked(c.cFile);
        // Clicking the selected mode again keeps it selected.
        QRadioButton* mode = Option(c.bitmapMode ? "optPostprocess" : "optQEBFont");
        mode->click();
        EXPECT_TRUE(mode->isChecked()) << state;
        // Mode and encoding are separate groups of radio buttons: selecting a mode must not clear
        // the choice of encoding.
        EXPECT_TRUE(Option("optRLEFormat")->isChecked()) << state;
        for (const char* name :
             {"txtQEBFilename", "picBrowse(2)", "chkQEBCFile", "optRLEFormat", "optRAWFormat"}) {
            EXPECT_EQ(Enabled(name), !c.bitmapMode) << name << " " << state;
        }
        for (const char* name :
             {"lblQEBCFilename", "txtQEBCFilename", "picBrowse(3)", "chkSplit", "chkConst"}) {
            // Both conditions have to hold, so of the four cases only {false, true} enables these
            // controls.
            EXPECT_EQ(Enabled(name), !c.bitmapMode && c.cFile) << name << " " << state;
        }
        // The bitmap names also say which retouched files the QEB mode reads.
        for (const char* name : {"txtBitmapFilename", "txtMaskFilename", "cbxNbBitmaps",
                                 "chkAntialiased", "optPostprocess"}) {
            EXPECT_TRUE(Enabled(name)) << name << " " << state;
        }
    }
}

// OK is pressed twice in the same dialog: the first press writes the strip and its parts, the
// second reads the retouched strip back and builds the QEB file from it.
TEST_F(ExportTest, APostprocessedFontWithoutMaskWritesAndReadsOnlyTheStripBitmaps) {
    Postprocessed(false);
    Open();
    for (const char* name :
         {"lblMaskFilename", "txtMaskFilename", "picBrowse(1)", "chkAntialiased"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Enabled("txtBitmapFilename"));
    EXPECT_TRUE(Enabled("optPostprocess"));
    EXPECT_TRUE(Option("optQEBFont")->isChecked());
    EXPECT_EQ(Text("txtBitmapFilename"), font.VariableName() + ".bmp");
    EXPECT_EQ(Text("txtMaskFilename"), "");
    EXPECT_EQ(Find<QComboBox>(*dialog, "cbxNbBitmaps")->currentText().toStdString(), "1");

    Choose(0, dir.File("strip.bmp"));
    // Two parts give three files, because the whole strip is written beside strip1.bmp and
    // strip2.bmp. No mask file may join them, as this font has none.
    Bitmaps(2);
    BitmapMode();
    Ok();

    EXPECT_EQ(Entries(dir.Path().string()),
              (std::set<std::string>{"strip1.bmp", "strip2.bmp", "strip.bmp"}));
    ASSERT_EQ(Texts(), std::vector<std::string>{
                           "Bitmap(s) generated correctly.\r\nNow it's time to use your favorite "
                           "image processor to enhance the font."});
    EXPECT_EQ(feedback.messages[0].kind, Kind::Information);
    ExpectNormalCursor();
    // Ready for the second half of the workflow.
    EXPECT_FALSE(Closed());
    // Writing the bitmaps switches the dialog to QEB mode by itself, so the second OK below needs
    // no click on a mode.
    EXPECT_TRUE(Option("optQEBFont")->isChecked());
    EXPECT_TRUE(Enabled("txtQEBFilename"));

    QtSurface part;
    part.SetSize(font.QebGetBitmapWidth(), font.QebGetBitmapHeight());
    part.LoadPicture(dir.File("strip2.bmp"));
    EXPECT_TRUE(Words(part) == FreshStrip(false, 2, 2));

    // The retouched strip is what the QEB file holds: black the first column of it.
    QImage retouched(QString::fromStdString(dir.File("strip.bmp")));
    for (int y = 0; y < retouched.height(); ++y) {
        retouched.setPixel(0, y, qRgb(0, 0, 0));
    }
    // This is an ASSERT because, without the saved change, the second OK would read the old strip
    // and the pixel comparison would fail for a misleading reason.
    ASSERT_TRUE(retouched.save(QString::fromStdString(dir.File("strip.bmp")), "BMP"));
    Ok();
    ASSERT_TRUE(Closed());
    // No QEB name was chosen here. Choosing strip.bmp moved the proposal to the strip's folder,
    // which is where the file is looked for.
    const QebFont qeb = ReadQebFile(dir.File(font.GP32FileName() + ".qeb"));
    EXPECT_FALSE(qeb.Has(QebFlag::Mask));
    EXPECT_TRUE(qeb.Has(QebFlag::Postprocessed));
    std::vector<uint16_t> expected = FreshStrip(false);
    for (int y = 0; y < qeb.Height; ++y) {
        // Pixels are stored row by row, so row y starts at y * Width: with a width of 40, row 2
        // starts at index 80. Black comes back from the file as 0x0001, not as 0.
        expected[static_cast<size_t>(y) * qeb.Width] = 0x0001;
    }
    EXPECT_TRUE(qeb.Pixels == expected);
}

// The eight files of three part bitmaps, in the order they are written: a folder standing in
// the way of one of them stops the writing there, with everything before it written.
// Every bitmap is drawn and every target checked before the first is written, so a folder in
// the way of any one of the eight files leaves none of them written.
TEST_F(ExportTest, AMaskedFontInThreeBitmapsWritesAllEightFilesOrNone) {
    Postprocessed(true);
    const std::vector<std::string> order = {"arial10_pm1.bmp",      "arial10_pm2.bmp",
                                            "arial10_pm3.bmp",      "arial10_pm.bmp",
                                            "arial10_pm_mask1.bmp", "arial10_pm_mask2.bmp",
                                            "arial10_pm_mask3.bmp", "arial10_pm_mask.bmp"};
    // Runs 0 to 7 each block one of the eight targets. The extra run, where blocked equals 8,
    // blocks none and is the successful case, hence the "<=".
    for (size_t blocked = 0; blocked <= order.size(); ++blocked) {
        SCOPED_TRACE(blocked);
        feedback.messages.clear();
        // Each run has a folder of its own, so no file of an earlier run can cause an overwrite
        // question or be counted below. The final slash matters because file names are appended
        // directly.
        const std::string fonts = dir.File("run" + std::to_string(blocked)) + "/fonts/";
        fs::create_directories(fonts);
        if (blocked < order.size()) {
            fs::create_directory(fonts + order[blocked]);
        }
        Open();
        Choose(0, fonts + "arial10_pm.bmp");
        // The mask name is derived from the strip name by putting "_mask" before the extension:
        // arial10_pm.bmp gives arial10_pm_mask.bmp.
        EXPECT_EQ(Text("txtMaskFilename"), fonts + "arial10_pm_mask.bmp");
        Bitmaps(3);
        BitmapMode();
        Ok();

        const bool written = blocked == order.size();
        for (size_t i = 0; i < order.size(); ++i) {
            // For the blocked name this holds too, since the folder standing there is not a
            // regular file.
            EXPECT_EQ(IsFile(fonts + order[i]), written) << order[i];
        }
        // Nothing half-written lies about.
        EXPECT_EQ(Entries(fonts).size(), written ? order.size() : 1u);
        ASSERT_FALSE(feedback.messages.empty());
        // Only the last message is checked, so a question asked before it would not fail the run.
        const auto& last = feedback.messages.back();
        EXPECT_EQ(last.kind, blocked < order.size() ? Kind::Error : Kind::Information);
        EXPECT_EQ(last.title, "Export font");
        ExpectNormalCursor();
        EXPECT_FALSE(Closed());
        // The dialog returns to QEB mode after a failed writing as well as after a successful one.
        EXPECT_TRUE(Option("optQEBFont")->isChecked());
    }
}

TEST_F(ExportTest, BrowsePicturesOfferTheirFilesAndNamesFollowTheStripsFolder) {
    Postprocessed(true);
    Open();
    Check("chkQEBCFile")->setChecked(true);
    const std::string variable = font.VariableName();
    const std::string gp32 = font.GP32FileName();

    // None of the paths in this test needs to exist, because OK is never pressed and only the
    // handling of names is checked. Choosing the strip carries the mask, QEB and header names
    // along to its folder.
    Choose(0, "/elsewhere/art/retouched.bmp");
    EXPECT_EQ(Text("txtBitmapFilename"), "/elsewhere/art/retouched.bmp");
    EXPECT_EQ(Text("txtMaskFilename"), "/elsewhere/art/retouched_mask.bmp");
    EXPECT_EQ(Text("txtQEBFilename"), "/elsewhere/art/" + gp32 + ".qeb");
    EXPECT_EQ(Text("txtQEBCFilename"), "/elsewhere/art/" + variable + ".h");
    // The QEB choice moves the header proposal but not the bitmap names, which are upstream of it.
    Choose(2, "/out/fonts/small.qeb");
    EXPECT_EQ(Text("txtQEBCFilename"), "/out/fonts/" + variable + ".h");
    Choose(3, "/src/include/small.h");
    // The mask comes last in the chain: choosing it must leave the strip and QEB names as they
    // were, which the next two lines check.
    Choose(1, "/masks/m.bmp");
    EXPECT_EQ(Text("txtQEBFilename"), "/out/fonts/small.qeb");
    EXPECT_EQ(Text("txtBitmapFilename"), "/elsewhere/art/retouched.bmp");

    struct Expected {
        const char* box;
        const char* filter;
        const char* ext;
        int32_t flags;
        // Null where the proposal depends on the font's own names, which are known only at run
        // time; those three are compared separately through the recorded calls.
        const char* proposed;
    };
    // The rows follow the order of the Choose() calls above, which is strip, QEB, header, mask,
    // and not the picBrowse numbers 0 to 3. Moving one of those calls means moving its row. The
    // mask's flags, 6144, are 2048 plus 4096, one bit more than the others carry.
    const Expected expected[] = {
        {"txtBitmapFilename", "Windows bitmap (*.bmp)|*.bmp", ".bmp", 2048, nullptr},
        {"txtQEBFilename", "Tarvune Font file (*.qeb)|*.qeb", ".qeb", 2048, nullptr},
        {"txtQEBCFilename", "C header file (*.h)|*.h", ".h", 2048, nullptr},
        {"txtMaskFilename", "Windows bitmap (*.bmp)|*.bmp", ".bmp", 6144,
         "/elsewhere/art/retouched_mask.bmp"},
    };
    // The loop below indexes four calls, so a missing one has to stop the test here.
    ASSERT_EQ(chooser.calls.size(), 4u);
    // The first chooser gets a bare file name because no folder has been chosen yet; the later
    // ones start from the folder of the choice before them.
    EXPECT_EQ(chooser.calls[0].fileName, variable + ".bmp");
    EXPECT_EQ(chooser.calls[1].fileName, "/elsewhere/art/" + gp32 + ".qeb");
    EXPECT_EQ(chooser.calls[2].fileName, "/out/fonts/" + variable + ".h");
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].box);
        EXPECT_TRUE(chooser.calls[i].save);
        EXPECT_EQ(chooser.calls[i].filter, expected[i].filter);
        EXPECT_EQ(chooser.calls[i].defaultExt, expected[i].ext);
        EXPECT_EQ(chooser.calls[i].flags, expected[i].flags);
        if (expected[i].proposed != nullptr) {
            EXPECT_EQ(chooser.calls[i].fileName, expected[i].proposed);
        }
    }

    // A cancelled chooser changes nothing.
    Choose(0, "");
    EXPECT_EQ(Text("txtBitmapFilename"), "/elsewhere/art/retouched.bmp");
    EXPECT_EQ(Text("txtQEBFilename"), "/out/fonts/small.qeb");
    EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(ExportTest, ABoxLeftBlankIsRefilledWithItsProposal) {
    Postprocessed(true);
    Open();
    Check("chkQEBCFile")->setChecked(true);
    const std::string variable = font.VariableName();
    const std::pair<const char*, std::string> cases[] = {
        {"txtBitmapFilename", variable + ".bmp"},
        {"txtMaskFilename", variable + "_mask.bmp"},
        {"txtQEBFilename", font.GP32FileName() + ".qeb"},
        {"txtQEBCFilename", variable + ".h"},
    };
    // This check box only serves as a place to move the focus to. A disabled widget can't take
    // focus, and this one is enabled only while the C file choice is on, which is why that choice
    // is made above.
    QWidget* elsewhere = Check("chkSplit");
    for (const auto& [name, proposal] : cases) {
        // The refill happens when the focus leaves the box, so the box must have the focus before
        // it is blanked. Two spaces count as blank, not as a name.
        Box(name)->setFocus(Qt::OtherFocusReason);
        Box(name)->setText("  ");
        elsewhere->setFocus(Qt::TabFocusReason);
        // Events still queued by the change of focus are handled before the text is read.
        QApplication::processEvents();
        EXPECT_EQ(Text(name), proposal) << name;
    }
}

TEST_F(ExportTest, NamesWithoutExtensionGetTheirsAndTheHeaderStaysWhereItWasChosen) {
    Open();
    Check("chkQEBCFile")->setChecked(true);
    fs::create_directory(dir.File("include"));
    Choose(2, dir.File("noext"));
    // The header is chosen after the QEB file because a QEB choice proposes a header in its own
    // folder. The explicit choice then replaces that proposal and must survive OK with only ".h"
    // added.
    Choose(3, dir.File("include/header"));
    Ok();

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Font file generated correctly.",
                                                 "C file(s) generated correctly."}));
    EXPECT_EQ(Text("txtQEBFilename"), dir.File("noext.qeb"));
    EXPECT_EQ(Text("txtQEBCFilename"), dir.File("include/header.h"));
    EXPECT_TRUE(IsFile(dir.File("noext.qeb")));
    const std::string header = Slurp(dir.File("include/header.h"));
    EXPECT_NE(header.find("unsigned long " + font.VariableName() + "_qeb[] = {"),
              std::string::npos);
    EXPECT_TRUE(Closed());
}

TEST_F(ExportTest, NoToReplacingTheCHeaderKeepsTheQebFileAndCloses) {
    Open();
    Check("chkQEBCFile")->setChecked(true);
    Choose(2, dir.File("font.qeb"));
    const std::string header = dir.File(font.VariableName() + ".h");
    // The header is created where the QEB choice has just proposed it, so OK meets an existing
    // file there.
    Put(header, "mine");
    // One answer is enough: font.qeb doesn't exist yet, so the header is the first and only file
    // asked for.
    feedback.answers = {false};
    Ok();

    // The QEB file is finished and reported before the C files are asked for, so a No at that
    // point can't undo it.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Font file generated correctly.",
                                                 "Overwrite C source file " + header + "?"}));
    EXPECT_EQ(feedback.messages[1].kind, Kind::Question);
    EXPECT_EQ(feedback.messages[1].title, "Export font");
    EXPECT_EQ(Slurp(header), "mine");
    EXPECT_TRUE(IsFile(dir.File("font.qeb")));
    // Declining the header still ends the dialog as accepted, whereas declining to replace the QEB
    // file keeps it open.
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A split export writes a C source too, which is no less the user's file than the header.
TEST_F(ExportTest, AnExistingCSourceOfASplitExportIsAlsoAskedFor) {
    Open();
    Check("chkQEBCFile")->setChecked(true);
    Check("chkSplit")->setChecked(true);
    Choose(2, dir.File("font.qeb"));
    const std::string source = dir.File(font.VariableName() + ".c");
    // Only the source exists, not the header. The No must nevertheless stop both files, as a
    // header without its source would be half an export.
    Put(source, "mine");
    feedback.answers = {false};
    Ok();

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Font file generated correctly.",
                                                 "Overwrite C source file " + source + "?"}));
    EXPECT_EQ(Slurp(source), "mine");
    EXPECT_FALSE(IsFile(dir.File(font.VariableName() + ".h")));
    EXPECT_TRUE(Closed());
}

TEST_F(ExportTest, AQebFileThatCannotBeWrittenIsNamedAndTheDialogStaysOpen) {
    const std::string locked = dir.File("locked.qeb");
    fs::create_directory(locked);
    // A file inside makes the folder impossible to delete as if it were a plain file or an empty
    // folder, which brings on the "Couldn't delete" error.
    Put(locked + "/inside", "x");
    const std::string missing = dir.File("no/such/folder/font.qeb");
    struct Case {
        std::string path;
        std::vector<std::string> texts;
        std::string title;
    };
    // The first case fails while the old file is removed, the second while the new one is created,
    // and the two errors carry different titles. No answer is scripted, yet the first case goes on
    // past its question, so the fake's default counts as Yes.
    const Case cases[] = {
        {locked,
         {"Overwrite .QEB font file " + locked + "?",
          "Couldn't delete old font file " + locked + "."},
         "Export font"},
        {missing, {"Can't create file " + missing}, "Glyphwright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        feedback.messages.clear();
        Open();
        Choose(2, c.path);
        Ok();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(feedback.messages.back().kind, Kind::Error);
        EXPECT_EQ(feedback.messages.back().title, c.title);
        ExpectNormalCursor();
        EXPECT_FALSE(Closed());
        // The name stays in the box, so the user can correct it instead of typing it again.
        EXPECT_EQ(Text("txtQEBFilename"), c.path);
    }
    EXPECT_TRUE(IsFile(locked + "/inside"));
}

TEST_F(ExportTest, AFailedOrDeclinedExportKeepsTheOldFileAndTheDialogOpen) {
    const std::string path = dir.File("old.qeb");
    struct Case {
        const char* what;
        bool answer;
        std::string name;
        std::vector<std::string> texts;
    };
    // One character over the limit of 32, the shortest name that must be refused.
    const std::string tooLong(33, 'N');
    // In the second case the user agrees to the overwriting and the export fails afterwards. The
    // old file must survive that as well, so it may not be given up before the new font has been
    // built.
    const Case cases[] = {
        {"declined", false, "Fine", {"Overwrite .QEB font file " + path + "?"}},
        {"name too long",
         true,
         tooLong,
         {"Overwrite .QEB font file " + path + "?",
          "5: The font name is longer than 32 characters"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feedback.messages.clear();
        feedback.answers = {c.answer};
        // Each case starts from the same old content, whatever the case before it did.
        Put(path, "old");
        font.SetName(c.name);
        Open();
        Choose(2, path);
        Ok();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(feedback.messages.back().title, "Export font");
        ExpectNormalCursor();
        EXPECT_EQ(Slurp(path), "old");
        // The old file must also be the only entry, which rules out a temporary file left by the
        // failed export.
        EXPECT_EQ(Entries(dir.Path().string()), std::set<std::string>{"old.qeb"});
        EXPECT_FALSE(Closed());
    }
}

TEST_F(ExportTest, TheChoicesOfTheLastOkArePresetAndTheBarFollowsTheWork) {
    Open();
    // These are the choices before any OK has been remembered: no C file, no split, run-length
    // encoding.
    EXPECT_FALSE(Check("chkQEBCFile")->isChecked());
    EXPECT_FALSE(Check("chkSplit")->isChecked());
    EXPECT_TRUE(Option("optRLEFormat")->isChecked());
    EXPECT_FALSE(Option("optRAWFormat")->isChecked());

    Check("chkQEBCFile")->setChecked(true);
    Check("chkSplit")->setChecked(true);
    Option("optRAWFormat")->click();
    Choose(2, dir.File("font.qeb"));
    auto* bar = Find<QProgressBar>(*dialog, "pgbBar");
    std::set<int> ranges;
    int steps = 0;
    // The maximum is noted at each change of value. Each phase of the work sets its own maximum,
    // so the set tells the phases apart while the counter shows that the bar really moved.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int) {
        ranges.insert(bar->maximum());
        ++steps;
    });
    Ok();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(bar->isVisible());
    // One range for the rows of the strip, one for the lines of C.
    const int height = font.QebGetBitmapHeight();
    EXPECT_EQ(ranges.count(height), 1u);
    EXPECT_GE(ranges.size(), 2u);
    // At least one step for each row of the strip; the steps for the lines of C come on top of
    // that.
    EXPECT_GE(steps, height);

    EXPECT_FALSE(ReadQebFile(dir.File("font.qeb")).Has(QebFlag::BitmapRle));
    EXPECT_TRUE(IsFile(dir.File(font.VariableName() + ".c")));
    // OK stores the choices as the strings "1" and "0". The dialog opened next has to read them
    // back into its controls.
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Export", "QEBCFile"), "1");
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Export", "SplitFiles"), "1");
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Export", "RLEEncoding"), "0");

    Open();
    EXPECT_TRUE(Check("chkQEBCFile")->isChecked());
    EXPECT_TRUE(Check("chkSplit")->isChecked());
    EXPECT_FALSE(Option("optRLEFormat")->isChecked());
    EXPECT_TRUE(Option("optRAWFormat")->isChecked());
}

TEST_F(ExportTest, TheMaskedFontsTypefaceDecidesWhetherItIsAntialiased) {
    Postprocessed(true);
    // A blank strip has no colour between background and ink, whatever the rasteriser does.
    font.SetChars("  ");
    Open();
    EXPECT_FALSE(Check("chkAntialiased")->isChecked());
    // A large round letter has smoothed edges exactly when the dialog's surface smooths.
    font.SetChars("O");
    font.SetSize(24.0f);
    for (const TextSmoothing smoothing : {TextSmoothing::On, TextSmoothing::Off}) {
        // Font and smoothing are changed while the dialog is open, so the detection is called
        // directly instead of reading the check box, which was set for the blank strip.
        dialog->picTemp().SetTextSmoothing(smoothing);
        EXPECT_EQ(dialog->DetectAntialiasing(), smoothing == TextSmoothing::On);
    }
}

TEST_F(ExportTest, WithoutAFontTheDialogClosesAtOnce) {
    // Built directly rather than through Open(), and given nothing but a feedback, so that it is
    // shown without a font.
    frmExport alone;
    alone.SetFeedback(&feedback);
    alone.show();
    // The dialog may close itself from a queued event, so events are handled before its visibility
    // is checked.
    QApplication::processEvents();
    EXPECT_FALSE(alone.isVisible());
    EXPECT_TRUE(feedback.messages.empty());
}

// Pictures for the documentation, taken only when GW_SCREENSHOT_DIR names a folder
// (scripts/screenshot-export.sh runs this under Xvfb).
TEST_F(ExportTest, Screenshots) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    Postprocessed(true);
    Open();
    Bitmaps(3);
    BitmapMode();
    SaveScreenshot(*dialog, folder + "/export-bitmaps.png");
    // Back to QEB mode first, because the C file choice is disabled in bitmap mode.
    Option("optQEBFont")->click();
    Check("chkQEBCFile")->setChecked(true);
    SaveScreenshot(*dialog, folder + "/export-qeb.png");
}

// Names from the project are outside input: every proposal is one safe file name, so Ok writes
// in the current folder and nowhere else.
TEST_F(ExportTest, HostileProjectNamesAreProposedAsOneSafeFileName) {
    // Slashes and NUL characters become "_", and so does a leading "." or "-". For
    // "../outside/victim" the first dot and both slashes are replaced while the second dot stays,
    // giving "_._outside_victim". The strings holding a NUL are given their length, 6 and 3, since
    // otherwise they would end at the NUL.
    const struct {
        std::string variable, gp32;
        std::string strip, qeb, header;
    } cases[] = {
        {"../outside/victim", "../victm", "_._outside_victim.bmp", "_._victm.qeb",
         "_._outside_victim.h"},
        {"/etc/passwd", "/tmp/x", "_etc_passwd.bmp", "_tmp_x.qeb", "_etc_passwd.h"},
        {std::string("make\0x", 6), std::string("a\0b", 3), "make_x.bmp", "a_b.qeb", "make_x.h"},
        {"-rf", ".", "_rf.bmp", "_.qeb", "_rf.h"},
    };
    Postprocessed(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        font.SetVariableName(c.variable);
        font.SetGP32FileName(c.gp32);
        Open();
        Check("chkQEBCFile")->setChecked(true);
        EXPECT_EQ(Text("txtBitmapFilename"), c.strip);
        EXPECT_EQ(Text("txtQEBFilename"), c.qeb);
        EXPECT_EQ(Text("txtQEBCFilename"), c.header);
        // Blank boxes are refilled with the same safe names.
        for (const auto& [box, name] :
             {std::pair<const char*, std::string>{"txtQEBFilename", c.qeb},
              {"txtQEBCFilename", c.header},
              {"txtBitmapFilename", c.strip}}) {
            Box(box)->setFocus(Qt::OtherFocusReason);
            Box(box)->setText("  ");
            Check("chkSplit")->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(Text(box), name) << box;
        }
    }
}

}  // namespace
