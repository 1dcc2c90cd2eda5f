// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's own pictures: the application icon in its sizes and as
// a drawing, the about window's picture and the drop-downs' arrow.
//
//   velmora-draw-art <output folder>

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Draws each picture on a cairo image surface in memory and saves it as a PNG in the folder given
// on the command line. The icons and the about picture share one emblem routine, which scales its
// shapes from the size it is given. The path helpers only add outlines to the context, and their
// caller fills or strokes them. Each drawing routine returns whether its file was written, and
// main turns these results into the exit code. The folder must already exist, as nothing here
// creates it.
constexpr double kPi = 3.14159265358979323846;

// The eight-pointed star of two overlapping squares, centred at (cx, cy).
void Star(cairo_t* cr, double cx, double cy, double radius) {
    for (int square = 0; square < 2; ++square) {
        // The squares are an eighth of a turn apart: the first has its corners at 45, 135, 225 and
        // 315 degrees, the second at 90, 180, 270 and 360.
        const double turn = square * kPi / 4;
        for (int corner = 0; corner < 4; ++corner) {
            const double angle = turn + corner * kPi / 2 + kPi / 4;
            const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
            if (corner == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    }
}

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, cairo_arc would draw a line from any current point to the first
    // corner.
    cairo_new_sub_path(cr);
    // Each arc is joined to the one before by a straight side, so the corners must stay in this
    // clockwise order; closing the path adds the top side.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A green cover with a golden star: the Mushaf as the icon shows it.
void DrawEmblem(cairo_t* cr, double x, double y, double size) {
    RoundedRectangle(cr, x, y, size, size, size * 0.18);
    cairo_set_source_rgb(cr, 0.09, 0.42, 0.27);
    // The path is kept so that the border can be stroked along the same outline.
    cairo_fill_preserve(cr);
    // Half of this width falls outside the outline, so callers must leave room for it. A size of
    // 96 gives a width of 3; a size of 15 would give less than half a pixel and is raised to 1.
    cairo_set_line_width(cr, std::max(1.0, size / 32));
    cairo_set_source_rgb(cr, 0.05, 0.27, 0.17);
    cairo_stroke(cr);

    // Both squares turn the same way, so the winding rule fills their overlap too; the even-odd
    // rule would leave it empty.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Star(cr, x + size / 2, y + size / 2, size * 0.36);
    cairo_set_source_rgb(cr, 0.93, 0.77, 0.30);
    cairo_fill(cr);
    // The fill before this cleared the path, so the circle starts afresh. It is painted in the
    // cover's green and looks like a hole in the star.
    cairo_arc(cr, x + size / 2, y + size / 2, size * 0.13, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.09, 0.42, 0.27);
    cairo_fill(cr);
}

bool Write(cairo_surface_t* surface, const std::string& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "velmora-draw-art: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool DrawIcon(const std::string& folder, int size) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    // At 16 pixels the emblem is 15 wide with a border of 1, whose outer half just fits the inset
    // of 0.5.
    const double inset = size <= 16 ? 0.5 : size / 32.0;
    DrawEmblem(cr.get(), inset, inset, size - 2 * inset);
    return Write(surface.get(), folder + "/velmora-" + std::to_string(size) + ".png");
}

// The icon as a drawing, for the application grids and software centres that
// scale it past the largest picture: the same paths, drawn on a 128-pixel page.
bool DrawScalableIcon(const std::string& folder) {
    constexpr double kSize = 128;
    const std::string path = folder + "/velmora.svg";
    Surface surface(cairo_svg_surface_create(path.c_str(), kSize, kSize), cairo_surface_destroy);
    // In pixels, the unit icon themes size their drawings in.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        DrawEmblem(cr.get(), kSize / 32, kSize / 32, kSize - kSize / 16);
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "velmora-draw-art: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool DrawAboutPicture(const std::string& folder) {
    constexpr int kWidth = 191, kHeight = 152;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.97, 0.95, 0.82);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.90, 0.86, 0.66);
    cairo_set_source(cr.get(), sky);
    cairo_paint(cr.get());
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(sky);
    DrawEmblem(cr.get(), (kWidth - 96) / 2.0, 12, 96);
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), 20);
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), "Velmora", &extents);
    // Centres the inked part of the word, which starts x_bearing to the right of the pen. With a
    // width of 91 and a bearing of 2 the pen goes to 48 and the ink runs from 50 to 141, leaving
    // 50 on both sides.
    cairo_move_to(cr.get(), (kWidth - extents.width) / 2 - extents.x_bearing, 136);
    cairo_set_source_rgb(cr.get(), 0.05, 0.27, 0.17);
    cairo_show_text(cr.get(), "Velmora");
    return Write(surface.get(), folder + "/about.png");
}

// The drop-downs' arrow, drawn at two pixels per point so that it is sharp at
// both display scales: black on clear, which the toolkit recolours to the
// text's colour (hence ".symbolic.png").
bool DrawDropDownArrow(const std::string& folder) {
    constexpr int kSize = 16, kScale = 2;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize * kScale, kSize * kScale),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    // From here on coordinates are in points: the corner (2, 5) lands on pixel (4, 10).
    cairo_scale(cr.get(), kScale, kScale);
    cairo_move_to(cr.get(), 2, 5);
    cairo_line_to(cr.get(), 14, 5);
    cairo_line_to(cr.get(), 8, 11);
    cairo_close_path(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_fill(cr.get());
    return Write(surface.get(), folder + "/drop-down.symbolic.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    bool ok = DrawAboutPicture(argv[1]);
    for (const int size : {16, 32, 48, 64, 128, 256, 512}) ok = DrawIcon(argv[1], size) && ok;
    ok = DrawScalableIcon(argv[1]) && ok;
    ok = DrawDropDownArrow(argv[1]) && ok;
    return ok ? 0 : 1;
}
