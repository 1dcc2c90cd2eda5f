// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_mark.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "page_zoom.h"

namespace velmora {
namespace {

constexpr int kBytesPerPixel = 4;

// Rows top..bottom and columns left..right, both inclusive. Table values
// that do not fit the picture are cut to it rather than trusted, and the
// arithmetic is wide so that no line number can overflow it.
void MarkBlock(const PixelView& page, std::int64_t top, std::int64_t bottom, std::int64_t left,
               std::int64_t right) {
    if (page.data == nullptr) return;
    const std::int64_t width = std::min(page.width, page.stride / kBytesPerPixel);
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, page.height - 1);
    left = std::max<std::int64_t>(left, 0);
    right = std::min(right, width - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        std::uint8_t* const row = page.data + static_cast<std::ptrdiff_t>(y) * page.stride;
        for (std::int64_t x = left; x <= right; ++x) {
            std::uint8_t& blue = row[x * kBytesPerPixel + kBlueByte];
            if (blue < kDarkThreshold) blue = kMarkBlue;
        }
    }
}

// The same for a block of picture pixels on the page shown at `rows` per
// line: the shown pixels that the picture pixels' spans cover.
void MarkScaledBlock(const PixelView& page, int rows, std::int64_t top, std::int64_t bottom,
                     std::int64_t left, std::int64_t right) {
    MarkBlock(page, ScaledEdge(top, rows), ScaledEdge(bottom + 1, rows) - 1, ScaledEdge(left, rows),
              ScaledEdge(right + 1, rows) - 1);
}

// A line's band leaves out its first row, which borders on the line above.
std::int64_t BandTop(std::int64_t line) {
    return (line - 1) * kLineHeight + 1;
}
std::int64_t BandBottom(std::int64_t line) {
    return line * kLineHeight - 1;
}

}  // namespace

std::optional<MarkedLines> LinesToMark(const CorpusTables& tables, int ayahIndex, bool basmala) {
    const size_t count = std::min({tables.TXTFIRSTLINE.size(), tables.TXTLASTLINE.size(),
                                   tables.TXTFIRSTX.size(), tables.TXTLASTX.size()});
    if (ayahIndex < 1 || static_cast<size_t>(ayahIndex) > count) return std::nullopt;
    const size_t i = static_cast<size_t>(ayahIndex) - 1;
    MarkedLines lines{LineNumber(tables.TXTFIRSTLINE[i]), LineNumber(tables.TXTLASTLINE[i]),
                      LineNumber(tables.TXTFIRSTX[i]), LineNumber(tables.TXTLASTX[i])};
    if (basmala) {
        const int above = lines.firstLine - 1;
        lines = {above, above, kFullLineStart, kFullLineEnd};
    }
    return lines;
}

void ColorLines(const PixelView& page, int firstLine, int lastLine, int firstX, int lastX) {
    ColorLines(page, MarkedLines{firstLine, lastLine, firstX, lastX}, kNaturalRows);
}

void ColorLines(const PixelView& page, const MarkedLines& lines, int rows) {
    const std::int64_t a = lines.firstLine;
    const std::int64_t b = lines.lastLine;
    const std::int64_t c = lines.firstX;
    const std::int64_t d = lines.lastX;
    // The picture's width: the page's own at the natural size.
    const std::int64_t w = PictureEdge(page.width, rows);
    if (a == b) {
        MarkScaledBlock(page, rows, BandTop(a), BandBottom(a), std::max<std::int64_t>(d, 1), c - 1);
    } else if (a < b) {
        MarkScaledBlock(page, rows, BandTop(a), BandBottom(a), 1, c - 1);
        // The inner lines are one block, so their first rows are marked too
        // (but not the first row of the last line).
        MarkScaledBlock(page, rows, a * kLineHeight, (b - 1) * kLineHeight - 1, 1, w - 1);
        // Only here can column 0 turn blue: the ayah runs to the left edge.
        MarkScaledBlock(page, rows, BandTop(b), BandBottom(b), d, w - 1);
    }
}

std::optional<int> ScrollToShow(int position, int boxHeight, int firstLine, int lastLine, int rows) {
    const std::int64_t top = ScaledEdge((static_cast<std::int64_t>(firstLine) - 1) * kLineHeight, rows);
    const std::int64_t bottom = ScaledEdge(static_cast<std::int64_t>(lastLine) * kLineHeight, rows);
    const std::int64_t viewBottom = static_cast<std::int64_t>(position) + boxHeight;
    if (bottom > viewBottom || top < position) return static_cast<int>(top);
    return std::nullopt;
}

std::optional<int> ScrollAcrossToShow(int position, int boxWidth, const MarkedLines& lines, int rows) {
    const std::int64_t left = lines.firstLine == lines.lastLine ? std::max(lines.lastX, 1) : 1;
    const std::int64_t right = static_cast<std::int64_t>(lines.firstX) - 1;
    if (right < left) return std::nullopt;
    const std::int64_t shownLeft = ScaledEdge(left, rows);
    const std::int64_t shownRight = ScaledEdge(right + 1, rows) - 1;
    const std::int64_t viewRight = static_cast<std::int64_t>(position) + boxWidth - 1;
    if (shownLeft >= position && shownRight <= viewRight) return std::nullopt;
    if (shownRight - shownLeft + 1 > boxWidth || shownRight > viewRight) {
        return static_cast<int>(shownRight + 1 - boxWidth);
    }
    return static_cast<int>(shownLeft);
}

}  // namespace velmora
