// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a layout line into the pieces of text the renderer shapes one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layout/mushaf_layout.h"

namespace velmora::render {

// The data writes the open tanween forms with code points the font draws
// wrongly or not at all (U+0657, U+065E, U+0656); gives the text with the
// proper open fathatan, dammatan and kasratan (U+08F0 to U+08F2).
std::string WithOpenTanween(std::string_view text);

// The end-of-ayah ornament holding an ayah number written in Arabic-Indic
// digits; the font composes U+06DD and the digits that follow it into one sign.
std::string AyahEndOrnament(std::string_view digits);

// One piece of a text line, shaped and drawn as a unit: a word, a sign
// written before a word (the rub-el-hizb) or an ayah's end ornament.
struct LineItem {
    std::string text;
    int surah = 0;
    int ayah = 0;
    // An ornament rather than a word: the end-of-ayah sign with its number or
    // the rub-el-hizb sign, drawn a little larger and never lengthened.
    bool ornament = false;
    // The gap after this item (to its left) is an ordinary space that
    // justification may widen; false for a no-break space, which keeps its
    // width, and for the line's last item.
    bool stretchableGapAfter = false;
};

// The items of a text line in reading order (right to left on the page).
std::vector<LineItem> LineItems(const layout::LayoutLine& line);

}  // namespace velmora::render
