// SPDX-License-Identifier: GPL-3.0-or-later
// The search window's top row with its options: where each control stands
// for a client width and the controls' widths.
#pragma once

namespace velmora {

struct RowPlace {
    int left;
    int width;
};

struct SearchTopRow {
    RowPlace txtSearch, scope, letterForms, btnSearch, btnClear;
};

// The row runs from 8 pixels inside the left edge to 7 inside the right one,
// with gaps of 5. Left to right it holds the edit, the scope choice, the
// check box, Search and Clear; a right-to-left language mirrors the order.
// The edit takes the width the others leave, at least one pixel, so the
// buttons keep their distance from the edge they stand at.
SearchTopRow SearchTopRowFor(bool mirrored, int clientWidth, int scopeWidth, int letterFormsWidth,
                             int btnSearchWidth, int btnClearWidth);

// The client width at which the edit has its designed width beside the
// others.
int SearchTopRowWidthFor(int txtSearchWidth, int scopeWidth, int letterFormsWidth, int btnSearchWidth,
                         int btnClearWidth);

}  // namespace velmora
