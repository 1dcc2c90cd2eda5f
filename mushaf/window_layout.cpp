// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <algorithm>

#include "page_mark.h"

namespace velmora {

// Computes the whole layout from its input alone and returns it, touching no widget. Order
// matters, as later values build on earlier ones: the page area's width, then the memo's top, then
// the rows below it.
WindowLayout LayOutWindow(const LayoutInput& in) {
    WindowLayout out;
    out.imageLeft = PageLeftEdge(in.boxWidth, in.pictureWidth);
    out.imageTop = 0;
    if (in.minimised) return out;

    RegionPlacement r;
    // With a 212 panel, a client width of 900 gives 900 - 212 - 10 = 678.
    r.boxWidth = in.clientWidth > kDesignedClientWidth ? in.clientWidth - in.panelWidth - kPanelGap
                                                       : kDesignedPageAreaWidth;
    r.panelHeight = in.clientHeight > kHeightThreshold ? in.clientHeight : kMinimumPanelHeight;
    r.memoWidth = r.boxWidth;
    r.panelLeft = r.boxWidth + kPanelOffset;
    out.imageLeft = PageLeftEdge(r.boxWidth, in.pictureWidth);
    // Client height 600, memo 91 and selector 30 put the memo at 472 and the selectors at 565.
    r.memoTop = in.clientHeight - in.memoHeight - in.selectorHeight - kBottomMargin;
    r.transTop = r.memoTop + in.memoHeight + kMemoGap;
    r.langTop = r.transTop;
    r.label1Top = r.langTop + kLabelDrop;
    r.label2Top = r.transTop + kLabelDrop;
    // In a window shorter than the translation area the memo's top is above
    // the client area; a box cannot be given a negative height.
    r.boxHeight = in.memoVisible ? std::max(r.memoTop, 0) : in.clientHeight;
    if (in.layoutDirection == "rtl") {
        TranslationRowLefts row;
        // Runs leftwards from the page area's right edge, each left needing the one before.
        row.label1 = r.boxWidth - kRightMargin - in.label1Width;
        row.lang = row.label1 - in.langWidth - kLabelGap;
        row.label2 = row.lang - in.label2Width - kGroupGap;
        row.trans = row.label2 - in.transWidth - kLabelGap;
        r.rowLefts = row;
    }
    out.regions = r;
    return out;
}

}  // namespace velmora
