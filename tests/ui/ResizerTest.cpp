/*
 * Checks how a split bar shares a fixed space between two panels, first in the bare logic and then
 * on real widgets. The logic works in twips on fake panels that record their geometry, while the
 * mouse arrives in pixels, 15 twips each. Handlers must be in place before the action under test,
 * because a move asks QueryResize for the size, places the panels and then reports through
 * Resized. Whatever the split does, the two panels and the bar must go on filling the same space,
 * and where both minimums cannot be met the second panel's wins. The widget tests send mouse
 * events to the label and read back pixel geometry and the stored position.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "SettingsFolder.h"
#include "model/AppError.h"
#include "platform/SettingsStore.h"
#include "ui/Resizer.h"
#include "ui/ResizerLogic.h"

namespace {

// A panel in twips that, like a real control, may refuse to become smaller than its own
// minimum.
class FakePanel : public SplitBar {
  public:
    FakePanel(int32_t left, int32_t top, int32_t width, int32_t height, int32_t smallest = 0)
        : left_(left), top_(top), width_(width), height_(height), smallest_(smallest) {}
    int32_t Left() const override { return left_; }
    int32_t Top() const override { return top_; }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    // Each call counts, even one that changes nothing, so a test can prove that the controls were
    // left alone. The minimum applies only here: the constructor takes its sizes as given, and a
    // caller learns of the minimum only by reading the size back.
    void Move(int32_t left, int32_t top, int32_t width, int32_t height) override {
        ++moves;
        left_ = left;
        top_ = top;
        width_ = std::max(width, smallest_);
        height_ = std::max(height, smallest_);
    }
    void SetBackColor(Color c) override { color = c; }

    Color color = Color::ButtonShadow;  // Init must set the face colour
    int moves = 0;

  private:
    int32_t left_, top_, width_, height_, smallest_;
};

// Top panel 2000 high, a 45-twip bar, bottom panel 1500 high, all 3000 wide.
class SplitterTest : public ::testing::Test {
  protected:
    FakePanel top{0, 0, 3000, 2000};
    // The bar starts with a place and size that fit nothing, so its geometry after Init can only
    // come from Init.
    FakePanel bar{0, 0, 10, 10};
    FakePanel bottom{0, 2045, 3000, 1500};
    ResizerLogic splitter;
    std::vector<std::string> events;

    // The handlers are set before the panels are attached, and the list is emptied afterwards, so
    // a test sees only the events of its own calls.
    void Attach() {
        splitter.QueryResize = [this](int32_t& size) {
            events.push_back("QueryResize " + std::to_string(size));
        };
        splitter.Resized = [this](int32_t size) {
            events.push_back("Resized " + std::to_string(size));
        };
        splitter.Started = [this](bool&) { events.push_back("Started"); };
        splitter.Stoped = [this] { events.push_back("Stoped"); };
        splitter.InitHorizontal(&top, &bar, &bottom);
        events.clear();
    }
    // The three controls must always tile the same space.
    void ExpectTiled() {
        EXPECT_EQ(bar.Top(), top.Top() + top.Height());
        EXPECT_EQ(bottom.Top(), bar.Top() + bar.Height());
        // 2045 + 1500: the lower edge of the bottom panel stays put while the split moves.
        EXPECT_EQ(bottom.Top() + bottom.Height(), 3545);
    }
};

}  // namespace

TEST_F(SplitterTest, MinimumsBeforeInitAreInvalidArguments) {
    EXPECT_EQ(splitter.FirstPanelMinSize(), 135);
    EXPECT_EQ(splitter.SecondPanelMinSize(), 135);
    // Member pointers run both setters through the same check; a setter that returns without
    // throwing reaches FAIL.
    for (auto set : {&ResizerLogic::SetFirstPanelMinSize, &ResizerLogic::SetSecondPanelMinSize}) {
        try {
            (splitter.*set)(100);
            FAIL() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, ErrorNumber::InvalidArgument);
        }
    }
}

TEST_F(SplitterTest, InitPutsTheBarInTheGapWithTheFaceColourAndMinimumsOf15) {
    Attach();
    EXPECT_EQ(bar.Left(), 0);
    EXPECT_EQ(bar.Top(), 2000);
    EXPECT_EQ(bar.Width(), 3000);
    EXPECT_EQ(bar.Height(), 45);
    EXPECT_EQ(bar.color, SplitBar::Color::ButtonFace);
    EXPECT_EQ(splitter.FirstPanelMinSize(), 15);
    EXPECT_EQ(splitter.SecondPanelMinSize(), 15);
    EXPECT_EQ(splitter.Position(), 2000);
    EXPECT_TRUE(events.empty());
}

// The panel shows its minimum only by coming out of Move at 300 when asked for less, so Init has
// to try a small size. The height of 2000 afterwards shows that the trial is undone.
TEST_F(SplitterTest, APanelThatCannotShrinkSoFarRaisesTheMinimumAndKeepsItsSize) {
    FakePanel stiff{0, 0, 3000, 2000, 300};
    splitter.InitHorizontal(&stiff, &bar, &bottom);
    EXPECT_EQ(splitter.FirstPanelMinSize(), 300);
    EXPECT_EQ(stiff.Height(), 2000);
}

TEST_F(SplitterTest, MoveSplitKeepsBothMinimumsAndTheSecondWins) {
    struct Case {
        int32_t firstMin, secondMin, delta, firstAfter;
    };
    // The two panels share 2000 + 1500 = 3500 twips. A second minimum of 600 therefore stops the
    // first panel at 2900, and one of 1000 leaves it 2500 although its own minimum is 3000.
    const Case cases[] = {
        {15, 15, 300, 2300},    // plain growth
        {15, 15, -450, 1550},   // plain shrinking
        {900, 15, -1500, 900},  // stops at the first minimum
        {15, 600, 1200, 2900},  // stops at the second minimum
        // Too little room for both: the second keeps its minimum, the first goes below its own.
        {3000, 1000, 0, 2500},
    };
    for (const Case& c : cases) {
        FakePanel first{0, 0, 3000, 2000};
        FakePanel middle{0, 0, 0, 0};
        FakePanel second{0, 2045, 3000, 1500};
        ResizerLogic s;
        s.InitHorizontal(&first, &middle, &second);
        // The setter itself may already move: start from the minimums set, then move.
        s.SetSecondPanelMinSize(c.secondMin);
        s.SetFirstPanelMinSize(c.firstMin);
        s.MoveSplit(c.delta);
        EXPECT_EQ(first.Height(), c.firstAfter) << c.delta;
        EXPECT_EQ(middle.Top(), first.Height());
        EXPECT_EQ(second.Top(), first.Height() + 45);
        EXPECT_EQ(second.Top() + second.Height(), 3545);
    }
}

TEST_F(SplitterTest, AMoveRaisesQueryResizeThenResized) {
    Attach();
    splitter.MoveSplit(-300);
    EXPECT_EQ(events, (std::vector<std::string>{"QueryResize 1700", "Resized 1700"}));
    ExpectTiled();
}

// The handler has the last word: 2000 - 300 = 1700 is proposed, the handler makes it 600, and that
// stands although the first minimum is 900.
TEST_F(SplitterTest, QueryResizeMayChangeTheSizeAndTheMinimumsAreNotCheckedAgain) {
    Attach();
    splitter.SetFirstPanelMinSize(900);
    splitter.QueryResize = [](int32_t& size) { size = 600; };
    splitter.MoveSplit(-300);
    EXPECT_EQ(top.Height(), 600);
    ExpectTiled();
}

// The move proposes 2450 and the handler takes it back to 2000. Resized still comes, so a listener
// cannot take it as proof that something moved.
TEST_F(SplitterTest, QueryResizeBackToTheCurrentSizeMovesNothingButResizedIsRaised) {
    Attach();
    int resized = -1;
    splitter.QueryResize = [](int32_t& size) { size = 2000; };
    splitter.Resized = [&](int32_t size) { resized = size; };
    splitter.MoveSplit(450);
    EXPECT_EQ(resized, 2000);
    EXPECT_EQ(top.Height(), 2000);
    ExpectTiled();
}

// The exception does not leave MoveSplit, or the test would fail here. The handler had not changed
// the proposed 2300, so the move is completed with that size.
TEST_F(SplitterTest, AFailingHandlerDoesNotLeaveThePanelsHalfMoved) {
    Attach();
    splitter.QueryResize = [](int32_t&) { throw std::runtime_error("handler"); };
    splitter.MoveSplit(300);
    EXPECT_EQ(top.Height(), 2300);
    ExpectTiled();
}

TEST_F(SplitterTest, ResizingToTheCurrentSizeDoesNothing) {
    Attach();
    const int moves = top.moves + bar.moves + bottom.moves;
    splitter.ResizeFirstPanel(2000);
    splitter.ResizeSecondPanel(1500);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(top.moves + bar.moves + bottom.moves, moves);
}

TEST_F(SplitterTest, ResizeFirstAndSecondPanelSetTheirOwnSizes) {
    Attach();
    splitter.ResizeFirstPanel(1000);
    EXPECT_EQ(top.Height(), 1000);
    splitter.ResizeSecondPanel(1000);
    EXPECT_EQ(bottom.Height(), 1000);
    // The first panel gets what the second leaves: 3500 - 1000 = 2500.
    EXPECT_EQ(top.Height(), 2500);
    ExpectTiled();
}

TEST_F(SplitterTest, ARaisedMinimumGrowsThePanelAtOnce) {
    Attach();
    splitter.SetFirstPanelMinSize(2600);
    EXPECT_EQ(top.Height(), 2600);
    // The first minimum of 2600 left the bottom panel 900, so this one pushes the split back to
    // 3500 - 1200 = 2300, below the first minimum.
    splitter.SetSecondPanelMinSize(1200);
    EXPECT_EQ(bottom.Height(), 1200);
    ExpectTiled();
}

// While a move is under way, further calls from its handlers are ignored. Otherwise the calls in
// Resized would start moves that raise Resized again, and the top panel would not stay at 2300.
TEST_F(SplitterTest, LayoutFromInsideAHandlerDoesNotMoveAgain) {
    Attach();
    int queries = 0;
    splitter.QueryResize = [&](int32_t&) { ++queries; };
    // The window's layout runs from Resized and reaches MoveSplit again through Resize.
    splitter.Resized = [&](int32_t) {
        splitter.MoveSplit(100);
        splitter.ResizeFirstPanel(15);
    };
    splitter.MoveSplit(300);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(top.Height(), 2300);
    // And the guard is cleared for the next call.
    splitter.Resized = nullptr;
    splitter.MoveSplit(15);
    EXPECT_EQ(top.Height(), 2315);
}

TEST_F(SplitterTest, ResizeGivesASqueezedSecondPanelItsMinimum) {
    Attach();
    splitter.SetSecondPanelMinSize(1500);
    // The bottom edge is now at 2045 + 900 = 2945. Resize works within that smaller space and
    // leaves the top panel 2945 - 45 - 1500 = 1400, so ExpectTiled with its 3545 does not apply.
    bottom.Move(0, 2045, 3000, 900);  // the window became smaller
    splitter.Resize();
    EXPECT_EQ(bottom.Height(), 1500);
    EXPECT_EQ(top.Height(), 1400);
}

TEST_F(SplitterTest, DraggingFollowsRelativeMovementAndStopsAtTheMinimum) {
    Attach();
    splitter.SetFirstPanelMinSize(1500);
    splitter.MouseDown(200, 100);
    EXPECT_EQ(bar.color, SplitBar::Color::ButtonShadow);
    splitter.MouseMove(200, 90);  // 10 px up = 150 twips
    EXPECT_EQ(top.Height(), 1850);
    // 50 px up ask for 1850 - 750 = 1100, and the minimum holds the panel at 1500.
    splitter.MouseMove(999, 40);  // far beyond the minimum; x plays no part
    EXPECT_EQ(top.Height(), 1500);
    // Movement counts from the last mouse position, not from where the drag began or the minimum
    // was reached, so 2 px down give 1500 + 30 = 1530 at once.
    splitter.MouseMove(999, 42);  // back down: moves at once, by 2 px
    EXPECT_EQ(top.Height(), 1530);
    ExpectTiled();
    splitter.MouseUp();
    EXPECT_EQ(bar.color, SplitBar::Color::ButtonFace);
    splitter.MouseMove(999, 80);  // no longer dragging
    EXPECT_EQ(top.Height(), 1530);
    EXPECT_EQ(events.front(), "Started");
    EXPECT_EQ(events.back(), "Stoped");
}

// A handler that sets cancel keeps the drag from starting, so the later move and release find
// nothing to do and Stoped is not raised either.
TEST_F(SplitterTest, ACancelledStartLeavesTheColourAndIgnoresMoves) {
    Attach();
    splitter.Started = [](bool& cancel) { cancel = true; };
    splitter.MouseDown(0, 100);
    EXPECT_FALSE(splitter.IsDragging());
    EXPECT_EQ(bar.color, SplitBar::Color::ButtonFace);
    splitter.MouseMove(0, 50);
    splitter.MouseUp();
    EXPECT_EQ(top.Height(), 2000);
    EXPECT_TRUE(events.empty());
}

// No handlers are set here, so the splitter must also work without them. 10 px to the right are
// 150 twips, which the right panel loses: 1500 - 150 = 1350.
TEST_F(SplitterTest, AVerticalSplitMovesWidthsAndLefts) {
    FakePanel left{0, 0, 2000, 3000};
    FakePanel right{2045, 0, 1500, 3000};
    splitter.InitVertical(&left, &bar, &right);
    EXPECT_EQ(bar.Left(), 2000);
    EXPECT_EQ(bar.Width(), 45);
    EXPECT_EQ(bar.Height(), 3000);
    splitter.MouseDown(50, 50);
    splitter.MouseMove(60, 0);  // y plays no part
    EXPECT_EQ(left.Width(), 2150);
    EXPECT_EQ(bar.Left(), 2150);
    EXPECT_EQ(right.Left(), 2195);
    EXPECT_EQ(right.Width(), 1350);
    EXPECT_EQ(right.Height(), 3000);
}

// Attaching new panels in the middle of a drag first ends that drag, with its Stoped, so a later
// mouse move cannot shift the new panels by a distance begun on the old ones.
TEST_F(SplitterTest, ReleaseAndASecondInitEndTheDragAndDropTheControls) {
    Attach();
    splitter.MouseDown(0, 0);
    FakePanel otherTop{0, 0, 100, 1000};
    FakePanel otherBottom{0, 1045, 100, 1000};
    splitter.InitHorizontal(&otherTop, &bar, &otherBottom);
    EXPECT_EQ(events, (std::vector<std::string>{"Started", "Stoped"}));
    splitter.MouseMove(0, 10);  // the drag ended with the first attachment
    EXPECT_EQ(otherTop.Height(), 1000);

    splitter.Release();
    splitter.ResizeFirstPanel(500);  // nothing attached: nothing happens
    splitter.Resize();
    EXPECT_EQ(otherTop.Height(), 1000);
}

// The widget splitter: the same rules on real widgets, driven by mouse events of the label.
class ResizerWidgetTest : public ::testing::Test {
  protected:
    SettingsFolder folder;
    QWidget window;
    // The window owns these three as their parent and deletes them. The splitter is declared last
    // and so is destroyed first, while the widgets it works on still exist.
    QWidget* top = new QWidget(&window);
    QLabel* bar = new QLabel(&window);
    QWidget* bottom = new QWidget(&window);
    Resizer splitter;

    void SetUp() override {
        // The two object names make up the key under which the position is stored.
        window.setObjectName("frmMain");
        bar->setObjectName("lblResizer");
        window.resize(400, 300);
        top->setGeometry(0, 0, 400, 100);
        // The gap of 3 px between 100 and 103 is the bar's place, 45 twips.
        bottom->setGeometry(0, 103, 400, 197);
        splitter.InitHorizontal(top, bar, bottom);
    }
    // The position within the label stays the same and only the global one changes, so a drag must
    // be measured globally; the label moves along with the split. sendEvent returns after the
    // event is handled, so the geometry can be checked straight away.
    void Mouse(QEvent::Type type, int globalY) {
        const QPointF at(5, 1);
        QMouseEvent event(type, at, at, QPointF(50, globalY), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    }
};

TEST_F(ResizerWidgetTest, DraggingTheLabelMovesThePanelsInPixels) {
    EXPECT_EQ(bar->geometry(), QRect(0, 100, 400, 3));
    EXPECT_EQ(splitter.Position(), 1500);
    int stopped = 0;
    QObject::connect(&splitter, &Resizer::Stoped, [&] { ++stopped; });
    const QColor face = bar->palette().color(QPalette::Window);

    Mouse(QEvent::MouseButtonPress, 500);
    EXPECT_TRUE(splitter.IsDragging());
    EXPECT_EQ(bar->palette().color(QPalette::Window), bar->palette().color(QPalette::Dark));
    Mouse(QEvent::MouseMove, 540);
    EXPECT_EQ(top->height(), 140);
    EXPECT_EQ(bar->y(), 140);
    // 40 px down: the panel starts at 140 + 3 and keeps the window's lower edge, 300 - 143 = 157.
    EXPECT_EQ(bottom->geometry(), QRect(0, 143, 400, 157));
    Mouse(QEvent::MouseButtonRelease, 540);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(bar->palette().color(QPalette::Window), face);
}

TEST_F(ResizerWidgetTest, QueryResizeAnswersThroughItsReference) {
    // The signal passes a reference and the slot runs during the emit, so its 1200 twips replace
    // the proposed 2100 before the panels move: 1200 / 15 = 80 px.
    QObject::connect(&splitter, &Resizer::QueryResize, [](int32_t& size) { size = 1200; });
    splitter.MoveSplit(600);
    EXPECT_EQ(top->height(), 80);
}

TEST_F(ResizerWidgetTest, ThePositionIsStoredUnderWindowAndBarName) {
    // With no stored value the split stays where the layout put it, 100 px or 1500 twips.
    splitter.SetPosFromRegistry("Glyphwright");  // nothing stored: stays
    EXPECT_EQ(splitter.Position(), 1500);

    splitter.ResizeFirstPanel(2400);
    splitter.SavePosToRegistry("Glyphwright");
    EXPECT_EQ(
        SettingsStore::GetSetting("Glyphwright", "Resizer", "frmMain.lblResizer.Position", ""),
        "2400");

    // A stored fraction is accepted: 1807.5 becomes 1808 twips, about 120.5 px, and the nearest
    // whole pixel is 121, or 1815 twips.
    SettingsStore::SaveSetting("Glyphwright", "Resizer", "frmMain.lblResizer.Position", "1807.5");
    splitter.SetPosFromRegistry("Glyphwright");
    EXPECT_EQ(splitter.Position(), 1815);  // 1808 twips, to the nearest pixel
}
