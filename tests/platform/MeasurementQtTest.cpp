#include <gtest/gtest.h>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/QtSurface.h"

namespace {

// The default project measured with real faces: every default character has ink, and the
// spacing values are sane.
TEST(MeasurementOnQt, DefaultProjectIsFullyInked) {
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(face);
        QtSurface surface;
        MeasuringSurfaceScope scope(surface);
        Lettrix project;
        project.SetTTFName(face);
        project.CalculateMetrics();
        ASSERT_EQ(project.Characters().size(), 130u);
        int inked = 0;
        for (const Char& c : project.Characters()) {
            inked += c.Inked() ? 1 : 0;
        }
        EXPECT_EQ(inked, 130);
        EXPECT_GE(project.LineSep(), 0);
        EXPECT_GT(project.DefaultHeight(), 0);
        EXPECT_EQ(project.DefaultWidth(), surface.TextWidth(" "));
        EXPECT_GT(project.DefaultWidth(), 0);
        EXPECT_EQ(project.GetDefaultWidth(), project.DefaultWidth());
    }
}

}  // namespace
