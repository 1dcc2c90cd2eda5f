// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayah_signs.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>

#include "page_text.h"

namespace velmora::render {
namespace {

constexpr double kPi = std::numbers::pi;

// Room beside a drawn sign, in text sizes, as the font leaves beside its glyphs.
constexpr double kBearing = 0.06;

// The font's ayah-end ornament has one width whatever the number, and
// squeezes three digits against its sides; another font draws the empty
// ornament and the digits beside it. Such an ornament is drawn from the
// empty frame, widened where the number needs it, with the number shaped on
// its own at the size a composing font gives the digits of shorter numbers
// and centred in it.
constexpr int kDigitsTheFrameHolds = 2;
constexpr double kDigitScale = 0.6;  // of the ornament's size
// The digits of a font that sets them beside its sign are shorter: they are
// drawn larger to read as clearly.
constexpr double kSetDigitScale = 0.66;
// Their frame's rim is thinner.
constexpr double kSetDigitRoom = 0.18;
// Room between the number's ink and the frame's outer edge at either side,
// in ornament sizes: a little less than around a two-digit number, whose
// frame is rounder.
constexpr double kDigitRoom = 0.26;

// The rub-el-hizb, in text sizes: the font's glyph is a small asterisk, the
// print's an eight-pointed star of two squares with a ring at its centre,
// about as tall as the letters. Drawn in strokes, so that a marked ayah
// recolours it as it does the letters.
constexpr double kStarRadius = 0.45;   // from the centre to a point
constexpr double kStarCentre = -0.33;  // above the baseline
constexpr double kStarStroke = 0.07;
constexpr double kStarRing = 0.12;

// The sajdah sign, in text sizes: the font's rosette on a stem closes into a
// dark blot at the page's size. The print draws a mihrab, a niche under a
// pointed arch, about as tall as the letters, standing clear of the word of
// prostration before it.
constexpr double kMihrabWidth = 0.56;
constexpr double kMihrabBase = 0.03;     // below the baseline
constexpr double kMihrabSpring = -0.40;  // where the arch starts
constexpr double kMihrabApex = -0.86;
constexpr double kMihrabInset = 0.15;  // the niche inside it
constexpr double kMihrabStroke = 0.075;
constexpr double kSajdahRoomBefore = 0.30;  // towards the word before it, on its right
constexpr double kSajdahRoomAfter = 0.15;

// A sign drawn in strokes alone, its ink from `left` to `right` and from
// `top` to `bottom` of the origin the strokes are drawn from (the baseline at
// 0), with room beside it towards the item before it (right) and after it.
ShapedText Strokes(double left, double right, double top, double bottom, double roomRight, double roomLeft,
                   std::function<void(cairo_t*)> strokes) {
    ShapedText shaped;
    shaped.width = roomLeft + (right - left) + roomRight;
    shaped.inkLeft = roomLeft;
    shaped.inkRight = roomLeft + (right - left);
    shaped.inkTop = top;
    shaped.inkBottom = bottom;
    shaped.parts.push_back({nullptr, roomLeft - left, 0, 1, std::move(strokes)});
    return shaped;
}

ShapedText RubElHizb(double size) {
    const double radius = kStarRadius * size, centre = kStarCentre * size;
    const double stroke = kStarStroke * size, ring = kStarRing * size;
    const double reach = radius + stroke / 2;
    return Strokes(-reach, reach, centre - reach, centre + reach, kBearing * size, kBearing * size,
                   [=](cairo_t* cr) {
                       // The outline of two squares, one on its side and one on a
                       // corner: eight points, and between them the corners where
                       // the squares' sides cross. Their sides inside it would
                       // crowd the ring at the page's size.
                       const double inner = radius * std::cos(kPi / 4) / std::cos(kPi / 8);
                       for (int corner = 0; corner < 16; ++corner) {
                           const double a = corner * kPi / 8;
                           const double r = corner % 2 == 0 ? radius : inner;
                           cairo_line_to(cr, r * std::cos(a), centre + r * std::sin(a));
                       }
                       cairo_close_path(cr);
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, 0, centre, ring, 0, 2 * kPi);
                       cairo_set_line_width(cr, stroke);
                       cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                       cairo_stroke(cr);
                   });
}

ShapedText Sajdah(double size, bool opensLine) {
    const double half = kMihrabWidth * size / 2, base = kMihrabBase * size, spring = kMihrabSpring * size;
    const double apex = kMihrabApex * size, inset = kMihrabInset * size, stroke = kMihrabStroke * size;
    const double reach = stroke / 2;
    // A pointed arch over the sides at ±w, rising from the spring to the apex.
    const auto arch = [](cairo_t* cr, double w, double from, double to) {
        const double rise = from - to;
        cairo_line_to(cr, -w, from);
        cairo_curve_to(cr, -w, from - rise * 0.55, -w * 0.35, to + rise * 0.3, 0, to);
        cairo_curve_to(cr, w * 0.35, to + rise * 0.3, w, from - rise * 0.55, w, from);
    };
    return Strokes(-half - reach, half + reach, apex - reach, base + reach,
                   opensLine ? kBearing * size : kSajdahRoomBefore * size, kSajdahRoomAfter * size,
                   [=](cairo_t* cr) {
                       cairo_move_to(cr, -half, base);
                       arch(cr, half, spring, apex);
                       cairo_line_to(cr, half, base);
                       cairo_close_path(cr);
                       // The niche, open at its foot.
                       const double w = half - inset;
                       cairo_move_to(cr, -w, base);
                       arch(cr, w, spring + inset * 0.5, apex + inset * 1.8);
                       cairo_line_to(cr, w, base);
                       cairo_set_line_width(cr, stroke);
                       cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                       cairo_stroke(cr);
                   });
}

// An ayah-end ornament drawn from the empty frame with its number centred in
// it. A font that draws its digits beside the sign has them shaped at
// kSetDigitScale, and its frame, which is taller than wide, drawn wider until
// any two digits fit: the ornaments of one- and two-digit numbers are alike
// and round, as in the print. A longer number widens its frame further.
ShapedText WideAyahEnd(const PageFont& ornament, std::string_view digits) {
    const bool composes = ornament.ComposesAyahEnds();
    const double digitScale = composes ? kDigitScale : kSetDigitScale;
    const double room = 2 * (composes ? kDigitRoom : kSetDigitRoom) * ornament.PixelSize();
    ShapedText frame = ornament.Shape(std::string(kAyahEnd));
    ShapedText number = ornament.Shape(std::string(digits), digitScale);
    const double frameInk = frame.inkRight - frame.inkLeft;
    const double numberInk = number.inkRight - number.inkLeft;
    const bool shortNumber = g_utf8_strlen(digits.data(), static_cast<gssize>(digits.size())) <= 2;
    const double shortScale =
        composes ? 1.0 : std::max(1.0, (ornament.WidestDigitPairInk() * digitScale + room) / frameInk);
    const double scale = shortNumber ? shortScale : std::max(shortScale, (numberInk + room) / frameInk);

    ShapedText shaped;
    shaped.width = frame.width * scale;
    shaped.inkLeft = frame.inkLeft * scale;
    shaped.inkRight = frame.inkRight * scale;
    shaped.inkTop = frame.inkTop;
    shaped.inkBottom = frame.inkBottom;
    // The number's ink centred on the frame's.
    const double middleX = (shaped.inkLeft + shaped.inkRight) / 2;
    const double middleY = (frame.inkTop + frame.inkBottom) / 2;
    const double numberBaseline = middleY - (number.inkTop + number.inkBottom) / 2;
    shaped.parts.push_back({std::move(frame.layout), 0, -frame.baseline, scale, {}});
    shaped.parts.push_back({std::move(number.layout),
                            middleX - (number.inkLeft + number.inkRight) / 2,
                            numberBaseline - number.baseline,
                            1,
                            {}});
    return shaped;
}

}  // namespace

ShapedText ShapeSign(const PageFont& text, const PageFont& ornament, const LineItem& sign) {
    const std::string_view shown = sign.text;
    if (shown == kRubElHizb) return RubElHizb(text.PixelSize());
    if (shown == kSajdah) return Sajdah(text.PixelSize(), sign.opensLine);
    if (shown.starts_with(kAyahEnd)) {
        const std::string_view digits = shown.substr(kAyahEnd.size());
        if (!ornament.ComposesAyahEnds() ||
            g_utf8_strlen(digits.data(), static_cast<gssize>(digits.size())) > kDigitsTheFrameHolds) {
            return WideAyahEnd(ornament, digits);
        }
    }
    return ornament.Shape(sign.text);
}

}  // namespace velmora::render
