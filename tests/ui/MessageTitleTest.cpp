// Messages are titled by the window the command runs in: after an earlier box closed, the
// active window may be the main one, and the C generators ask for the active caption.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <string>

#include "ExportDialogDriver.h"
#include "model/Version.h"
#include "support/FakeFeedback.h"

namespace {

TEST(MessageTitles, TheExportsMessagesCarryTheExportDialogsCaption) {
    for (const bool existingHeader : {false, true}) {
        SCOPED_TRACE(existingHeader ? "after the overwrite question" : "one after the other");
        ExportDialogDriver d;
        // As the window system reports it once the first box has closed.
        d.feedback.activeCaption = Version::Title();
        d.Open();
        d.Choose(2, d.dir.File("titled.qeb"));
        QCheckBox* cFile = Find<QCheckBox>(*d.dialog, "chkQEBCFile");
        // On the box itself: the check box row is wider than its caption.
        QTest::mouseClick(cFile, Qt::LeftButton, Qt::NoModifier, QPoint(8, cFile->height() / 2));
        ASSERT_TRUE(d.Check("chkQEBCFile")->isChecked());
        d.Choose(3, d.dir.File("titled.h"));
        if (existingHeader) {
            std::ofstream(d.dir.File("titled.h")) << "old";
        }
        QTest::mouseClick(Find<QPushButton>(*d.dialog, "cmdCommands(1)"), Qt::LeftButton);

        std::vector<std::string> texts;
        for (const FakeFeedback::Message& message : d.feedback.messages) {
            texts.push_back(message.text);
            EXPECT_EQ(message.title, "Export font") << message.text;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "Font file generated correctly.");
        EXPECT_EQ(texts.back(), "C file(s) generated correctly.");
        EXPECT_EQ(texts.size(), existingHeader ? 3u : 2u);
    }
}

}  // namespace
