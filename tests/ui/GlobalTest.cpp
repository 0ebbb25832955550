/*
 * Checks the Global helpers that edit delimited lists and window captions, read and round numbers,
 * enable trees of widgets, and store and restore window placement. The first tests mostly run
 * tables of inputs and expected results. The placement tests send a window's geometry through
 * SettingsStore as "left,top,width,height" in twips, 15 to the pixel, and read it back into a
 * fresh window. Save and restore meet only through the key made from the window's object name, so
 * both windows must bear the same name. These tests also count on a store that starts out empty.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "SettingsFolder.h"
#include "model/AppError.h"
#include "platform/SettingsStore.h"
#include "ui/Global.h"

namespace {

// The index counts fields from 1.
struct FieldCase {
    std::string text;
    int16_t index;
    std::string delimiter;
    std::string expected;
};

// Has no delimiter of its own, since the test passes " - " for each case.
struct SetFieldCase {
    std::string value;
    std::string list;
    int16_t index;
    std::string expected;
};

// Handles the events pending now and returns. It doesn't wait for a window manager's answer, so
// waitFor below follows it with a timed wait.
void Settle() {
    QCoreApplication::processEvents();
}

}  // namespace

TEST(GlobalTest, GetField) {
    // Field 3 of "1200,900,7590,5130" is "7590"; 0, -1 and 5 lie outside the list and give an
    // empty string. Two delimiters in a row enclose an empty field, so an empty result doesn't
    // tell a missing field from a blank one.
    const FieldCase cases[] = {
        {"1200,900,7590,5130", 3, ",", "7590"},
        {"1200,900,7590,5130", 1, ",", "1200"},
        {"1200,900,7590,5130", 4, ",", "5130"},
        {"1200,900,7590,5130", 5, ",", ""},
        {"1200,900,7590,5130", 0, ",", ""},
        {"1200,900,7590,5130", -1, ",", ""},
        {"no delimiter", 1, ",", "no delimiter"},
        {"no delimiter", 2, ",", ""},
        {"a,,c", 2, ",", ""},
        {"a,,c", 3, ",", "c"},
        {"Caption - C:\\a.gwp", 2, " - ", "C:\\a.gwp"},
        {"", 1, ",", ""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(Global::GetField(c.text, c.index, c.delimiter), c.expected)
            << c.text << " #" << c.index;
    }
}

TEST(GlobalTest, SetField) {
    // Setting a field beyond the end pads the list: "X" as field 3 of an empty list gives two
    // empty fields and then "X". An empty value in last place takes its delimiter away too, so
    // "Caption - C:\a.gwp" shrinks to "Caption". Index 0 yields an empty string, not the unchanged
    // list.
    const SetFieldCase cases[] = {
        {"C:\\a.gwp", "Caption", 2, "Caption - C:\\a.gwp"},
        {"", "Caption", 2, "Caption"},
        {"", "Caption - C:\\a.gwp", 2, "Caption"},
        {"D", "A - B", 3, "A - B - D"},
        {"", "A - B", 3, "A - B"},
        {"X", "A - B - C", 2, "A - X - C"},
        {"", "A - B - C", 2, "A -  - C"},  // empty fields in the middle stay
        {"", "A - B - C", 1, " - B - C"},
        {"X", "", 1, "X"},
        {"X", "", 3, " -  - X"},
        {"", "", 1, ""},
        {"X", "A - B", 0, ""},
    };
    for (const SetFieldCase& c : cases) {
        EXPECT_EQ(Global::SetField(c.value, c.list, c.index, " - "), c.expected)
            << c.value << " in " << c.list << " #" << c.index;
    }
}

TEST(GlobalTest, SetCaptionPart) {
    struct Case {
        std::string caption;
        std::string text;
        int16_t part;
        std::string expected;
    };
    // The caption itself is field 1, so part 1 is the list's second field and part 2 its third. In
    // the inserted text a hyphen becomes a space and round brackets become square ones. Parts of 0
    // or below leave the title alone.
    const Case cases[] = {
        {"Caption", "C:\\My-Fonts\\arial (2).gwp", 1, "Caption - C:\\My Fonts\\arial [2].gwp"},
        {"Caption - C:\\old.gwp", "", 1, "Caption"},
        {"Caption - C:\\old.gwp", "/home/me/new.gwp", 1, "Caption - /home/me/new.gwp"},
        {"Caption", "x", 0, "Caption"},
        {"Caption", "x", -3, "Caption"},
        {"A", "third", 2, "A -  - third"},
    };
    QWidget window;
    for (const Case& c : cases) {
        window.setWindowTitle(QString::fromStdString(c.caption));
        Global::SetCaptionPart(&window, c.text, c.part);
        EXPECT_EQ(window.windowTitle().toStdString(), c.expected) << c.text;
    }
    // Part 32767 would need field 32768, one more than an int16_t holds; the call has to throw
    // rather than wrap to a negative index.
    EXPECT_THROW(Global::SetCaptionPart(&window, "x", INT16_MAX), AppError);
}

TEST(GlobalTest, ValReadsTheLeadingNumberAndRoundingGoesHalvesToEven) {
    // Reading stops at the first character that can't continue the number: "1,5" gives 1 because a
    // comma is no decimal point, and "1e" gives 1 because the exponent has no digits. Text without
    // a leading number gives 0.
    const std::pair<std::string, double> vals[] = {
        {"1200", 1200}, {" 7", 7},      {"-1.5", -1.5}, {"12abc", 12}, {"abc", 0},
        {"", 0},        {"2.5e2", 250}, {"1,5", 1},     {".5", 0.5},   {"1e", 1},
    };
    for (const auto& [text, expected] : vals) {
        EXPECT_DOUBLE_EQ(Global::Val(text), expected) << text;
    }
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the 32-bit
    // range stop at its limits.
    const std::pair<double, int32_t> rounded[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
    };
    for (const auto& [value, expected] : rounded) {
        EXPECT_EQ(Global::RoundToLong(value), expected) << value;
    }
}

TEST(GlobalTest, EnableControlCarriesNestedContainersAlongButNotInnerWidgets) {
    QWidget window;
    auto* fraOuter = new QGroupBox(&window);
    auto* fraInner = new QFrame(fraOuter);
    auto* txtInner = new QLineEdit(fraInner);
    auto* cbxOuter = new QComboBox(fraOuter);
    // An editable combo box creates a line edit of its own as a child, the inner widget that
    // EnableControl must pass over.
    cbxOuter->setEditable(true);
    auto* txtOutside = new QLineEdit(&window);

    Global::EnableControl(fraOuter, false);
    for (QWidget* w : std::initializer_list<QWidget*>{fraOuter, fraInner, txtInner, cbxOuter}) {
        // Each is disabled in its own right, not only through its parent.
        EXPECT_TRUE(w->testAttribute(Qt::WA_ForceDisabled)) << w->metaObject()->className();
    }
    EXPECT_TRUE(txtOutside->isEnabled());
    // The combo box's own editor is left to the combo box.
    EXPECT_FALSE(cbxOuter->lineEdit()->testAttribute(Qt::WA_ForceDisabled));

    // Each nested widget was disabled explicitly, and Qt keeps such a widget disabled when its
    // parent is enabled again. Enabling must therefore walk the same tree.
    Global::EnableControl(fraOuter, true);
    EXPECT_TRUE(txtInner->isEnabled());
    EXPECT_TRUE(cbxOuter->isEnabled());

    Global::EnableControl(txtOutside, false);
    EXPECT_FALSE(txtOutside->isEnabled());
    Global::EnableControl(nullptr, true);  // ignored
}

class PlacementTest : public ::testing::Test {
  protected:
    SettingsFolder folder;

    // The object name decides the settings key, so two windows made with the default name share
    // one stored placement.
    static std::unique_ptr<QWidget> Window(const char* name = "frmMain") {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QString::fromLatin1(name));
        window->resize(506, 342);  // the designed size
        return window;
    }
    // The default "<absent>" tells a key that was never written from one stored with an empty
    // value.
    static std::string Stored(const std::string& key) {
        return SettingsStore::GetSetting("Glyphwright", "Forms", key, "<absent>");
    }
};

TEST_F(PlacementTest, AnEmptyStoreOpensCentredAtTheDesignedSizeNotMaximised) {
    auto window = Window();
    Global::RestoreFormPosition(window.get(), "Glyphwright");
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->size(), QSize(506, 342));
    // Centring goes by the full screen geometry, not by the area left free by panels.
    EXPECT_EQ(window->x(), (screen.width() - 506) / 2);
    EXPECT_EQ(window->y(), (screen.height() - 342) / 2);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(PlacementTest, ANormalWindowIsStoredInTwipsAndRestoredAsItWas) {
    {
        auto window = Window();
        window->setGeometry(80, 60, 400, 300);
        Global::SaveFormPosition(window.get(), "Glyphwright");
    }
    // The key drops the leading "frm"; numbers are twips.
    EXPECT_EQ(Stored("Main.Position"), "1200,900,6000,4500");
    EXPECT_EQ(Stored("Main.WindowState"), "0");

    auto window = Window();
    Global::RestoreFormPosition(window.get(), "Glyphwright");
    EXPECT_EQ(window->pos(), QPoint(80, 60));
    EXPECT_EQ(window->size(), QSize(400, 300));
}

TEST_F(PlacementTest, ALeftEdgeOffTheScreenIsStoredAsZero) {
    auto window = Window("Tool");  // no "frm": the whole name is the stem
    window->move(-40, -5);
    Global::SaveFormPosition(window.get(), "Glyphwright");
    // Both negative coordinates become 0, while the size is stored as it is: 506 * 15 = 7590 and
    // 342 * 15 = 5130.
    EXPECT_EQ(Stored("Tool.Position"), "0,0,7590,5130");
}

TEST_F(PlacementTest, StoredFieldsAreReadAsNumbersAndAZeroSizeKeepsTheCurrentOne) {
    // The width of 0 leaves the designed 506 pixels in place, and 3000 twips give a height of 200.
    SettingsStore::SaveSetting("Glyphwright", "Forms", "Main.Position", "1507.5,junk,0,3000");
    auto window = Window();
    Global::RestoreFormPosition(window.get(), "Glyphwright");
    EXPECT_EQ(window->pos(), QPoint(101, 0));  // 1507.5 -> 1508 twips -> 101 px; junk -> 0
    EXPECT_EQ(window->size(), QSize(506, 200));
}

TEST_F(PlacementTest, AWindowClosedMaximisedReopensMaximisedAndReturnsToItsNormalPlace) {
    // A window manager answers a change of state in its own time (offscreen it is at once), so
    // each step waits until the window shows it.
    const auto waitFor = [](const std::function<bool()>& shown) {
        Settle();
        return QTest::qWaitFor(shown, 5000);
    };
    QPoint normalPos;
    {
        auto window = Window();
        window->setGeometry(90, 75, 420, 280);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle();
        normalPos = window->pos();  // the frame's corner, where move() puts it back
        // Stores the normal placement first. The save made while maximised must change only the
        // window state, which the position checked below would otherwise reveal.
        Global::SaveFormPosition(window.get(), "Glyphwright");
        window->showMaximized();
        ASSERT_TRUE(waitFor([&] { return window->isMaximized(); }));
        Global::SaveFormPosition(window.get(), "Glyphwright");
    }
    // Maximised: the normal position stays as it was stored.
    EXPECT_EQ(Stored("Main.Position"), std::to_string(normalPos.x() * 15) + "," +
                                           std::to_string(normalPos.y() * 15) + ",6300,4200");
    EXPECT_EQ(Stored("Main.WindowState"), "2");

    auto window = Window();
    Global::RestoreFormPosition(window.get(), "Glyphwright");
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->show();
    EXPECT_TRUE(waitFor([&] { return window->isMaximized(); }));
    window->showNormal();
    // Size and position may arrive in separate events, so the wait covers both. The two checks
    // after it show which one was wrong if the time runs out.
    EXPECT_TRUE(
        waitFor([&] { return window->size() == QSize(420, 280) && window->pos() == normalPos; }));
    EXPECT_EQ(window->pos(), normalPos);
    EXPECT_EQ(window->size(), QSize(420, 280));
}

// A placement stored on a larger screen, or under another scale factor, comes back on this one.
TEST_F(PlacementTest, AStoredPlacementThatDoesNotFitIsKeptOnTheScreen) {
    // The available area, without panels or taskbars, is the limit that restored windows are held
    // to.
    const QRect free = Window()->screen()->availableGeometry();
    const auto twips = [](int pixels) { return std::to_string(pixels * 15); };
    // An oversized window is cut to the free area in the direction that overflows: the "wider"
    // case keeps its height of 4500 / 15 = 300. One that merely lies outside is moved and keeps
    // its stored 400 by 300.
    const struct {
        const char* what;
        std::string stored;
        QSize size;  // expected; empty: the stored one
    } cases[] = {
        {"larger than the screen",
         "0,0," + twips(free.width() * 2) + "," + twips(free.height() * 3), free.size()},
        {"right of and below it",
         twips(free.right() + 500) + "," + twips(free.bottom() + 400) + ",6000,4500", QSize()},
        {"wider than it", "0,300," + twips(free.width() + 300) + ",4500", QSize(free.width(), 300)},
        {"fits", "1200,900,6000,4500", QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SaveSetting("Glyphwright", "Forms", "Main.Position", c.stored);
        auto window = Window();
        Global::RestoreFormPosition(window.get(), "Glyphwright");
        EXPECT_TRUE(free.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y();
        EXPECT_EQ(window->size(), c.size.isEmpty() ? QSize(400, 300) : c.size);
    }
    // One that fits stays exactly where it was.
    auto window = Window();
    // Relies on the last case above still being in the store: 1200 and 900 twips are 80 and 60
    // pixels. A case added after "fits" would change what is restored here.
    Global::RestoreFormPosition(window.get(), "Glyphwright");
    EXPECT_EQ(window->pos(), QPoint(80, 60));
}

TEST_F(PlacementTest, AMinimisedWindowStoresNothing) {
    auto window = Window();
    window->setWindowState(Qt::WindowMinimized);
    Global::SaveFormPosition(window.get(), "Glyphwright");
    EXPECT_EQ(Stored("Main.Position"), "<absent>");
    EXPECT_EQ(Stored("Main.WindowState"), "<absent>");
}
