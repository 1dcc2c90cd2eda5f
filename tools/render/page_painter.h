// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a page: each line set by the composer, each ayah's piece of a line
// drawn on its own so that the checks can tell whose ink is where.
#pragma once

#include <cstdint>
#include <vector>

#include "ayah_positions.h"
#include "heading_band.h"
#include "layout/mushaf_layout.h"
#include "line_composer.h"
#include "page_check.h"
#include "page_font.h"

namespace velmora::render {

struct RenderedPage {
    int page = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // kPageWidth x height, ink over paper, 0 to 255
    std::vector<PieceInk> pieces;        // in reading order
    std::vector<AyahPosition> ayahs;
    std::vector<int> unfilledLines;  // full lines of print that could only be centred here
    int tatweels = 0;
    int strokes = 0;
    double widestSpace = 0;  // the widest space on the page, in space widths
};

class PagePainter {
public:
    // The fonts of text lines and the baseline of every line from the top of
    // its band; the band that draws surah headings.
    PagePainter(const TextFonts& text, int baseline, const HeadingBand& heading)
        : text_(text), heading_(heading), baseline_(baseline) {}

    // Draws the page from its lines of the layout (in order). Throws
    // std::runtime_error when the ink of two ayahs cannot be told apart or a
    // line does not fit, MissingGlyph when the font cannot draw a text.
    RenderedPage Paint(int page, const std::vector<const layout::LayoutLine*>& lines) const;

private:
    TextFonts text_;
    const HeadingBand& heading_;
    int baseline_;
};

}  // namespace velmora::render
