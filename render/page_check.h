// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a rendered page against the positions computed for it: each ayah's
// mark must take all of its ink and none of anyone else's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ayah_positions.h"
#include "page_geometry.h"

namespace velmora::render {

// Each piece is drawn on a canvas larger than its line's band, so that ink
// straying out of the band is seen rather than cut off: the band sits in the
// middle, with a band's height above and below and kOverhang columns at
// either side.
inline constexpr int kOverhang = 30;
inline constexpr int kCanvasWidth = kPageWidth + 2 * kOverhang;
inline constexpr int kCanvasHeight = 3 * kLineHeight;

// The ink drawn for one piece of a line, cut to the box that holds it.
// Surah and ayah are 0 for what belongs to no ayah (a surah heading, a basmala).
struct PieceInk {
    int line = 0;
    int surah = 0;
    int ayah = 0;
    PixelRect box;                       // in band coordinates; empty when nothing was drawn
    std::vector<std::uint8_t> coverage;  // box width x box height, row after row

    // Coverage at column x, row y of the line's band (both may lie outside it).
    std::uint8_t At(int x, int y) const {
        if (!box.Contains(x, y)) return 0;
        return coverage[static_cast<size_t>(y - box.top) * static_cast<size_t>(box.right - box.left + 1) +
                        static_cast<size_t>(x - box.left)];
    }
};

// The piece drawn on a canvas of kCanvasWidth x kCanvasHeight coverage values
// (rows `stride` bytes apart), with the band's top-left corner at canvas
// column kOverhang, row kLineHeight.
PieceInk CutPiece(int line, int surah, int ayah, const std::uint8_t* canvas, int stride);

// Every breach on the page, described for the build log: ink outside its
// band or on the band's first row, ink of an ayah outside the region its mark
// recolours, ink of anything else inside an ayah's region.
std::vector<std::string> CheckPage(int page, int lineCount, const std::vector<PieceInk>& pieces,
                                   const std::vector<AyahPosition>& ayahs);

}  // namespace velmora::render
