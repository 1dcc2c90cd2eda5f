// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_row.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 7;
constexpr int kGap = 5;
// One less than the five controls placed; a control added to the row needs this raised too, or the
// edit comes out too wide.
constexpr int kGaps = 4;

}  // namespace

SearchTopRow SearchTopRowFor(bool mirrored, int clientWidth, int scopeWidth, int letterFormsWidth,
                             int btnSearchWidth, int btnClearWidth) {
    const int others = scopeWidth + letterFormsWidth + btnSearchWidth + btnClearWidth;
    // With 353 pixels of other controls, a client width of 439 leaves 439 - 8 - 7 - 353 - 20 = 51.
    // Once the floor of 1 applies, the row runs past the right margin.
    const int editWidth = std::max(clientWidth - kLeftMargin - kRightMargin - others - kGaps * kGap, 1);
    SearchTopRow row{
        {0, editWidth}, {0, scopeWidth}, {0, letterFormsWidth}, {0, btnSearchWidth}, {0, btnClearWidth}};
    // Pointers into row, so reversing them changes only the order of placing; each width stays
    // with its control.
    std::array<RowPlace*, 5> order = {&row.txtSearch, &row.scope, &row.letterForms, &row.btnSearch,
                                      &row.btnClear};
    if (mirrored) std::reverse(order.begin(), order.end());
    int left = kLeftMargin;
    for (RowPlace* place : order) {
        place->left = left;
        left += place->width + kGap;
    }
    return row;
}

int SearchTopRowWidthFor(int txtSearchWidth, int scopeWidth, int letterFormsWidth, int btnSearchWidth,
                         int btnClearWidth) {
    // Inverse of the edit width sum in SearchTopRowFor, so both must count the same margins and
    // gaps.
    return kLeftMargin + txtSearchWidth + scopeWidth + letterFormsWidth + btnSearchWidth + btnClearWidth +
           kGaps * kGap + kRightMargin;
}

}  // namespace velmora
