#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "model/ProgressScope.h"
#include "support/FakeProgress.h"

namespace {

// A bar whose updates fail, as a bar whose window went away might.
class BrokenProgress : public FakeProgress {
  public:
    void SetValue(int) override { throw std::runtime_error("gone"); }
    void SetVisible(bool v) override {
        FakeProgress::SetVisible(v);
        if (!v) {
            throw std::runtime_error("gone");
        }
    }
};

TEST(ProgressScope, ShowsCountsAndHidesOnEveryWayOut) {
    FakeProgress bar;
    try {
        ProgressScope scope(&bar, 10);
        EXPECT_TRUE(bar.visible);
        EXPECT_EQ(bar.min, 0);
        EXPECT_EQ(bar.max, 10);
        EXPECT_EQ(bar.value, 0);
        scope.Step();
        scope.Step();
        EXPECT_EQ(bar.value, 2);
        scope.Reached(7);
        EXPECT_EQ(bar.value, 7);
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(bar.shown, 1);

    // A count beyond int moves the bar in coarser steps, never past its maximum.
    const int64_t huge = int64_t{1} << 40;
    {
        ProgressScope scope(&bar, huge);
        scope.Reached(huge);
        EXPECT_GT(bar.max, 0);
        EXPECT_EQ(bar.value, bar.max);
    }

    // A failing bar neither stops the work nor escapes the scope.
    BrokenProgress broken;
    EXPECT_NO_THROW({
        ProgressScope scope(&broken, 3);
        scope.Step();
    });
    EXPECT_NO_THROW({
        ProgressScope none(nullptr, 3);
        none.Step();
    });
}

}  // namespace
