// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_fit.h"

namespace velmora {

// Tries sizes downward and stops at the first fit; the smallest is returned without being
// measured.
double FittingTextSize(const MeasureAt& measure, int width, int height, double largest, double smallest) {
    for (double size = largest; size > smallest; size -= 0.5) {
        const auto [w, h] = measure(size);
        if (w <= width && h <= height) return size;
    }
    return smallest;
}

}  // namespace velmora
