// SPDX-License-Identifier: GPL-3.0-or-later
// The blue mark of an ayah on the pixels of its page, and bringing it into view.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "corpus/ayah_tables.h"
#include "corpus/page_picture.h"

namespace velmora {

inline constexpr int kLineHeight = 60;      // pixel rows per text line of a page picture
inline constexpr int kDarkThreshold = 159;  // a blue component below this is text
inline constexpr int kMarkBlue = 255;       // blue component of marked text
inline constexpr int kFullLineStart = 510;  // first x of a basmala mark (a whole line)
inline constexpr int kFullLineEnd = 1;      // last x of a basmala mark

// Cairo keeps an ARGB32 pixel as one native-endian 32-bit word with blue in
// its lowest byte, so on the usual little-endian machine the bytes run blue,
// green, red, alpha.
inline constexpr int kBlueByte = std::endian::native == std::endian::big ? 3 : 0;

// Four bytes a pixel, rows `stride` bytes apart; the view does not own them.
struct PixelView {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// What ColorLines marks: lines firstLine to lastLine of the page, the ayah
// starting at firstX on its first line and ending at lastX on its last.
struct MarkedLines {
    int firstLine = 0;
    int lastLine = 0;
    int firstX = 0;
    int lastX = 0;

    friend bool operator==(const MarkedLines&, const MarkedLines&) = default;
};

// The lines to mark for an ayah. With `basmala` it is the whole line above
// the ayah's first line, where a surah's basmala stands. None when the index
// is not an ayah of the tables.
std::optional<MarkedLines> LinesToMark(const CorpusTables& tables, int ayahIndex, bool basmala);

// Turns the text of the marked lines blue: every pixel inside the mark whose
// blue component is below kDarkThreshold gets kMarkBlue; red, green, the
// fourth byte and every other pixel stay. The first row of each line is left
// out of its band, column 0 is touched only on the last line of a multi-line
// mark, and nothing outside the view is written.
void ColorLines(const PixelView& page, int firstLine, int lastLine, int firstX, int lastX);
inline void ColorLines(const PixelView& page, const MarkedLines& lines) {
    ColorLines(page, lines.firstLine, lines.lastLine, lines.firstX, lines.lastX);
}
// The same on the page shown at `rows` pixel rows per line (page_zoom.h):
// the blocks above, in picture pixels, cover the shown pixels their spans
// cover. At kLineHeight rows it is the mark above, pixel for pixel.
void ColorLines(const PixelView& page, const MarkedLines& lines, int rows);

// The vertical scroll position that brings the marked lines into a box of
// `boxHeight` scrolled to `position`: the first marked line at the top when the
// last one ends below the view or the first one starts above it, otherwise none
// (the view stays). Limiting the position to the box's range is the caller's.
// At `rows` rows per line the lines' top and bottom are where they are shown.
std::optional<int> ScrollToShow(int position, int boxHeight, int firstLine, int lastLine,
                                int rows = kLineHeight);

// The horizontal scroll position that brings the start of the marked ayah
// into a box `boxWidth` wide scrolled to `position`, on a page shown at
// `rows` rows per line that is wider than the box: the ayah's piece of its
// first line (from firstX leftwards, to lastX when it ends there) shown whole,
// or, when it is wider than the box, its right end, where the reading
// begins. None when it is in view already.
std::optional<int> ScrollAcrossToShow(int position, int boxWidth, const MarkedLines& lines, int rows);

}  // namespace velmora
