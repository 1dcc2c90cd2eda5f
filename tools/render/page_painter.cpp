// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_painter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "page_text.h"

namespace velmora::render {
namespace {

// Every glyph is drawn four times, shifted this far left, right, up and
// down: a slight emboldening that brings the thin font close to the weight of
// print without filling its counters. Unlike stroking the outlines it keeps
// to Cairo's glyph cache, which makes the whole Mushaf several times faster.
constexpr double kEmbolden = 0.25;
// Ink grows by a quarter pixel to each side, which is the part of kInkMargin beyond its one pixel
// of antialiasing; a larger kEmbolden needs a larger margin too.
constexpr std::pair<double, double> kShifts[] = {
    {-kEmbolden, 0}, {kEmbolden, 0}, {0, -kEmbolden}, {0, kEmbolden}};

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// A canvas for the pieces of a page, one at a time, with cairo's origin at
// the top-left of the line's band.
class PieceCanvas {
public:
    PieceCanvas()
        : baseline_(0),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvasWidth, kCanvasHeight)),
          cr_(cairo_create(surface_.get())) {
        // CutPiece takes off these same offsets, so both must change together.
        cairo_translate(cr_.get(), kOverhang, kLineHeight);
        cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    }
    cairo_t* Context() const { return cr_.get(); }
    void SetBaseline(int baseline) { baseline_ = baseline; }

    // Draws the shape with its left edge at `left`, its glyphs scaled
    // horizontally by `scale`.
    void DrawText(const ShapedText& shape, double left, double scale = 1) const {
        cairo_t* cr = cr_.get();
        if (shape.layout) ShowEmboldened(shape.layout.get(), left, baseline_ - shape.baseline, scale);
        for (const SignPart& part : shape.parts) {
            cairo_save(cr);
            if (part.layout) ShowEmboldened(part.layout.get(), left + part.x, baseline_ + part.y, part.scaleX);
            if (part.strokes) {
                cairo_translate(cr, left + part.x, baseline_ + part.y);
                cairo_new_path(cr);
                part.strokes(cr);
            }
            cairo_restore(cr);
        }
    }
    // A layout with its top-left corner at (x, y), its glyphs scaled
    // horizontally by `scale`, drawn once at each of the emboldening shifts.
    void ShowEmboldened(PangoLayout* layout, double x, double y, double scale) const {
        cairo_t* cr = cr_.get();
        for (const auto& [dx, dy] : kShifts) {
            cairo_save(cr);
            cairo_translate(cr, x + dx, y + dy);
            cairo_scale(cr, scale, 1);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        }
    }

    // The ink drawn since the last Take, and a clean canvas for the next piece.
    PieceInk Take(int line, int surah, int ayah) const {
        cairo_surface_flush(surface_.get());
        unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        PieceInk ink = CutPiece(line, surah, ayah, data, stride);
        // Without the wipe the next piece would also hold this one's ink. Writing to the pixels
        // directly needs the flush before and the mark_dirty after.
        std::fill_n(data, static_cast<size_t>(stride) * kCanvasHeight, 0);
        cairo_surface_mark_dirty(surface_.get());
        return ink;
    }

private:
    int baseline_;
    // Declared before the context, which is built from it and destroyed first.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface_;
    std::unique_ptr<cairo_t, ContextDestroy> cr_;
};

// The widest space of a line as a multiple of the ordinary one: 8 pixels widened by 4 give 1.5. A
// line with no stretchable gap gives 0, which leaves the page's maximum as it is.
double WidestSpace(const ComposedLine& line, double space) {
    bool any = false;
    for (const LineItem& item : line.items) any = any || item.stretchableGapAfter;
    return any ? (space + line.spaceWidening) / space : 0;
}

}  // namespace

RenderedPage PagePainter::Paint(int page, const std::vector<const layout::LayoutLine*>& lines) const {
    RenderedPage out;
    out.page = page;
    out.height = PageHeight(page);
    // The opening pages set their text in a narrower block, as wide as their
    // widest full line.
    double measure = kTextWidth;
    if (page <= 2) {
        measure = 0;
        for (const layout::LayoutLine* line : lines) {
            if (line->kind == layout::LineKind::Text && line->full) {
                measure = std::max(measure, NaturalWidth(text_, LineItems(*line)));
            }
        }
    }
    std::vector<PieceSpan> spans;
    PieceCanvas canvas;
    for (const layout::LayoutLine* line : lines) {
        if (line->kind == layout::LineKind::Heading) {
            heading_.Draw(canvas.Context(), line->text);
            out.pieces.push_back(canvas.Take(line->line, 0, 0));
            continue;
        }
        if (line->kind == layout::LineKind::Basmala) {
            canvas.SetBaseline(baseline_);
            const ComposedLine basmala = ComposeCentred(text_.text, PrintedForm(line->text));
            canvas.DrawText(basmala.shapes.front(), basmala.lefts.front());
            out.pieces.push_back(canvas.Take(line->line, 0, 0));
            continue;
        }
        const LineSetting setting = line->full ? LineSetting::Justified : LineSetting::Centred;
        const ComposedLine composed = ComposeTextLine(text_, LineItems(*line), setting, measure);
        if (composed.centred && setting == LineSetting::Justified) out.unfilledLines.push_back(line->line);
        out.tatweels += composed.tatweels;
        out.strokes += composed.strokes;
        out.widestSpace = std::max(out.widestSpace, WidestSpace(composed, text_.text.SpaceWidth()));
        for (size_t first = 0; first < composed.items.size();) {
            size_t end = first;
            canvas.SetBaseline(baseline_);
            const LineItem& owner = composed.items[first];
            while (end < composed.items.size() && composed.items[end].surah == owner.surah &&
                   composed.items[end].ayah == owner.ayah) {
                canvas.DrawText(composed.shapes[end], composed.lefts[end], composed.ScaleOf(end));
                ++end;
            }
            out.pieces.push_back(canvas.Take(line->line, owner.surah, owner.ayah));
            const PixelRect& box = out.pieces.back().box;
            spans.push_back({owner.surah, owner.ayah, line->line, box.left, box.right});
            first = end;
        }
    }
    out.ayahs = PlaceAyahs(page, spans);

    // Pieces never overlap much, but where tails meet the ink adds up as
    // paint laid over paint.
    out.coverage.assign(static_cast<size_t>(kPageWidth) * out.height, 0);
    for (const PieceInk& piece : out.pieces) {
        const int top = BandTop(piece.line);
        const PixelRect& box = piece.box;
        for (int y = std::max(box.top, 0); y <= std::min(box.bottom, kLineHeight - 1) && top + y < out.height;
             ++y) {
            std::uint8_t* row = out.coverage.data() + static_cast<size_t>(top + y) * kPageWidth;
            for (int x = std::max(box.left, 0); x <= std::min(box.right, kPageWidth - 1); ++x) {
                const int c = piece.At(x, y);
                if (c != 0) row[x] = static_cast<std::uint8_t>(row[x] + c - (row[x] * c + 127) / 255);
            }
        }
    }
    return out;
}

}  // namespace velmora::render
