// SPDX-License-Identifier: GPL-3.0-or-later
// Sets one line of a page: shapes its items, justifies a text line to the
// full text width and places every item on the page's x axis.
#pragma once

#include <string>
#include <vector>

#include "ayah_signs.h"
#include "page_font.h"
#include "page_geometry.h"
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

// The widest a line's letters may be drawn, against their natural width:
// never wider. A line that is short of the text width is filled by kashida
// and then by its spaces, as a scribe fills it, never by drawing the letters
// out sideways. Amiri Quran's letters are narrower than the print's, and at
// the size its marks allow its lines fall far short: a build set in it draws
// them up to 12 % wider, as far as a line 86 % full, before kashida and
// spaces take the rest.
#ifdef VELMORA_PAGE_LETTERS_WIDEN
inline constexpr double kWidestLetters = 1.12;
inline constexpr double kBroadenedFill = 0.86;
#else
inline constexpr double kWidestLetters = 1.0;
inline constexpr double kBroadenedFill = 0;
#endif
// A line wider than the text width draws its letters this much closer at
// most before its spaces give way, as the print writes its most crowded lines
// a little closer.
inline constexpr double kNarrowestLetters = 0.82;

struct ComposedLine {
    std::vector<LineItem> items;
    std::vector<ShapedText> shapes;  // one per item, at the font's natural width
    std::vector<double> lefts;       // page x of each item's left edge
    double letterScale = 1;          // horizontal scale of the words' glyphs (signs keep theirs)
    bool centred = false;
    int tatweels = 0;
    int strokes = 0;           // words lengthened
    double spaceWidening = 0;  // added to every stretchable space

    double ScaleOf(size_t i) const { return items[i].ornament ? 1 : letterScale; }
    double WidthOf(size_t i) const { return shapes[i].width * ScaleOf(i); }
};

// The width of a line with its items side by side and plain spaces between them.
double NaturalWidth(const TextFonts& fonts, const std::vector<LineItem>& items);

// The narrowest width of a line: its items side by side, a no-break space
// where a word and its ornament meet and the tightest space the justification
// allows between words. The font size is chosen so that every line fits.
double TightestWidth(const TextFonts& fonts, const std::vector<LineItem>& items);

enum class LineSetting {
    Justified,  // filled to the text width, unless it cannot be filled well: then centred
    Centred,    // natural width, centred
};

// A text line set as asked, justified to a measure of `width` pixels centred
// on the page. Throws std::runtime_error for a line that does not fit the
// measure even at its tightest.
ComposedLine ComposeTextLine(const TextFonts& fonts, std::vector<LineItem> items, LineSetting setting,
                             double width = kTextWidth);

// One piece of text centred on the page (a heading's name, a basmala).
ComposedLine ComposeCentred(const PageFont& font, const std::string& text);

}  // namespace velmora::render
