// The drawing code names the header's offsets on its own (it is C and stands alone); this
// holds every name to the core's, so a field moved on one side cannot go unnoticed.
#include <gtest/gtest.h>

#include "QebFontLayout.h"
#include "output/QebFormat.h"

// Pairs each value exported by QebFontLayout.c with the core's constant at the same index and
// compares them one by one. The values are fixed when each side is compiled, so no font is opened
// and nothing has to be set up first.
TEST(QebFontLayout, EveryOffsetSizeAndFlagOfTheDrawingCodeIsTheCores) {
    namespace At = Qeb::Offset;
    // The order must be that of qeb_layout_names: index 2, for example, is the flags offset in
    // both. An entry left out here would shift the later ones against the wrong values and leave a
    // null name and a zero at the end.
    const struct {
        const char* name;
        unsigned long core;
    } expected[QEB_LAYOUT_COUNT] = {
        {"QEB_HEADER_SIZE", Qeb::HeaderSize},
        {"QEB_AT_VERSION", At::Version},
        {"QEB_AT_FLAGS", At::Flags},
        {"QEB_AT_FONT_SIZE", At::FontSize},
        {"QEB_AT_NAME", At::FontName},
        {"QEB_NAME_SIZE", Qeb::NameSize},
        {"QEB_AT_FILE_SIZE", At::FileSize},
        {"QEB_AT_BITMAP", At::BitmapOffset},
        {"QEB_AT_MASK", At::MaskOffset},
        {"QEB_AT_TRANSPARENT", At::TransparentColor},
        {"QEB_AT_SHADOW_COLOR", At::ShadowColor},
        {"QEB_AT_BITMAP_WIDTH", At::BitmapWidth},
        {"QEB_AT_BITMAP_HEIGHT", At::BitmapHeight},
        {"QEB_AT_DEFAULT_WIDTH", At::DefaultWidth},
        {"QEB_AT_DEFAULT_HEIGHT", At::DefaultHeight},
        {"QEB_AT_MASK_WIDTH_INC", At::MaskWidthInc},
        {"QEB_AT_MASK_HEIGHT_INC", At::MaskHeightInc},
        {"QEB_AT_SHADOW_OX", At::ShadowOX},
        {"QEB_AT_SHADOW_OY", At::ShadowOY},
        {"QEB_AT_SHADOW_X", At::ShadowXPos},
        {"QEB_AT_SHADOW_Y", At::ShadowYPos},
        {"QEB_AT_LINE_SEPARATION", At::LineSeparation},
        {"QEB_AT_CHAR_SEPARATION", At::CharSeparation},
        {"QEB_AT_COUNT", At::CharCount},
        {"QEB_FLAG_COLOR16", QebFlag::Color16},
        {"QEB_FLAG_BITMAP_RLE", QebFlag::BitmapRle},
        {"QEB_FLAG_MASK", QebFlag::Mask},
        {"QEB_FLAG_MASK_RLE", QebFlag::MaskRle},
        {"QEB_FLAG_SHADOW", QebFlag::ShadowMask},
        {"QEB_FLAG_INDENTS", QebFlag::Indents},
    };
    for (int i = 0; i < QEB_LAYOUT_COUNT; ++i) {
        // The array carries no names, so the message takes them from this table; EXPECT lets one
        // run list every entry that differs.
        EXPECT_EQ(qeb_layout_names[i], expected[i].core) << expected[i].name;
    }
}
