// SPDX-License-Identifier: GPL-3.0-or-later
// The size at which a text fits the box the design gives it: texts come from
// language files of any length and scripts of any height, and a place of
// fixed size shows them whole by setting them smaller.
#pragma once

#include <functional>
#include <utility>

namespace velmora {

// Width and height, in pixels, of a text set at a size (in pixels).
using MeasureAt = std::function<std::pair<int, int>(double size)>;

// The largest size, from `largest` down by half pixels, at which the text
// fits width x height; `smallest` when none does.
double FittingTextSize(const MeasureAt& measure, int width, int height, double largest, double smallest);

}  // namespace velmora
