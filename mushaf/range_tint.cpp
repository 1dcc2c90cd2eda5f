// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/range_tint.h"

namespace velmora {

void DrawRangeTint(cairo_t* cr, const std::vector<PixelBlock>& blocks, double scale, bool night) {
    if (blocks.empty()) return;
    cairo_save(cr);
    for (const PixelBlock& b : blocks) {
        if (b.right < b.left || b.bottom < b.top) continue;
        cairo_rectangle(cr, b.left * scale, b.top * scale, (b.right - b.left + 1) * scale,
                        (b.bottom - b.top + 1) * scale);
    }
    if (night) {
        // The dark paper is lifted to a dim green; the light text stays light.
        cairo_set_source_rgba(cr, 0.40, 0.80, 0.45, 0.20);
    } else {
        // Multiplied, the paper turns pale green while black text stays black
        // and the blue mark stays a clear blue.
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, 0.86, 0.97, 0.86);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace velmora
