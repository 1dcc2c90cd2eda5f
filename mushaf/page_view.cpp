// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora {

PageView::PageView() {
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
    set_has_tooltip(false);
}

void PageView::SetPicture(cairo_surface_t* picture, int pixelRows, int shownRows) {
    picture_ = picture;
    pixelRows_ = std::max(pixelRows, 1);
    shownRows_ = std::max(shownRows, 1);
    if (picture_) {
        set_size_request(
            static_cast<int>(ShownLength(cairo_image_surface_get_width(picture_), pixelRows_, shownRows_)),
            static_cast<int>(ShownLength(cairo_image_surface_get_height(picture_), pixelRows_, shownRows_)));
    }
    queue_draw();
}

bool PageView::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    cairo_t* const c = cr->cobj();
    // What is to be painted, in the widget's units, and the picture's pixels
    // per unit.
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(c, &left, &top, &right, &bottom);
    const double factor = static_cast<double>(pixelRows_) / shownRows_;
    if (picture_ && beforePaint_) {
        beforePaint_(static_cast<int>(std::floor(top * factor)),
                     static_cast<int>(std::ceil(bottom * factor)));
    }
    if (!picture_) return true;
    cairo_save(c);
    if (pixelRows_ != shownRows_) {
        // Pixels made for the display's scale meet its pixels one for one;
        // a page that could only be loaded at its natural size is enlarged.
        const double enlarged = static_cast<double>(shownRows_) / pixelRows_;
        cairo_scale(c, enlarged, enlarged);
    }
    // Only the part of the picture in view goes to the display: given the
    // whole picture, Cairo sends all of it to the X server at every paint,
    // megabytes at a larger zoom. A margin of two pixels leaves the edges'
    // filtering, when the picture is enlarged, as it is on the whole picture.
    constexpr int kMargin = 2;
    const int width = cairo_image_surface_get_width(picture_),
              height = cairo_image_surface_get_height(picture_);
    const int x0 = std::clamp(static_cast<int>(std::floor(left * factor)) - kMargin, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(top * factor)) - kMargin, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right * factor)) + kMargin, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom * factor)) + kMargin, 0, height);
    if (x1 <= x0 || y1 <= y0) {
        cairo_restore(c);
        return true;
    }
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> shown(
        cairo_surface_create_for_rectangle(picture_, x0, y0, x1 - x0, y1 - y0), cairo_surface_destroy);
    cairo_set_source_surface(c, shown.get(), x0, y0);
    // The page is opaque: copied, not blended, it goes to the display at a
    // fraction of the cost, megabytes at a larger zoom.
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cr->paint();
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    for (const auto& paint : afterPaint_) paint(c, pixelRows_);
    cairo_restore(c);
    return true;
}

}  // namespace velmora
