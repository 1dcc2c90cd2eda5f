// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a layout line into the pieces of text the renderer shapes one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/mushaf_layout.h"

namespace velmora::render {

// The signs that stand in a text line as items of their own besides the
// ayah-end ornament (U+06DD with the ayah's number): the rub-el-hizb, before
// the ayah it opens, and the sajdah sign, after the word of prostration.
inline constexpr std::string_view kAyahEnd = "\u06DD";
inline constexpr std::string_view kRubElHizb = "\u06DE";
inline constexpr std::string_view kSajdah = "\u06E9";

// The text as the print writes it: the data's round sukun (U+0652) is the
// print's small head of khah (U+06E1), which the font draws for it.
std::string PrintedForm(std::string_view text);

// The end-of-ayah ornament holding an ayah number written in Arabic-Indic
// digits; the font composes U+06DD and the digits that follow it into one sign.
std::string AyahEndOrnament(std::string_view digits);

// One piece of a text line, shaped and drawn as a unit: a word, a sign
// written before a word (the rub-el-hizb), the sajdah sign or an ayah's
// end ornament.
struct LineItem {
    std::string text;
    int surah = 0;
    int ayah = 0;
    // A sign rather than a word: the end-of-ayah ornament with its number,
    // the rub-el-hizb or the sajdah sign, drawn a little larger and never
    // lengthened.
    bool ornament = false;
    // The gap after this item (to its left) is an ordinary space that
    // justification may widen; false where a sign keeps to its word (the gap
    // keeps a plain space's width) and after the line's last item.
    bool stretchableGapAfter = false;
    // The first item of its line, at the right margin: a sign that keeps
    // clear of the word before it needs no room there.
    bool opensLine = false;
};

// The items of a text line in reading order (right to left on the page).
std::vector<LineItem> LineItems(const layout::LayoutLine& line);

}  // namespace velmora::render
