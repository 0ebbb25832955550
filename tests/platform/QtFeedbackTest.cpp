/*
 * Checks message boxes, wait cursors, the active caption and the progress bar against live Qt
 * widgets, so a QApplication must be running. Message boxes block their caller, so a test queues
 * the answer first and then opens the box; the queued call records what is shown and clicks a
 * button. Text passes in as Windows-1252 bytes and is compared as Unicode, and the caption goes
 * the other way.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "model/Version.h"
#include "platform/QtFeedback.h"
#include "platform/QtProgress.h"

namespace {

// What a box displayed; seen stays false if no box was found, which tells that case from a box
// with empty text.
struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    bool seen = false;
};

// Answers the next message box with the given button and records what it showed.
void AnswerNextBox(Shown& shown, QMessageBox::StandardButton answer) {
    // A zero timer fires only once an event loop runs, which here is the loop of the modal box. It
    // must therefore be started before the box opens.
    QTimer::singleShot(0, [&shown, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a message box there is nothing to click; seen stays false and the calling test
        // fails on it.
        if (box == nullptr) {
            return;
        }
        // Everything is copied before the click, because the click closes the box.
        shown = {box->icon(), box->windowTitle(), box->text(), true};
        box->button(answer)->click();
    });
}

}  // namespace

TEST(QtFeedback, BoxesShowTheirIconTitleAndWindows1252Text) {
    QtFeedback feedback;
    // Error and Information give no answer to compare, so their lambdas return true through the
    // comma operator once the box has closed.
    const struct {
        const char* name;
        std::function<bool()> show;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton answer;
        bool result;
    } cases[] = {
        {"error", [&] { return feedback.Error("T\x80", "Caf\xe9"), true; }, QMessageBox::Critical,
         QMessageBox::Ok, true},
        {"information", [&] { return feedback.Information("T\x80", "Caf\xe9"), true; },
         QMessageBox::Information, QMessageBox::Ok, true},
        {"question yes", [&] { return feedback.Question("T\x80", "Caf\xe9"); },
         QMessageBox::Question, QMessageBox::Yes, true},
        {"question no", [&] { return feedback.Question("T\x80", "Caf\xe9"); },
         QMessageBox::Question, QMessageBox::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        AnswerNextBox(shown, c.answer);
        // Blocks until the queued click closes the box, so shown is filled in by the time the
        // checks below run.
        EXPECT_EQ(c.show(), c.result);
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.title, QString::fromUtf16(u"T\u20AC"));
        EXPECT_EQ(shown.text, QString::fromUtf16(u"Caf\u00E9"));
    }
}

TEST(QtFeedback, WaitCursorsNestAndAreRestored) {
    QtFeedback feedback;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer(feedback);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { WaitCursor inner(feedback); }
        // The end of the inner wait must take away only its own cursor; the outer one still holds.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtFeedback, ActiveCaptionIsTheActiveWindowsTitle) {
    QtFeedback feedback;
    // The fallback title can only be checked while no window is active, and one may be when this
    // test starts.
    if (QApplication::activeWindow() == nullptr) {
        EXPECT_EQ(feedback.ActiveCaption(), Version::Title());
    }
    QWidget window;
    window.setWindowTitle(QString::fromUtf16(u"Export \u20AC"));
    window.show();
    QApplication::setActiveWindow(&window);
    // The caption is read from the active window, so the check below means nothing unless
    // activation worked.
    ASSERT_EQ(QApplication::activeWindow(), &window);
    // The euro sign U+20AC comes back as the single byte 0x80.
    EXPECT_EQ(feedback.ActiveCaption(), "Export \x80");
    window.close();
}

TEST(QtProgress, DrivesTheBar) {
    QWidget parent;
    // The parent owns the bar and deletes it, so the test does not.
    auto* bar = new QProgressBar(&parent);
    // isVisible is false while a parent is hidden, so the visibility checks below need the parent
    // shown.
    parent.show();
    QtProgress progress(bar);
    // QProgressBar ignores a value outside its range, so the limits are set before the value.
    progress.SetMin(10);
    progress.SetMax(40);
    progress.SetValue(25);
    EXPECT_EQ(bar->minimum(), 10);
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(bar->value(), 25);
    progress.SetVisible(false);
    EXPECT_FALSE(bar->isVisible());
    progress.SetVisible(true);
    EXPECT_TRUE(bar->isVisible());
}
