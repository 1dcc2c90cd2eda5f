// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ayah_signs.h"

namespace velmora {
namespace {

constexpr double kLineRows = 60;  // pixel rows per line of the pictures

struct Colour {
    double red, green, blue;
};
// Deep enough to be seen on the cream page and on the night one, and neither
// the mark's blue nor the text's black.
constexpr Colour kBookmarkColour = {0.78, 0.16, 0.12};
constexpr Colour kNoteColour = {0.10, 0.55, 0.30};

}  // namespace

SignBox SignPlace(const AyahSign& sign, int pixelRows) {
    const double scale = pixelRows / kLineRows;
    const double top = (sign.line - 1) * kLineRows;
    // The ribbon hangs in the upper half of the line, the leaf in the lower.
    const SignBox place =
        sign.kind == SignKind::Bookmark ? SignBox{2, top + 8, 8, 24} : SignBox{2, top + 36, 8, 16};
    return {place.x * scale, place.y * scale, place.width * scale, place.height * scale};
}

void DrawAyahSigns(cairo_t* cr, std::span<const AyahSign> signs, int pixelRows) {
    if (signs.empty()) return;
    cairo_save(cr);
    for (const AyahSign& sign : signs) {
        const SignBox box = SignPlace(sign, pixelRows);
        const Colour& colour = sign.kind == SignKind::Bookmark ? kBookmarkColour : kNoteColour;
        cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
        if (sign.kind == SignKind::Bookmark) {
            // A ribbon with a notch cut in its foot.
            cairo_move_to(cr, box.x, box.y);
            cairo_line_to(cr, box.x + box.width, box.y);
            cairo_line_to(cr, box.x + box.width, box.y + box.height);
            cairo_line_to(cr, box.x + box.width / 2, box.y + box.height * 0.75);
            cairo_line_to(cr, box.x, box.y + box.height);
        } else {
            // A leaf with one corner turned.
            const double corner = box.width * 0.4;
            cairo_move_to(cr, box.x, box.y);
            cairo_line_to(cr, box.x + box.width - corner, box.y);
            cairo_line_to(cr, box.x + box.width, box.y + corner);
            cairo_line_to(cr, box.x + box.width, box.y + box.height);
            cairo_line_to(cr, box.x, box.y + box.height);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace velmora
