// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <algorithm>

#include "page_mark.h"

namespace velmora {
namespace {

int MemoHeight(const LayoutInput& in) {
    const int pageAreaKept = kDesignedPageAreaHeight + in.memoHeight + in.selectorHeight + kBottomMargin;
    const int spare = in.clientHeight - pageAreaKept;
    if (spare <= 0) return in.memoHeight;
    return std::min(in.memoHeight + spare / 2, std::max(kLargestMemoHeight, in.memoHeight));
}

// Never narrower than designed, so a short name keeps the designed row; and
// wider only by what the page area has grown beyond its designed width, so
// the designed window keeps its look.
int TransWidth(const LayoutInput& in, int boxWidth, int room) {
    const int grown = in.transWidth + std::max(boxWidth - kDesignedPageAreaWidth, 0);
    return std::max(in.transWidth, std::min({in.transWanted, room, grown}));
}

}  // namespace

WindowLayout LayOutWindow(const LayoutInput& in) {
    WindowLayout out;
    out.imageLeft = PageLeftEdge(in.boxWidth, in.pictureWidth);
    out.imageTop = 0;
    if (in.minimised) return out;

    RegionPlacement r;
    r.boxWidth = in.clientWidth > kDesignedClientWidth ? in.clientWidth - in.panelWidth - kPanelGap
                                                       : kDesignedPageAreaWidth;
    r.panelHeight = in.clientHeight > kHeightThreshold ? in.clientHeight : kMinimumPanelHeight;
    r.memoWidth = r.boxWidth;
    r.panelLeft = r.boxWidth + kPanelOffset;
    out.imageLeft = PageLeftEdge(r.boxWidth, in.pictureWidth);
    r.memoHeight = MemoHeight(in);
    r.memoTop = in.clientHeight - r.memoHeight - in.selectorHeight - kBottomMargin;
    r.transTop = r.memoTop + r.memoHeight + kMemoGap;
    r.langTop = r.transTop;
    r.label1Top = r.langTop + kLabelDrop;
    r.label2Top = r.transTop + kLabelDrop;
    // In a window shorter than the translation area the memo's top is above
    // the client area; a box cannot be given a negative height.
    r.boxHeight = in.memoVisible ? std::max(r.memoTop, 0) : in.clientHeight;
    if (in.layoutDirection == "rtl") {
        TranslationRowLefts row;
        row.label1 = r.boxWidth - kRightMargin - in.label1Width;
        row.lang = row.label1 - in.langWidth - kLabelGap;
        row.label2 = row.lang - in.label2Width - kGroupGap;
        // The row ends as far from the page area's left edge as it starts
        // from its right one.
        r.transWidth = TransWidth(in, r.boxWidth, row.label2 - kLabelGap - kRightMargin);
        row.trans = row.label2 - r.transWidth - kLabelGap;
        r.rowLefts = row;
    } else {
        r.transWidth = TransWidth(in, r.boxWidth, r.boxWidth - kRightMargin - in.transLeft);
    }
    out.regions = r;
    return out;
}

PlayButtonWidths SharePlayButtons(int pauseNeeds, int playNeeds) {
    constexpr int kButtons = kPauseWidth + kPlayWidth;
    PlayButtonWidths widths;
    // The wider of the two takes the other's spare width, then the gap's.
    const auto share = [&widths](int needs, int otherNeeds, int& wide, int& other) {
        wide = std::min(needs, kButtons - std::max(otherNeeds, 0));
        other = kButtons - wide;
        const int fromGap = std::min(needs - wide, kPlayButtonGap - kLeastPlayButtonGap);
        if (fromGap > 0) {
            wide += fromGap;
            widths.gap -= fromGap;
        }
    };
    if (pauseNeeds > kPauseWidth && playNeeds < kPlayWidth) {
        share(pauseNeeds, playNeeds, widths.pause, widths.play);
    } else if (playNeeds > kPlayWidth && pauseNeeds < kPauseWidth) {
        share(playNeeds, pauseNeeds, widths.play, widths.pause);
    }
    return widths;
}

}  // namespace velmora
