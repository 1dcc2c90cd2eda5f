// SPDX-License-Identifier: GPL-3.0-or-later
// The range of ayahs drawn over the page: a light tint behind its lines,
// unlike the blue of the mark, which stays readable on top of it.
#pragma once

#include <cairo.h>

#include <vector>

#include "mushaf/range_choice.h"

namespace velmora {

// Tints the blocks (pixels of the picture at its natural size) on a page
// drawn at `scale` units per such pixel, in the day's or the night's colours.
void DrawRangeTint(cairo_t* cr, const std::vector<PixelBlock>& blocks, double scale, bool night);

}  // namespace velmora
