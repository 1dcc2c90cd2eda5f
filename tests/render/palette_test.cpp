// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/palette.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

TEST(Palette, KeepsPaperAboveAndEveryInkShadeBelowTheMarksThreshold) {
    const Palette& palette = PagePalette();
    EXPECT_EQ(palette[0], kPaper);
    EXPECT_GE(palette[0].blue, kPaperBlueAtLeast);
    // Starts at 1 because entry 0 is the paper, and because each shade is compared with the one
    // before it.
    for (int i = 1; i < kPaletteSize; ++i) {
        EXPECT_LE(palette[i].blue, kInkBlueAtMost) << i;
        EXPECT_LT(palette[i].red, palette[i - 1].red) << i << ": each shade darker than the one before";
    }
    EXPECT_EQ(palette[kPaletteSize - 1], kInk);
}

TEST(Palette, MapsCoverageToTheNearestShade) {
    struct Case {
        int coverage, index;
    };
    // Fifteen steps over 255 make 17 per shade, so the change falls between 8 and 9 (0.47 and 0.53
    // of a step) and again between 246 and 247.
    for (const Case c : {Case{0, 0}, {8, 0}, {9, 1}, {17, 1}, {128, 8}, {246, 14}, {247, 15}, {255, 15}}) {
        EXPECT_EQ(PaletteIndex(static_cast<std::uint8_t>(c.coverage)), c.index) << c.coverage;
    }
    // The counter is an int because an 8-bit one would wrap at 255 and never end the loop.
    for (int c = 1; c < 256; ++c) {
        EXPECT_GE(PaletteIndex(static_cast<std::uint8_t>(c)), PaletteIndex(static_cast<std::uint8_t>(c - 1)))
            << c;
    }
}

}  // namespace
}  // namespace velmora::render
