// SPDX-License-Identifier: GPL-3.0-or-later
// Two pages side by side as the printed Mushaf lies open: which pages face
// each other, where each stands, whether the pair fits its box, and the
// zoom that fits the pair to the box's width.
#pragma once

#include <optional>

namespace velmora {

// The pixels between the two pages as shown, in the window's units: the
// fold of the open book.
inline constexpr int kPairGap = 12;

// The page facing `page` in the open Mushaf: an odd page lies on the right
// with the page after it on its left (1 and 2, 3 and 4, ... 603 and 604).
// None for a page outside 1 to 604.
std::optional<int> FacingPage(int page);

// The page on the right of the open pair holding `page`: the odd one.
int RightHandPage(int page);

// The right-hand page of the pair `step` pairs on (1) or back (-1) from the
// one holding `page`, or none past either end.
std::optional<int> NeighbourPair(int page, int step);

// Whether two pages each `pageWidth` wide, with the fold between them, fit
// a box `boxWidth` wide, the room for the vertical scroll bar kept as it is
// for a single page.
bool PairFits(int boxWidth, int pageWidth);

// Where a pair of pages each `pageWidth` wide stands in a box `boxWidth`
// wide: the left edge of the left-hand page and of the right-hand page.
struct PairEdges {
    int left = 0;
    int right = 0;
};
PairEdges PairLeftEdges(int boxWidth, int pageWidth);

// The width the pair takes as shown, fold included.
int PairWidth(int pageWidth);

// The largest zoom at which the pair of pages, each `pictureWidth` picture
// pixels wide, fits a box `boxWidth` wide (page_zoom.h's FitWidth for the
// pair).
int FitPairWidth(int boxWidth, int pictureWidth);

}  // namespace velmora
