// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_geometry.h"

#include <gtest/gtest.h>

#include <tuple>

namespace velmora::render {
namespace {

using Block = std::tuple<int, int, int, int>;  // left, top, right, bottom

// Turning each rectangle into a tuple lets one EXPECT_EQ compare whole lists, and a mismatch
// prints all four edges in the order left, top, right, bottom.
std::vector<Block> Blocks(const std::vector<PixelRect>& rects) {
    std::vector<Block> out;
    for (const PixelRect& r : rects) out.emplace_back(r.left, r.top, r.right, r.bottom);
    return out;
}

TEST(PageGeometry, MarksTheBlocksTheAyahMarkRecolours) {
    struct Case {
        const char* what;
        int firstLine, lastLine, firstX, lastX;
        std::vector<Block> blocks;
    };
    const Case cases[] = {
        {"1:1", 2, 2, 510, 33, {{33, 61, 509, 119}}},
        {"1:4", 4, 4, 263, 44, {{44, 181, 262, 239}}},
        {"1:7", 6, 8, 254, 171, {{1, 301, 253, 359}, {1, 360, 509, 419}, {171, 421, 509, 479}}},
        {"basmala line", 2, 2, 510, 1, {{1, 61, 509, 119}}},
        {"one line to its end: never column 0", 3, 3, 200, 0, {{1, 121, 199, 179}}},
        {"two lines: no middle block", 14, 15, 300, 0, {{1, 781, 299, 839}, {0, 841, 509, 899}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Blocks(MarkRegion(c.firstLine, c.lastLine, c.firstX, c.lastX)), c.blocks) << c.what;
    }
}

TEST(PageGeometry, PutsASharedBoundaryInTheGap) {
    struct Case {
        int earlierLeft, laterRight;
        std::optional<int> boundary;
    };
    // The boundary is the midpoint rounded up: 300 and 289 give 294.5, so 295. Touching or
    // overlapping ink leaves no gap and so no boundary.
    for (const Case c : {Case{300, 289, 295},
                         {300, 298, 299},
                         {300, 299, 300},
                         {300, 300, std::nullopt},
                         {300, 310, std::nullopt}}) {
        EXPECT_EQ(SharedBoundary(c.earlierLeft, c.laterRight), c.boundary)
            << c.earlierLeft << " " << c.laterRight;
        if (const auto b = SharedBoundary(c.earlierLeft, c.laterRight)) {
            EXPECT_LE(c.laterRight, *b - 1) << "the later ayah's mark ends at b - 1";
            EXPECT_GE(c.earlierLeft, *b) << "the earlier ayah's mark starts at b";
        }
    }
}

TEST(PageGeometry, KnowsPageSizesAndBands) {
    EXPECT_EQ(PageHeight(1), 600);
    EXPECT_EQ(PageHeight(2), 600);
    // Pages 1 and 2 have room for ten 60-pixel bands, the later pages for fifteen; BandTop(15) is
    // 14 * 60 = 840, which ends exactly at 900.
    EXPECT_EQ(PageHeight(3), 900);
    EXPECT_EQ(PageHeight(604), 900);
    EXPECT_EQ(BandTop(1), 0);
    EXPECT_EQ(BandTop(15), 840);
    const PixelRect band = MarkedBand(2);
    EXPECT_EQ(Block(band.left, band.top, band.right, band.bottom), Block(0, 61, 509, 119));
    EXPECT_EQ(kTextWidth, 486);
}

}  // namespace
}  // namespace velmora::render
