// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/word_boxes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/page_check.h"
#include "render/page_painter.h"

namespace velmora::render {
namespace {

// The emboldening shifts every glyph by a quarter pixel; antialiasing
// touches one pixel more.
constexpr double kReach = 0.25 + 1;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

layout::WordBox BoxOf(const LineItem& item, const ShapedText& shape, double left, double scale, int line,
                      int baseline) {
    const int top = BandTop(line);
    layout::WordBox box;
    box.surah = static_cast<std::uint8_t>(item.surah);
    box.ayah = static_cast<std::uint16_t>(item.ayah);
    box.word = item.ornament ? 0 : 1;
    box.line = static_cast<std::uint8_t>(line);
    box.left = static_cast<std::int16_t>(
        std::clamp(static_cast<int>(std::floor(left + shape.inkLeft * scale - kReach)), 0, kPageWidth - 1));
    box.right = static_cast<std::int16_t>(std::clamp(
        static_cast<int>(std::ceil(left + shape.inkRight * scale + kReach)) - 1, 0, kPageWidth - 1));
    box.top = static_cast<std::int16_t>(
        top + std::clamp(static_cast<int>(std::floor(baseline + shape.inkTop - kReach)), 0, kLineHeight - 1));
    box.bottom = static_cast<std::int16_t>(
        top +
        std::clamp(static_cast<int>(std::ceil(baseline + shape.inkBottom + kReach)) - 1, 0, kLineHeight - 1));
    return box;
}

std::string Named(int page, const layout::WordBox& box, size_t item) {
    return "page " + std::to_string(page) + " line " + std::to_string(box.line) + ": item " +
           std::to_string(item + 1) + " of " + std::to_string(box.surah) + ":" + std::to_string(box.ayah);
}

}  // namespace

void CollectWords(PageWords& words, int page, int line, const ComposedLine& composed, int baseline) {
    const size_t first = words.boxes.size();
    for (size_t i = 0; i < composed.items.size(); ++i) {
        words.boxes.push_back(BoxOf(composed.items[i], composed.shapes[i], composed.lefts[i],
                                    composed.ScaleOf(i), line, baseline));
    }
    // Each item alone on a canvas larger than its band, as the pieces are
    // checked, so that ink straying from its box anywhere is seen.
    const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvasWidth, kCanvasHeight));
    const std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_translate(cr, kOverhang, kLineHeight);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int bandTop = BandTop(line);
    std::vector<PieceInk> inks;
    for (size_t i = 0; i < composed.items.size(); ++i) {
        DrawShape(cr, baseline, composed.shapes[i], composed.lefts[i], composed.ScaleOf(i));
        cairo_surface_flush(surface.get());
        inks.push_back(CutPiece(line, composed.items[i].surah, composed.items[i].ayah, data, stride));
        std::fill_n(data, static_cast<size_t>(stride) * kCanvasHeight, 0);
        cairo_surface_mark_dirty(surface.get());
        const layout::WordBox& box = words.boxes[first + i];
        const PieceInk& ink = inks.back();
        if (ink.box.Empty()) {
            words.breaches.push_back(Named(page, box, i) + " draws no ink");
            continue;
        }
        // The ink's own bounds against the box, in band rows.
        if (ink.box.left < box.left || ink.box.right > box.right || ink.box.top + bandTop < box.top ||
            ink.box.bottom + bandTop > box.bottom) {
            words.breaches.push_back(
                Named(page, box, i) + " has ink at columns " + std::to_string(ink.box.left) + " to " +
                std::to_string(ink.box.right) + ", rows " + std::to_string(ink.box.top) + " to " +
                std::to_string(ink.box.bottom) + " of its band, outside its box " + std::to_string(box.left) +
                " to " + std::to_string(box.right) + ", " + std::to_string(box.top - bandTop) + " to " +
                std::to_string(box.bottom - bandTop));
        }
    }
    // Whose ink reaches into each box: a hidden word's box is painted over
    // except where a neighbour that shows reaches in, which is exact only
    // while that neighbour's box holds none of its ink in return.
    const auto reaches = [&](size_t j, const layout::WordBox& box) {
        const PixelRect& other = inks[j].box;
        for (int y = std::max<int>(other.top, box.top - bandTop);
             y <= std::min<int>(other.bottom, box.bottom - bandTop); ++y) {
            for (int x = std::max<int>(other.left, box.left); x <= std::min<int>(other.right, box.right);
                 ++x) {
                if (inks[j].At(x, y) != 0) return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < inks.size(); ++i) {
        layout::WordBox& box = words.boxes[first + i];
        for (size_t j = 0; j < inks.size(); ++j) {
            if (j == i || !reaches(j, box)) continue;
            // Two words of a crowded line may each reach into the other's box
            // (a descender under the next word's tail): a hidden one of the two
            // then keeps the few pixels where the boxes meet, so that the one
            // that shows stays whole.
            if (box.reachedBy != 0) {
                words.breaches.push_back(Named(page, box, i) +
                                         ": the ink of two others reaches into its box");
            }
            box.reachedBy = static_cast<std::int8_t>(static_cast<long>(j) - static_cast<long>(i));
        }
        if (box.reachedBy != 0) ++words.crowded;
    }
}

}  // namespace velmora::render
