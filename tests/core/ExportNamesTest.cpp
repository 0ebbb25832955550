/*
 * Checks how names for the exported files are derived from whatever names the user has already
 * given, and how numbered part names are built from a bitmap name. The functions under test take
 * and return plain strings, so no file or folder has to exist.
 */
#include "output/ExportNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExportNames, ProposalsShareTheFolderOfWhatWasGiven) {
    struct Case {
        const char* what;
        ExportNameRequest request;
        ExportNames expected;  // Qeb, CHeader, Bitmap, Mask
    };
    // Fills a request in table order: four given paths, then the postprocessed and masked
    // switches. The variable name and the GP32 name stay fixed, so each proposed name can be
    // traced to one of them.
    const auto request = [](std::string qeb, std::string header, std::string bitmap,
                            std::string mask, bool postprocessed, bool masked) {
        ExportNameRequest r;
        r.Qeb = std::move(qeb);
        r.CHeader = std::move(header);
        r.Bitmap = std::move(bitmap);
        r.Mask = std::move(mask);
        r.VariableName = "arial10_pm";
        r.GP32FileName = "ARIAL10";
        r.Postprocessed = postprocessed;
        r.Masked = masked;
        return r;
    };
    // A name that is not read must not lend its folder either: in the second row "art/" is ignored
    // because the font is not postprocessed. A proposed mask follows the strip's title, so
    // "art/s.bmp" gives "art/s_mask.bmp" and not "art/arial10_pm_mask.bmp".
    const std::vector<Case> cases = {
        {"nothing given",
         request("", "", "", "", false, false),
         {"ARIAL10.qeb", "arial10_pm.h", "", ""}},
        {"retouched files are read only for a postprocessed font",
         request("", "", "art/s.bmp", "art/m.bmp", false, true),
         {"ARIAL10.qeb", "arial10_pm.h", "", ""}},
        {"bitmaps and header beside a given QEB file, which gets its extension",
         request("out/f", "", "", "", true, true),
         {"out/f.qeb", "out/arial10_pm.h", "out/arial10_pm.bmp", "out/arial10_pm_mask.bmp"}},
        {"QEB file and mask beside a given strip",
         request("", "", "art/s.bmp", "", true, true),
         {"art/ARIAL10.qeb", "art/arial10_pm.h", "art/s.bmp", "art/s_mask.bmp"}},
        {"everything given stays, the header gets its extension",
         request("q/f.qeb", "c/h", "b/s.bmp", "m/k.bmp", true, true),
         {"q/f.qeb", "c/h.h", "b/s.bmp", "m/k.bmp"}},
        {"an extension of up to four characters is kept; no mask without one",
         request("f.font", "h.hpp", "", "m/k.bmp", true, false),
         {"f.font", "h.hpp", "arial10_pm.bmp", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExportNames names = ProposeExportNames(c.request);
        EXPECT_EQ(names.Qeb, c.expected.Qeb);
        EXPECT_EQ(names.CHeader, c.expected.CHeader);
        EXPECT_EQ(names.Bitmap, c.expected.Bitmap);
        EXPECT_EQ(names.Mask, c.expected.Mask);
    }
}

TEST(ExportNames, BitmapNamesAndTheirParts) {
    const ExportNames proposed = ProposeBitmapNames("", "arial10_pm", true);
    EXPECT_EQ(proposed.Bitmap, "arial10_pm.bmp");
    EXPECT_EQ(proposed.Mask, "arial10_pm_mask.bmp");
    const ExportNames given = ProposeBitmapNames("fonts/s.bmp", "arial10_pm", false);
    EXPECT_EQ(given.Bitmap, "fonts/s.bmp");
    EXPECT_EQ(given.Mask, "");

    // The number goes between title and extension, so ".bmp" is taken off first and put back after
    // the 3.
    EXPECT_EQ(PartBitmapName("fonts/arial10_pm_mask.bmp", 3), "fonts/arial10_pm_mask3.bmp");
    // The title loses only a short extension; parts are always bitmaps.
    EXPECT_EQ(PartBitmapName("fonts/strip", 1), "fonts/strip1.bmp");
    // The dot in the folder "a.b" must not be taken for the start of an extension.
    EXPECT_EQ(PartBitmapName("a.b/strip.longext", 2), "a.b/strip.longext2.bmp");
}

}  // namespace
