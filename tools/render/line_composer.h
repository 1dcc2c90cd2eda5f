// SPDX-License-Identifier: GPL-3.0-or-later
// Sets one line of a page: shapes its items, justifies a text line to the
// full text width and places every item on the page's x axis.
#pragma once

#include <string>
#include <vector>

#include "ayah_signs.h"
#include "page_font.h"
#include "page_text.h"

namespace velmora::render {

// The fonts of text lines: the text's own, and a larger one for the
// end-of-ayah ornaments, whose numbers must stay legible.
struct TextFonts {
    const PageFont& text;
    const PageFont& ornament;
    ShapedText Shape(const LineItem& item) const {
        return item.ornament ? ShapeSign(text, ornament, item) : text.Shape(item.text);
    }
};

struct ComposedLine {
    std::vector<LineItem> items;
    std::vector<ShapedText> shapes;  // one per item
    std::vector<double> lefts;       // page x of each item's left edge
    bool centred = false;
    int tatweels = 0;
    double spaceWidening = 0;  // added to every stretchable space
};

// The narrowest width of a line: its items side by side, a no-break space
// where a word and its ornament meet and the tightest space the justification
// allows between words. The font size is chosen so that every line fits.
double TightestWidth(const TextFonts& fonts, const std::vector<LineItem>& items);

enum class LineSetting {
    Justified,    // filled to the text width
    ClosesSurah,  // filled, unless too short to be filled well: then centred
    Centred,      // natural width, centred
};

// A text line set as asked. Throws std::runtime_error for a line that does
// not fit the text width even at its tightest.
ComposedLine ComposeTextLine(const TextFonts& fonts, std::vector<LineItem> items, LineSetting setting);

// One piece of text centred on the page (a heading's name, a basmala).
ComposedLine ComposeCentred(const PageFont& font, const std::string& text);

}  // namespace velmora::render
