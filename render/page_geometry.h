// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed geometry of a page picture and the areas the ayah mark recolours.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

namespace velmora::render {

inline constexpr int kPageWidth = 510;
inline constexpr int kLineHeight = 60;
inline constexpr int kSideMargin = 12;
inline constexpr int kTextWidth = kPageWidth - 2 * kSideMargin;
// Ink of a line keeps this far from the rows its band leaves out of the mark
// (its first row) and from the next band: the weight added to the outlines
// and one pixel of antialiasing.
inline constexpr double kInkMargin = 1.25;
// First x of an ayah that begins its line; last x of one that runs to its end.
inline constexpr int kLineStartX = kPageWidth;
inline constexpr int kLineEndX = 0;

// Where picture column or row `edge` lands on a picture shown `scale` times
// its size: the nearest whole pixel (a half rounds up). A span of picture
// pixels a..b covers ScaledEdge(a) .. ScaledEdge(b + 1) - 1 there.
inline int ScaledEdge(double edge, double scale) {
    return static_cast<int>(std::floor(edge * scale + 0.5));
}

// Pages 1 and 2 are shorter: ten bands, of which the text uses lines 2 to 8.
int PageHeight(int page);
int BandTop(int line);

// A block of pixels, all bounds inclusive.
struct PixelRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The rows of a line's band that the mark looks at: all but the first.
PixelRect MarkedBand(int line);

// The blocks the page's ayah mark recolours for an ayah on lines
// firstLine..lastLine beginning at firstX and ending at lastX, on a picture
// `width` pixels wide. Empty blocks are left out.
std::vector<PixelRect> MarkRegion(int firstLine, int lastLine, int firstX, int lastX, int width = kPageWidth);

// The x shared by two ayahs on one line: the earlier ayah's ink (its end
// ornament) starts at column earlierLeft, the later one's ink ends at column
// laterRight. The value lies in the gap between them, so that each ayah's
// mark takes its own ink and none of the other's. None when they touch.
std::optional<int> SharedBoundary(int earlierLeft, int laterRight);

}  // namespace velmora::render
