// The QEB font viewer as a user meets it: a sample text with characters the code page cannot
// hold, its tables, and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "SettingsFolder.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "output/QebRenderer.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"
#include "ui/FakeChoosers.h"
#include "ui/ZoomView.h"
#include "ui/frmViewer.h"

namespace {

class ViewerTest : public ::testing::Test {
  protected:
    ViewerTest() : scope_(measuring_) {
        viewer_.SetFeedback(&feedback_);
        Lettrix project;
        project.SetTTFName("DejaVu Sans");
        project.SetChars("ABZ");
        QtSurface picTemp;
        font_ = EncodeProject(project, picTemp, {}, true).Font;
        viewer_.SetFont(font_, 0, "test", std::nullopt);
    }
    ~ViewerTest() override { Ansi::UsePage(1252); }

    void Type(const QString& text) {
        viewer_.findChild<QPlainTextEdit*>(QStringLiteral("txtSample"))->setPlainText(text);
    }
    QString TextError() const {
        return viewer_.findChild<QLabel*>(QStringLiteral("lblTextError"))->text();
    }

    SettingsFolder settings_;
    QtSurface measuring_;
    MeasuringSurfaceScope scope_;
    FakeFeedback feedback_;
    QebFont font_;
    frmViewer viewer_;
};

// Everything the page holds is drawn; a character it cannot hold takes the room of a byte the
// font lacks, and that place is boxed in red on the screen shown (the console screen itself, as
// saved, stays what a GP32 draws).
TEST_F(ViewerTest, ACharacterOutsideTheCodePageIsMarkedAndTheRestDrawn) {
    const struct {
        const char* what;
        QString typed;
        std::string drawn;  // \x01 is outside the font, as the hole is
        int holes;
    } cases[] = {
        {"one in a line", QStringLiteral("A\u0142B"),
         "A\x01"
         "B",
         1},
        {"several, on two lines", QStringLiteral("\u2603Z\nB\u0142\u0142A"),
         "\x01Z\nB\x01\x01"
         "A",
         3},
        {"none", QStringLiteral("ZAB"), "ZAB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(c.typed);
        GpCanvas expected(320, 240);
        FillCanvas(expected, 0xFFFFFF);
        const QebRenderer renderer(font_);
        renderer.DrawText(expected, 0, 0, c.drawn);
        EXPECT_TRUE(viewer_.Screen().Words == expected.Words);

        const QImage shown = viewer_.findChild<ZoomView*>(QStringLiteral("picScreen"))->Image();
        const QImage plain = CanvasImage::ToImage(expected);
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != plain.pixel(x, y)) {
                    EXPECT_EQ(shown.pixel(x, y), qRgb(255, 0, 0));
                    ++red;
                }
            }
        }
        // Each box is default width x default height, outlined.
        const int box = 2 * (font_.DefaultWidth + font_.DefaultHeight) - 4;
        EXPECT_EQ(red, c.holes * box);
        EXPECT_EQ(TextError().isEmpty(), c.holes == 0) << TextError().toStdString();
    }
}

// The message is built in UTF-8: under Windows-1251 "ł" must not read as "Е‚".
TEST_F(ViewerTest, TheMessageShowsTheCharacterItselfUnderEveryPage) {
    for (const int page : {1252, 1251, 1253}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(Ansi::UsePage(page));
        Type(QStringLiteral("AB\u0142"));
        EXPECT_TRUE(TextError().startsWith(
            QStringLiteral("The character U+0142 '\u0142' at line 1, column 3 has no byte in "
                           "code page %1.")
                .arg(page)))
            << TextError().toStdString();
    }
}

// An RLE strip may take more bytes than the raw one would.
TEST_F(ViewerTest, OpensAValidRleFontWhoseStripIsNoisy) {
    TempDir dir;
    const std::string path = dir.File("noisy.qeb");
    WriteBytes(path, NoisyRleFontBytes());
    EXPECT_TRUE(viewer_.OpenFile(path));
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(ViewerTest, EscapeClosesTheViewer) {
    for (const char* focus : {"txtSample", "tabViewer"}) {
        SCOPED_TRACE(focus);
        viewer_.show();
        QApplication::setActiveWindow(&viewer_);
        auto* widget = viewer_.findChild<QWidget*>(QString::fromLatin1(focus));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(viewer_.isVisible());
    }
}

// The viewer's designed size (960 x 600) is wider than the test screen: it opens on it, whole.
// Offscreen only, by design: it needs a screen narrower than 960, which the offscreen one is
// and scripts/test-windows.sh's 1280-wide X screen is not.
TEST_F(ViewerTest, OpensWhollyOnAScreenSmallerThanItsDesignedSize) {
    const QRect free = viewer_.screen()->availableGeometry();
    ASSERT_LT(free.width(), 960);
    viewer_.move(free.right() - 100, free.top());
    viewer_.show();
    QApplication::setActiveWindow(&viewer_);
    QApplication::processEvents();
    EXPECT_TRUE(free.contains(viewer_.frameGeometry()));
    EXPECT_GT(viewer_.width(), free.width() / 2);  // shrunk to the screen, not to nothing
}

// Every column but the last, which takes the rest, is as wide as its longest text.
TEST_F(ViewerTest, TheTablesShowTheirFieldNamesWhole) {
    viewer_.show();
    for (const char* name : {"tblHeader", "tblChars", "tblBytes"}) {
        SCOPED_TRACE(name);
        auto* table = viewer_.findChild<QTableWidget*>(QString::fromLatin1(name));
        ASSERT_GT(table->rowCount(), 0);
        for (int column = 0; column + 1 < table->columnCount(); ++column) {
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString text = table->item(row, column)->text();
                EXPECT_GE(table->columnWidth(column),
                          table->fontMetrics().horizontalAdvance(text) + 6)
                    << text.toStdString();
            }
        }
    }
}

}  // namespace

// A text longer than the sample box takes is loaded up to its last whole line within the
// limit (or the limit, in one endless line), and the user is told; the rest is never read.
TEST_F(ViewerTest, LoadTextTakesTheStartOfALongFileAndSaysSo) {
    TempDir dir;
    const size_t limit = frmViewer::SampleLimit;
    const std::string line = std::string(59, 'A') + "\r\n";
    std::string lines;
    while (lines.size() <= limit) {
        lines += line;
    }
    const size_t whole = limit / line.size();
    const struct {
        const char* what;
        std::string path;
        std::string bytes;  // written unless empty
        QString loaded;
        std::string said;  // in the message, none when empty
    } cases[] = {
        {"lines past the limit", dir.File("lines.txt"), lines,
         QString::fromStdString(lines.substr(0, whole * line.size())).replace("\r\n", "\n"),
         "only its first " + QLocale().toString(qulonglong{whole}).toStdString() + " lines were"},
        {"one line past the limit", dir.File("one.txt"), std::string(limit + 1, 'B'),
         QString(static_cast<qsizetype>(limit), QLatin1Char('B')),
         "only its first " + QLocale().toString(qulonglong{limit}).toStdString() + " characters"},
        {"one whole line, then one past the limit", dir.File("two.txt"),
         "AB\r\n" + std::string(limit, 'C'), QStringLiteral("AB\n"),
         "only its first line was loaded"},
        {"exactly the limit", dir.File("exact.txt"), std::string(limit, 'Z'),
         QString(static_cast<qsizetype>(limit), QLatin1Char('Z')), ""},
        {"an endless input", "/dev/zero", "", QString(static_cast<qsizetype>(limit), QChar(0)),
         "only its first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) {
            WriteBytes(c.path, c.bytes);
        }
        FakeFileChooser chooser;
        chooser.answers.push_back(c.path);
        viewer_.SetFileChooser(&chooser);
        feedback_.messages.clear();
        viewer_.findChild<QPushButton*>(QStringLiteral("cmdLoadText"))->click();

        const QString shown =
            viewer_.findChild<QPlainTextEdit*>(QStringLiteral("txtSample"))->toPlainText();
        EXPECT_EQ(shown.size(), c.loaded.size());
        EXPECT_TRUE(shown == c.loaded);
        if (c.said.empty()) {
            EXPECT_TRUE(feedback_.messages.empty());
        } else {
            ASSERT_EQ(feedback_.messages.size(), 1u);
            EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
            EXPECT_NE(feedback_.messages[0].text.find(c.path + " is longer than"),
                      std::string::npos)
                << feedback_.messages[0].text;
            EXPECT_NE(feedback_.messages[0].text.find(c.said), std::string::npos)
                << feedback_.messages[0].text;
        }
    }
}
