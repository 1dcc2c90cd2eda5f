// SPDX-License-Identifier: GPL-3.0-or-later
// The signs of a text line shaped as the print draws them, where the page
// font's own glyph reads otherwise at the page's size.
#pragma once

#include "page_font.h"
#include "page_text.h"

namespace velmora::render {

// A sign of a text line (an item that is an ornament): the ayah-end
// ornament with its number, the rub-el-hizb or the sajdah sign. `text` is the
// font of the line's words, `ornament` the larger one of its ayah-end
// ornaments. The drawing stays in the box the result declares: its width and
// ink box hold all of it.
ShapedText ShapeSign(const PageFont& text, const PageFont& ornament, const LineItem& sign);

}  // namespace velmora::render
