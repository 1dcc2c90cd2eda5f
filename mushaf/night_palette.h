// SPDX-License-Identifier: GPL-3.0-or-later
// The night palette: a marked page in light ink on a dark ground, the mark in
// a blue that stays apart from both.
#pragma once

#include <cstdint>

#include "mushaf/page_mark.h"

namespace velmora {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colours the page pictures are drawn in: the paper, and the ink at full
// cover. Every other colour of a picture is the ink laid thinner over the
// paper; the heading frames and the ayah signs are drawn in the same ink.
inline constexpr Colour kDayPaper{240, 240, 160};
inline constexpr Colour kDayInk{24, 22, 18};

// The night colours. The ink is a warm off-white rather than pure white, and
// the mark a lighter blue than the day's, which on a dark ground would be
// hard to read.
inline constexpr Colour kNightGround{16, 17, 20};
inline constexpr Colour kNightInk{230, 226, 212};
inline constexpr Colour kNightMark{56, 120, 255};

// The contrast ratio of two colours as accessibility guidance measures it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter one
// over the darker; 1 for equal colours, 21 for black and white.
double ContrastRatio(Colour a, Colour b);

// Paints a marked day page in the night colours. The red and green of a day
// pixel say how thickly ink covers it (the mark leaves them as they were);
// that cover, from none at the paper to all at the full ink, is laid again
// over the night ground, so the soft edges of the letters stay as smooth as
// by day. A pixel whose blue is kMarkBlue is marked and takes the night mark
// colour at its cover, any other the night ink. The fourth byte of each pixel
// stays. `night` may be `day` itself; only the rows and columns the two views
// share are painted.
void PaintNight(const PixelView& day, const PixelView& night);

// Whether a theme whose text has this colour (each part 0 to 1) is a dark one:
// its text is light, by its luminance.
bool IsDarkThemeText(double red, double green, double blue);

}  // namespace velmora
