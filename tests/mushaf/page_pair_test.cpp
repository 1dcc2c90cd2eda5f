// SPDX-License-Identifier: GPL-3.0-or-later
// Which pages face each other in the open Mushaf, how the pair turns, and
// whether and where it fits its box.
#include "mushaf/page_pair.h"

#include <gtest/gtest.h>

#include <optional>

#include "mushaf/page_zoom.h"

namespace velmora {
namespace {

// Pages are numbered 1 to 604 and a pair is named by its odd, right-hand page, so both of its
// pages give the same neighbours. From page 4 the pair is 3, the next is 3 + 2 = 5 and the
// previous 3 - 2 = 1; the first and last pairs have no neighbour beyond them.
TEST(PagePair, TheOddPageFacesThePageAfterItAndPairsTurnTwoPagesAtATime) {
    const struct {
        int page;
        std::optional<int> facing;
        int right;
        std::optional<int> next, previous;
    } cases[] = {
        {1, 2, 1, 3, std::nullopt},
        {2, 1, 1, 3, std::nullopt},
        {3, 4, 3, 5, 1},
        {4, 3, 3, 5, 1},
        {50, 49, 49, 51, 47},
        {603, 604, 603, std::nullopt, 601},
        {604, 603, 603, std::nullopt, 601},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FacingPage(c.page), c.facing) << c.page;
        EXPECT_EQ(RightHandPage(c.page), c.right) << c.page;
        EXPECT_EQ(NeighbourPair(c.page, 1), c.next) << c.page;
        EXPECT_EQ(NeighbourPair(c.page, -1), c.previous) << c.page;
    }
    // Odd and even alone would pair 605 with 606 and 0 with -1, so the range has to be checked
    // first.
    for (const int outside : {0, -1, 605}) EXPECT_EQ(FacingPage(outside), std::nullopt) << outside;
}

TEST(PagePair, ThePairFitsWhereBothPagesTheFoldAndTheScrollBarsRoomDo) {
    const struct {
        int box, page;
        bool fits;
        PairEdges edges;
    } cases[] = {
        // 510 + 12 + 510, and the 21 pixels a single page keeps beside it.
        {1053, 510, true, {0, 522}},   {1052, 510, false, {}},       {531, 510, false, {}},
        {1600, 510, true, {274, 796}}, {1600, 765, true, {19, 796}}, {1600, 0, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PairFits(c.box, c.page), c.fits) << c.box << " " << c.page;
        // Where the pair does not fit, the edges in the table are mere fillers and are not
        // compared.
        if (!c.fits) continue;
        // At 1600 with pages of 510, taking away 1032 and 21 leaves 547; half of it rounded up is
        // 274, and the right page starts 522 further on, at 796.
        const PairEdges edges = PairLeftEdges(c.box, c.page);
        EXPECT_EQ(edges.left, c.edges.left) << c.box << " " << c.page;
        EXPECT_EQ(edges.right, c.edges.right) << c.box << " " << c.page;
    }
}

TEST(PagePair, FittingTheWidthGivesTheLargestZoomAtWhichThePairFits) {
    for (int box = 600; box <= 5000; ++box) {
        const int rows = FitPairWidth(box, 510);
        const bool fits = PairFits(box, static_cast<int>(ScaledEdge(510, rows)));
        // The smallest zoom is left out because it is a floor, which may be returned even where
        // the pair is too wide for the box.
        if (rows > kSmallestRows) {
            EXPECT_TRUE(fits) << box;
        }
        // One row more must not fit, or the result was not the largest; at the upper limit there
        // is no larger zoom to try.
        if (fits && rows < kLargestRows) {
            EXPECT_FALSE(PairFits(box, static_cast<int>(ScaledEdge(510, rows + 1)))) << box;
        }
    }
    EXPECT_EQ(FitPairWidth(1053, 510), kNaturalRows);
    EXPECT_EQ(FitPairWidth(1052, 510), kNaturalRows - 1);
}

}  // namespace
}  // namespace velmora
