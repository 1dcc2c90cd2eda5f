// SPDX-License-Identifier: GPL-3.0-or-later
// The band of a surah heading: a framed, ornamented line with the surah's
// name written large in a cartouche at its middle.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "page_font.h"

namespace velmora::render {

// The room inside the cartouche that a surah's name may fill, in the
// coordinates of its line's band.
struct NameRoom {
    double left = 0, top = 0, right = 0, bottom = 0;
};
NameRoom HeadingNameRoom();

// The largest size at which the heading font writes every surah name inside
// the cartouche, from the names shaped at measuredSize.
double HeadingNameSize(const std::vector<ShapedText>& names, double measuredSize);

class HeadingBand {
public:
    // Draws the ornament, the same for every heading, once. nameFont writes
    // the names, at the size HeadingNameSize chose.
    explicit HeadingBand(const PageFont& nameFont);

    // The whole band and the name (as the layout gives it, "سورة البقرة") on
    // cr, whose origin is the top-left corner of the line's band.
    void Draw(cairo_t* cr, const std::string& name) const;
    // The same on a page shown `scale` times its size, cr already scaled: the
    // ornament drawn afresh at that size (kept for the next heading) rather
    // than the picture's enlarged.
    void Draw(cairo_t* cr, const std::string& name, double scale) const;
    // Draws the ornament at `scale` ahead of the first heading drawn there.
    void Prepare(double scale) const;

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    const PageFont& font_;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> ornament_;
    double baseline_ = 0;  // of a name that needs no moving up or down
    mutable std::unique_ptr<cairo_surface_t, SurfaceDestroy> scaledOrnament_;
    mutable double scaledFor_ = 0;
};

}  // namespace velmora::render
