// SPDX-License-Identifier: GPL-3.0-or-later
// The words a memoriser marked, tinted on the page: orange behind a mistake,
// lilac behind a word only hesitated on. Both are far from the blue of the
// mark and the pale green of the range, and from the red and green signs in
// the margin; the text stays as it is drawn.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "bookmarks/user_store.h"
#include "render/word_box_table.h"

namespace velmora {

// A marked word's ink (pixels of the picture at its natural size, bounds
// inclusive) and whether any of its marks is a mistake.
struct TintedWord {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool mistake = false;
    friend bool operator==(const TintedWord&, const TintedWord&) = default;
};

// The paper's colour behind a mistake and a hesitation by day (multiplied
// with the page, so text stays black and the blue mark stays blue), and the
// colour laid over the dark paper at night with its opacity.
struct WordTint {
    double red, green, blue, alpha;
};
WordTint WordTintOf(bool mistake, bool night);

// The page's words (its boxes, in reading order) that have marks, with the
// AyahIndex of each box's surah and ayah as `ayahIndexOf` gives it.
std::vector<TintedWord> TintedWordsOf(
    std::span<const layout::WordBox> boxes, std::vector<WordMark> marks,
    const std::function<std::optional<int>(int surah, int ayah)>& ayahIndexOf);

// Tints the words on a page drawn at `scale` units per picture pixel.
void DrawWordMarks(cairo_t* cr, const std::vector<TintedWord>& words, double scale, bool night);

}  // namespace velmora
