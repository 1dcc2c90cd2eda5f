// SPDX-License-Identifier: GPL-3.0-or-later
// Where each ayah begins and ends on its page, from the ink of its pieces.
#pragma once

#include <vector>

#include "render/ayah_positions_file.h"

namespace velmora::render {

// The part of one ayah that stands on one line, with the columns its ink
// spans (inclusive).
struct PieceSpan {
    int surah = 0;
    int ayah = 0;
    int line = 0;
    int inkLeft = 0;
    int inkRight = 0;
};

using layout::AyahPosition;

// The positions of the ayahs of one page, from its pieces in reading order
// (lines top to bottom, each line right to left). Throws std::runtime_error
// when two ayahs' ink on a shared line leaves no column between them.
std::vector<AyahPosition> PlaceAyahs(int page, const std::vector<PieceSpan>& pieces);

}  // namespace velmora::render
