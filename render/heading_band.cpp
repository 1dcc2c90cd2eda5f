// SPDX-License-Identifier: GPL-3.0-or-later
#include "heading_band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <stdexcept>
#include <utility>

#include "page_geometry.h"

namespace velmora::render {
namespace {

// Everything here is drawn in strokes: a basmala mark may stand on a
// heading's line and turns every inked pixel of it blue, so a filled shape
// would become a blue block. Only the name's letters are solid.

constexpr double kPi = std::numbers::pi;

// The ink keeps kInkMargin from the band's first row and from the next band,
// and to the text width at the sides.
constexpr double kTop = 1 + kInkMargin;
constexpr double kBottom = kLineHeight - kInkMargin;
constexpr double kMiddle = (kTop + kBottom) / 2;
constexpr double kCentre = kPageWidth / 2.0;

// The frame: a heavier outer rule and a thin inner one.
constexpr double kOuterRule = 1.5;
constexpr double kInnerRule = 0.7;
constexpr double kOuterTop = kTop + kOuterRule / 2;
constexpr double kOuterBottom = kBottom - kOuterRule / 2;
constexpr double kOuterLeft = kSideMargin + kOuterRule / 2;
constexpr double kRuleGap = 3.2;
constexpr double kInnerTop = kOuterTop + kRuleGap;
constexpr double kInnerBottom = kOuterBottom - kRuleGap;
constexpr double kInnerLeft = kOuterLeft + kRuleGap;

// The broader interlaced bands are ribbons, two thin parallel lines kRibbon
// across; wide enough that paper still shows between the lines when a mark
// turns both blue.
constexpr double kRibbon = 4.0;
constexpr double kRibbonEdge = 0.7;
// The star at either end is strapwork of single lines.
constexpr double kStrap = 1.1;
// Where one strand passes under another it stops this far either side of it.
constexpr double kWeaveGap = 1.2;
// Leaves, flowers and tendrils.
constexpr double kFineLine = 0.6;

// The cartouche: its straight top and bottom are the frame's rules, its ends
// curve from the outer rule to a point kCartoucheTip beyond the room of the
// name, which lies between the ends. The widest name sets its width, the
// tallest the size of the names.
constexpr double kNameHalfWidth = 84;
constexpr double kCartoucheTip = 28;
constexpr double kNameGap = 1.0;  // between the name's ink and the inner rule

// The knot closing each end of the band: an interlaced star around a flower
// in a ring.
constexpr double kKnotX = kInnerLeft + 25;
constexpr double kKnotRadius = 21.5;  // the star's points
constexpr double kKnotRing = 12.5;
// The chain of eyes from the knot to the cartouche: its height either side
// of the middle line, and the number of half waves in each of its two strands.
constexpr double kChainAmplitude = 12;
constexpr int kChainHalfWaves = 3;

struct Point {
    double x = 0, y = 0;
};

struct CairoFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using ContextPtr = std::unique_ptr<cairo_t, CairoFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoFree>;
using PathPtr = std::unique_ptr<cairo_path_t, CairoFree>;

// A strand of the interlace: its path, and the path flattened to a polyline
// with the distance along it at every point, to find where strands cross.
struct Strand {
    PathPtr path;
    std::vector<Point> points;
    std::vector<double> along;
    double width = 0;
    bool ribbon = false;  // two edges of kRibbonEdge, else one line
};

struct Crossing {
    size_t a = 0, b = 0;      // strands; a == b where a strand crosses itself
    double atA = 0, atB = 0;  // distance along each
    Point at;
    double sine = 1;  // of the angle between the two
    bool aOver = false;
    bool decided = false;
};

double Cross(Point p, Point q) {
    return p.x * q.y - p.y * q.x;
}
Point Minus(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}

// Takes the path just built on cr as a strand.
Strand TakeStrand(cairo_t* cr, double width, bool ribbon) {
    Strand strand;
    strand.width = width;
    strand.ribbon = ribbon;
    strand.path.reset(cairo_copy_path(cr));
    const PathPtr flat(cairo_copy_path_flat(cr));
    cairo_new_path(cr);
    Point start;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* data = &flat->data[i];
        switch (data->header.type) {
            case CAIRO_PATH_MOVE_TO:
                // Cairo follows a closing with a move to where the path began.
                if (strand.points.empty()) {
                    start = {data[1].point.x, data[1].point.y};
                    strand.points.push_back(start);
                } else if (data[1].point.x != start.x || data[1].point.y != start.y) {
                    throw std::logic_error("a strand is one unbroken path");
                }
                break;
            case CAIRO_PATH_LINE_TO:
                strand.points.push_back({data[1].point.x, data[1].point.y});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                strand.points.push_back(start);
                break;
            case CAIRO_PATH_CURVE_TO:
                break;  // a flattened path has none
        }
    }
    double length = 0;
    for (size_t i = 0; i < strand.points.size(); ++i) {
        if (i > 0)
            length += std::hypot(strand.points[i].x - strand.points[i - 1].x,
                                 strand.points[i].y - strand.points[i - 1].y);
        strand.along.push_back(length);
    }
    return strand;
}

// Every place where two segments of the strands cross, found once.
std::vector<Crossing> FindCrossings(const std::vector<Strand>& strands) {
    std::vector<Crossing> crossings;
    for (size_t a = 0; a < strands.size(); ++a) {
        for (size_t b = a; b < strands.size(); ++b) {
            const std::vector<Point>& p = strands[a].points;
            const std::vector<Point>& q = strands[b].points;
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                for (size_t j = a == b ? i + 2 : 0; j + 1 < q.size(); ++j) {
                    // Neighbouring segments of one strand meet, they do not cross.
                    if (a == b && i == 0 && j + 2 == q.size()) continue;
                    const Point r = Minus(p[i + 1], p[i]), s = Minus(q[j + 1], q[j]);
                    const double d = Cross(r, s);
                    if (std::abs(d) < 1e-12) continue;
                    const Point w = Minus(q[j], p[i]);
                    const double t = Cross(w, s) / d, u = Cross(w, r) / d;
                    if (t < 0 || t >= 1 || u < 0 || u >= 1) continue;
                    const double rl = std::hypot(r.x, r.y), sl = std::hypot(s.x, s.y);
                    crossings.push_back({a,
                                         b,
                                         strands[a].along[i] + t * rl,
                                         strands[b].along[j] + u * sl,
                                         {p[i].x + t * r.x, p[i].y + t * r.y},
                                         std::abs(d) / (rl * sl)});
                }
            }
        }
    }
    return crossings;
}

// Over and under alternate along every strand, as in woven strapwork. One
// choice decides a whole connected interlace; the rest follows strand by strand.
void Alternate(std::vector<Crossing>& crossings, size_t strandCount) {
    struct Passage {
        double at;
        size_t crossing;
        bool asA;
    };
    std::vector<std::vector<Passage>> passages(strandCount);
    for (size_t c = 0; c < crossings.size(); ++c) {
        passages[crossings[c].a].push_back({crossings[c].atA, c, true});
        passages[crossings[c].b].push_back({crossings[c].atB, c, false});
    }
    for (std::vector<Passage>& list : passages) {
        std::sort(list.begin(), list.end(), [](const Passage& x, const Passage& y) { return x.at < y.at; });
    }
    const auto over = [&](const Passage& p) {
        const Crossing& c = crossings[p.crossing];
        return p.asA == c.aOver;
    };
    for (Crossing& first : crossings) {
        if (first.decided) continue;
        first.aOver = first.decided = true;
        std::queue<size_t> todo;
        todo.push(first.a);
        todo.push(first.b);
        while (!todo.empty()) {
            const std::vector<Passage>& list = passages[todo.front()];
            todo.pop();
            const auto known = std::find_if(list.begin(), list.end(),
                                            [&](const Passage& p) { return crossings[p.crossing].decided; });
            const bool knownOver = over(*known);
            for (auto p = list.begin(); p != list.end(); ++p) {
                Crossing& c = crossings[p->crossing];
                if (c.decided) continue;
                const bool isOver = knownOver == ((p - known) % 2 == 0);
                c.aOver = p->asA == isOver;
                c.decided = true;
                todo.push(c.a);
                todo.push(c.b);
            }
        }
    }
}

void StrokeStrand(cairo_t* cr, const Strand& strand) {
    cairo_append_path(cr, strand.path.get());
    cairo_set_line_width(cr, strand.width);
    if (!strand.ribbon) {
        cairo_stroke(cr);
        return;
    }
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, strand.width - 2 * kRibbonEdge);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Draws the strands woven over and under each other: all of them first, then
// at every crossing the upper one again, after clearing the lower one from a
// lane kWeaveGap wider than the upper on either side.
void Weave(cairo_t* cr, const std::vector<Strand>& strands) {
    std::vector<Crossing> crossings = FindCrossings(strands);
    Alternate(crossings, strands.size());
    for (const Strand& strand : strands) StrokeStrand(cr, strand);
    for (const Crossing& c : crossings) {
        const Strand& upper = strands[c.aOver ? c.a : c.b];
        const Strand& lower = strands[c.aOver ? c.b : c.a];
        const double lane = upper.width + 2 * kWeaveGap;
        // Far enough along the upper strand to take in all of the lower
        // one's ink in its lane, near enough to keep off the next crossing
        // (the strands never cross at a shallow angle).
        const double reach = std::min((lane + lower.width) / 2 / std::max(c.sine, 0.3) + 1, 7.0);
        cairo_save(cr);
        // On whole pixels: a pixel is either redrawn or left alone, so
        // nothing shows where the redrawn piece meets the rest.
        const double left = std::floor(c.at.x - reach), top = std::floor(c.at.y - reach);
        cairo_rectangle(cr, left, top, std::ceil(c.at.x + reach) - left, std::ceil(c.at.y + reach) - top);
        cairo_clip(cr);
        cairo_append_path(cr, upper.path.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, lane);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        StrokeStrand(cr, upper);
        cairo_restore(cr);
    }
}

// A cubic from the current point to `to`.
void Bezier(cairo_t* cr, Point c1, Point c2, Point to) {
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
}

// ---- The left half of the band; the right half mirrors it. ----

// The frame's rules: the inner one passes under the ribbons that cross it,
// the outer one closes over their ends.
void InnerRule(cairo_t* cr) {
    cairo_rectangle(cr, kInnerLeft, kInnerTop, kPageWidth - 2 * kInnerLeft, kInnerBottom - kInnerTop);
    cairo_set_line_width(cr, kInnerRule);
    cairo_stroke(cr);
}
void OuterRule(cairo_t* cr) {
    cairo_rectangle(cr, kOuterLeft, kOuterTop, kPageWidth - 2 * kOuterLeft, kOuterBottom - kOuterTop);
    cairo_set_line_width(cr, kOuterRule);
    cairo_stroke(cr);
}

// The left end of the cartouche: a ribbon from the outer rule above, swelling
// out and drawn in again to a point on the middle line (an ogee), and back
// the same way to the outer rule below.
Strand CartoucheEnd(cairo_t* cr) {
    const double x = kCentre - kNameHalfWidth, tip = x - kCartoucheTip;
    cairo_move_to(cr, x, kTop);
    Bezier(cr, {x, kTop + 10}, {tip + 9, kMiddle - 7}, {tip, kMiddle});
    Bezier(cr, {tip + 9, kMiddle + 7}, {x, kBottom - 10}, {x, kBottom});
    return TakeStrand(cr, kRibbon, true);
}

// A leaf in outline from base to tip, `width` across at its widest.
void Leaf(cairo_t* cr, Point base, Point tip, double width) {
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    cairo_move_to(cr, base.x, base.y);
    Bezier(cr, {base.x + dx * 0.3 + nx * 1.6, base.y + dy * 0.3 + ny * 1.6},
           {base.x + dx * 0.8 + nx * 0.6, base.y + dy * 0.8 + ny * 0.6}, tip);
    Bezier(cr, {base.x + dx * 0.8 - nx * 0.6, base.y + dy * 0.8 - ny * 0.6},
           {base.x + dx * 0.3 - nx * 1.6, base.y + dy * 0.3 - ny * 1.6}, base);
    cairo_close_path(cr);
}

// A sprig growing from base towards `towards`: a leaf, and a curling
// tendril either side of its stem. All open lines, so that the sprig stays
// light at any size.
void Sprig(cairo_t* cr, Point base, Point towards) {
    const double dx = towards.x - base.x, dy = towards.y - base.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    const auto at = [&](double along, double across) {
        return Point{base.x + ux * along - uy * across, base.y + uy * along + ux * across};
    };
    const Point leafBase = at(length * 0.3, 0);
    Leaf(cr, leafBase, towards, length * 0.45);
    cairo_move_to(cr, base.x, base.y);
    cairo_line_to(cr, leafBase.x, leafBase.y);
    for (const double side : {-1.0, 1.0}) {
        const Point from = at(length * 0.12, 0), out = at(length * 0.2, side * length * 0.55);
        const Point end = at(length * 0.5, side * length * 0.45);
        cairo_move_to(cr, from.x, from.y);
        Bezier(cr, at(length * 0.05, side * length * 0.35), {out.x, out.y}, end);
    }
    cairo_set_line_width(cr, kFineLine);
    cairo_stroke(cr);
}

// The finial beyond the cartouche's point: a leaf pointing outwards.
void Finial(cairo_t* cr) {
    const double tip = kCentre - kNameHalfWidth - kCartoucheTip;
    Leaf(cr, {tip - 2, kMiddle}, {tip - 11, kMiddle}, 5);
    cairo_set_line_width(cr, kFineLine);
    cairo_stroke(cr);
}

// An eight-pointed star of two interlaced squares, centred at x.
std::vector<Strand> Star(cairo_t* cr, double x) {
    std::vector<Strand> strands;
    for (const double turn : {kPi / 8, kPi / 8 + kPi / 4}) {
        for (int corner = 0; corner < 4; ++corner) {
            const double a = turn + corner * kPi / 2;
            const double px = x + kKnotRadius * std::cos(a), py = kMiddle + kKnotRadius * std::sin(a);
            if (corner == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        cairo_close_path(cr);
        strands.push_back(TakeStrand(cr, kStrap, false));
    }
    return strands;
}

// A flower of `petals` petals in outline, radius across.
void Rosette(cairo_t* cr, Point centre, double radius, int petals, double turn) {
    // The petals grow from a ring and keep apart, so that the heart of the
    // flower stays open.
    const double heart = radius * 0.3, width = radius * std::min(0.5, 2.4 / petals);
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * kPi / petals;
        const Point base{centre.x + heart * std::cos(a), centre.y + heart * std::sin(a)};
        const Point tip{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        Leaf(cr, base, tip, width);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, heart, 0, 2 * kPi);
    cairo_set_line_width(cr, kFineLine);
    cairo_stroke(cr);
}

// A chain of eyes between left and right: two waves mirrored about the
// middle line, joined by a round turn at either end into one ribbon that
// crosses itself. Each eye holds a flower, and sprigs grow from the rules
// towards every crossing.
Strand Chain(cairo_t* cr, double left, double right) {
    constexpr double amplitude = kChainAmplitude;
    constexpr int halfWaves = kChainHalfWaves;
    const double from = left + amplitude, to = right - amplitude;
    const double step = (to - from) / halfWaves;
    // A flower drawn out along the eye: long petals up and down, short ones to the sides.
    for (int k = 1; k < halfWaves; ++k) {
        const Point centre{from + k * step, kMiddle};
        for (const double side : {-1.0, 1.0}) {
            Leaf(cr, {centre.x, centre.y + side * 1.8}, {centre.x, centre.y + side * (amplitude - 4.5)}, 4);
            Leaf(cr, {centre.x + side * 1.8, centre.y}, {centre.x + side * 4.5, centre.y}, 2.4);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, centre.x, centre.y, 1.8, 0, 2 * kPi);
        cairo_set_line_width(cr, kFineLine);
        cairo_stroke(cr);
    }
    for (int k = 0; k < halfWaves; ++k) {
        const double x = from + (k + 0.5) * step;
        Sprig(cr, {x, kInnerTop + 1}, {x, kMiddle - amplitude});
        Sprig(cr, {x, kInnerBottom - 1}, {x, kMiddle + amplitude});
    }

    const int steps = halfWaves * 24;
    const auto wave = [&](double u, double sign) {
        return Point{from + (to - from) * u, kMiddle - sign * amplitude * std::cos(kPi * halfWaves * u)};
    };
    for (int i = 0; i <= steps; ++i) {
        const Point p = wave(static_cast<double>(i) / steps, 1);
        if (i == 0) {
            cairo_move_to(cr, p.x, p.y);
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    // Round the right end, from the first wave's end to the second's.
    if constexpr (halfWaves % 2 == 0) {
        cairo_arc(cr, to, kMiddle, amplitude, -kPi / 2, kPi / 2);
    } else {
        cairo_arc_negative(cr, to, kMiddle, amplitude, kPi / 2, -kPi / 2);
    }
    for (int i = steps; i >= 0; --i) {
        const Point p = wave(static_cast<double>(i) / steps, -1);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_arc(cr, from, kMiddle, amplitude, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    return TakeStrand(cr, kRibbon, true);
}

// The left half of everything but the name.
void DrawLeftHalf(cairo_t* cr) {
    // Nothing may reach past the outer rule, whatever its ends do.
    cairo_rectangle(cr, kSideMargin, kTop, kTextWidth, kBottom - kTop);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    InnerRule(cr);
    std::vector<Strand> strands;
    strands.push_back(CartoucheEnd(cr));
    Finial(cr);
    for (Strand& s : Star(cr, kKnotX)) strands.push_back(std::move(s));
    cairo_arc(cr, kKnotX, kMiddle, kKnotRing, 0, 2 * kPi);
    cairo_set_line_width(cr, kFineLine);
    cairo_stroke(cr);
    Rosette(cr, {kKnotX, kMiddle}, 10, 8, 0);
    // The chain's first turn rounds the star's nearest points.
    strands.push_back(Chain(cr, kKnotX + kKnotRadius - 5, kCentre - kNameHalfWidth - kCartoucheTip - 12));
    Weave(cr, strands);
    OuterRule(cr);
}

// The ornament: the left half drawn, the right half its mirror image.
// On a target `scale` times the band's size the halves are drawn at that size.
void DrawOrnament(cairo_surface_t* target, double scale = 1) {
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    const SurfacePtr half(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    {
        const ContextPtr cr(cairo_create(half.get()));
        cairo_scale(cr.get(), scale, scale);
        DrawLeftHalf(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("drawing a heading's ornament: ") +
                                     cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    const ContextPtr cr(cairo_create(target));
    // The middle falls between two columns, so the halves meet without overlap.
    for (const bool mirrored : {false, true}) {
        if (mirrored) {
            cairo_translate(cr.get(), width, 0);
            cairo_scale(cr.get(), -1, 1);
        }
        cairo_rectangle(cr.get(), 0, 0, scale == 1 ? kPageWidth / 2 : width / 2.0, height);
        cairo_clip(cr.get());
        cairo_set_source_surface(cr.get(), half.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_reset_clip(cr.get());
    }
}

}  // namespace

NameRoom HeadingNameRoom() {
    return {kCentre - kNameHalfWidth, kInnerTop + kInnerRule / 2 + kNameGap, kCentre + kNameHalfWidth,
            kInnerBottom - kInnerRule / 2 - kNameGap};
}

double HeadingNameSize(const std::vector<ShapedText>& names, double measuredSize) {
    if (names.empty()) throw std::invalid_argument("no surah names to fit in the cartouche");
    const NameRoom room = HeadingNameRoom();
    double size = std::numeric_limits<double>::infinity();
    for (const ShapedText& name : names) {
        size = std::min({size, (room.right - room.left) / (name.inkRight - name.inkLeft) * measuredSize,
                         (room.bottom - room.top) / (name.inkBottom - name.inkTop) * measuredSize});
    }
    // Rounded down to a thousandth of a pixel, so that every name still fits.
    return std::floor(size * 1000) / 1000;
}

HeadingBand::HeadingBand(const PageFont& nameFont)
    : font_(nameFont), ornament_(cairo_image_surface_create(CAIRO_FORMAT_A8, kPageWidth, kLineHeight)) {
    DrawOrnament(ornament_.get());
    // The word "surah", common to every name, sits in the middle of the room.
    const NameRoom room = HeadingNameRoom();
    const ShapedText surah = font_.Shape("سورة");
    baseline_ = (room.top + room.bottom) / 2 - (surah.inkTop + surah.inkBottom) / 2;
}

void HeadingBand::Draw(cairo_t* cr, const std::string& name) const {
    Draw(cr, name, 1);
}

void HeadingBand::Prepare(double scale) const {
    if (scale == 1 || (scaledOrnament_ && scaledFor_ == scale)) return;
    scaledOrnament_.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, ScaledEdge(kPageWidth, scale),
                                                     ScaledEdge(kLineHeight, scale)));
    DrawOrnament(scaledOrnament_.get(), scale);
    scaledFor_ = scale;
}

void HeadingBand::Draw(cairo_t* cr, const std::string& name, double scale) const {
    cairo_surface_t* ornament = ornament_.get();
    if (scale != 1) {
        Prepare(scale);
        ornament = scaledOrnament_.get();
    }
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, ornament, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // A name reaching higher or lower than "surah" moves just enough to stay
    // in the room; it is centred by its ink, as a calligrapher would set it.
    const NameRoom room = HeadingNameRoom();
    const ShapedText shape = font_.Shape(name);
    const double highest = room.top - shape.inkTop, lowest = room.bottom - shape.inkBottom;
    const double baseline =
        highest <= lowest ? std::clamp(baseline_, highest, lowest) : (highest + lowest) / 2;
    const double left = kCentre - (shape.inkLeft + shape.inkRight) / 2;
    cairo_move_to(cr, left, baseline - shape.baseline);
    pango_cairo_show_layout(cr, shape.layout.get());
}

}  // namespace velmora::render
