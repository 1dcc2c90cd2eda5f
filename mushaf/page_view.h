// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area that shows the page's pixels at the zoom.
#pragma once

#include <gtkmm/drawingarea.h>

#include <functional>
#include <vector>

#include "mushaf/page_zoom.h"

namespace velmora {

// Shows the page's pixels at the zoom and reports presses on it. The picture
// is made at `pixelRows` rows per text line, the page is shown at
// `shownRows` rows per line of the window's own (unscaled) units: on a
// display of scale 2 pixels made at twice the rows fill the device's pixels
// one for one.
class PageView : public Gtk::DrawingArea {
public:
    PageView();
    // An image surface, not owned; redrawn on every call.
    void SetPicture(cairo_surface_t* picture, int pixelRows = kNaturalRows, int shownRows = kNaturalRows);
    // Called before the picture is painted with the rows of its pixels that
    // are about to be shown, top to bottom - 1.
    void SetBeforePaint(std::function<void(int top, int bottom)> beforePaint) {
        beforePaint_ = std::move(beforePaint);
    }
    // Painters called after the picture, in order, on a context in the
    // picture's pixels, with the rows per text line they were made at.
    void AddAfterPaint(std::function<void(cairo_t*, int pixelRows)> afterPaint) {
        afterPaint_.push_back(std::move(afterPaint));
    }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    cairo_surface_t* picture_ = nullptr;
    int pixelRows_ = kNaturalRows;
    int shownRows_ = kNaturalRows;
    std::function<void(int, int)> beforePaint_;
    std::vector<std::function<void(cairo_t*, int)>> afterPaint_;
};

}  // namespace velmora
