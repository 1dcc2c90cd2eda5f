// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes of a page's words and signs, taken from each line as it is set,
// and the check that every one's ink, drawn alone, keeps inside its box.
#pragma once

#include <string>
#include <vector>

#include "line_composer.h"
#include "render/word_box_table.h"

namespace velmora::render {

struct PageWords {
    std::vector<layout::WordBox> boxes;  // in reading order; words not numbered yet (1 each)
    std::vector<std::string> breaches;   // ink outside its box, for the build log
    int crowded = 0;                     // boxes that another item's ink reaches into, by at least one pixel
};

// Adds the boxes of text line `line` of page `page`, set as `composed` with
// its baseline `baseline` rows below the band's top: each item's box from its
// shape's ink extents where the line places it, widened by the emboldening
// and a pixel of antialiasing and kept to the band's rows and the page's
// columns. Then draws each item alone and notes any of its ink outside its box.
void CollectWords(PageWords& words, int page, int line, const ComposedLine& composed, int baseline);

}  // namespace velmora::render
