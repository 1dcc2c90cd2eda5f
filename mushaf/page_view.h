// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area that shows the page's pixels at the zoom.
#pragma once

#include <gtkmm/drawingarea.h>

#include <functional>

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
    // Called after the picture is painted, to draw over it: `scale` is the
    // widget's units per pixel of the picture at its natural size.
    void SetAfterPaint(std::function<void(cairo_t* cr, double scale)> afterPaint) {
        afterPaint_ = std::move(afterPaint);
    }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    cairo_surface_t* picture_ = nullptr;
    int pixelRows_ = kNaturalRows;
    int shownRows_ = kNaturalRows;
    std::function<void(int, int)> beforePaint_;
    std::function<void(cairo_t*, double)> afterPaint_;
};

}  // namespace velmora
