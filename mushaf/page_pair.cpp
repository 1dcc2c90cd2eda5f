// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_pair.h"

#include "corpus/page_picture.h"
#include "mushaf/page_zoom.h"

namespace velmora {
namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 604;
// The scroll bar's room a box keeps beside its page (page_zoom.h's FitWidth).
constexpr int kBoxSpare = 21;

}  // namespace

std::optional<int> FacingPage(int page) {
    if (page < kFirstPage || page > kLastPage) return std::nullopt;
    return page % 2 == 1 ? page + 1 : page - 1;
}

int RightHandPage(int page) {
    return page % 2 == 1 ? page : page - 1;
}

std::optional<int> NeighbourPair(int page, int step) {
    const int right = RightHandPage(page) + 2 * step;
    if (right < kFirstPage || right > kLastPage) return std::nullopt;
    return right;
}

int PairWidth(int pageWidth) {
    return 2 * pageWidth + kPairGap;
}

bool PairFits(int boxWidth, int pageWidth) {
    return pageWidth > 0 && PairWidth(pageWidth) + kBoxSpare <= boxWidth;
}

PairEdges PairLeftEdges(int boxWidth, int pageWidth) {
    PairEdges edges;
    edges.left = PageLeftEdge(boxWidth, PairWidth(pageWidth));
    edges.right = edges.left + pageWidth + kPairGap;
    return edges;
}

int FitPairWidth(int boxWidth, int pictureWidth) {
    // Each page fits its half of what the box holds beside the scroll bar.
    const int half = (boxWidth - kBoxSpare - kPairGap) / 2;
    return FitWidth(half + kBoxSpare, pictureWidth);
}

}  // namespace velmora
