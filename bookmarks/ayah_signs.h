// SPDX-License-Identifier: GPL-3.0-or-later
// The signs on the page of what the person keeps: a ribbon beside the line
// where a bookmarked ayah starts, a leaf beside the line where an ayah with a
// note starts. They stand in the page's outer margin (the left one, where a
// line of the Mushaf ends) and never over the text.
#pragma once

#include <cairo.h>

#include <span>
#include <vector>

namespace velmora {

enum class SignKind { Bookmark, Note };

struct AyahSign {
    int line = 0;  // 1 to 15, the page line where the ayah starts
    SignKind kind = SignKind::Bookmark;
    friend bool operator==(const AyahSign&, const AyahSign&) = default;
};

// Where a sign is drawn on the page's pixels made at `pixelRows` rows per
// text line (60 at the pictures' own size).
struct SignBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
SignBox SignPlace(const AyahSign& sign, int pixelRows);

// The widest a sign reaches from the page's left edge, in the pictures' pixels:
// the margin before the text.
inline constexpr double kSignMarginWidth = 11;

// Draws the signs on a context whose units are the page's pixels at that size.
void DrawAyahSigns(cairo_t* cr, std::span<const AyahSign> signs, int pixelRows);

}  // namespace velmora
