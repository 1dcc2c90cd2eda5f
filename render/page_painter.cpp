// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "page_text.h"
#include "render/word_boxes.h"

namespace velmora::render {
namespace {

// Every glyph is drawn four times, shifted this far left, right, up and
// down: a slight emboldening that brings the thin font close to the weight of
// print without filling its counters. Unlike stroking the outlines it keeps
// to Cairo's glyph cache, which makes the whole Mushaf several times faster.
constexpr double kEmbolden = 0.25;
// The shifts balance each other, so the ink grows by a quarter pixel on each side without moving.
// kInkMargin allows for this: 0.25 and one pixel of antialiasing make 1.25.
constexpr std::pair<double, double> kShifts[] = {
    {-kEmbolden, 0}, {kEmbolden, 0}, {0, -kEmbolden}, {0, kEmbolden}};

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// A layout with its top-left corner at (x, y), its glyphs scaled
// horizontally by `scale`, drawn once at each of the emboldening shifts.
void ShowEmboldened(cairo_t* cr, PangoLayout* layout, double x, double y, double scale) {
    for (const auto& [dx, dy] : kShifts) {
        cairo_save(cr);
        // Moving before scaling keeps dx at its full size; after cairo_scale the shift would
        // shrink or grow with the glyphs.
        cairo_translate(cr, x + dx, y + dy);
        cairo_scale(cr, scale, 1);
        // The layout is shown at the current point, which cairo_restore does not bring back, so it
        // is set anew for each shift.
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
}

}  // namespace

void DrawShape(cairo_t* cr, int baseline, const ShapedText& shape, double left, double scale) {
    // The layout is placed by its top, so its own baseline is taken off: with the line's baseline
    // at 40 and the shape's at 28.5, the top is at 11.5. The scale applies to this layout only;
    // the parts carry their own scaleX.
    if (shape.layout) ShowEmboldened(cr, shape.layout.get(), left, baseline - shape.baseline, scale);
    for (const SignPart& part : shape.parts) {
        cairo_save(cr);
        if (part.layout) ShowEmboldened(cr, part.layout.get(), left + part.x, baseline + part.y, part.scaleX);
        if (part.strokes) {
            cairo_translate(cr, left + part.x, baseline + part.y);
            // The path is not part of the state that cairo_save keeps, so a point left by a layout
            // shown earlier would otherwise join the strokes.
            cairo_new_path(cr);
            part.strokes(cr);
        }
        cairo_restore(cr);
    }
}

namespace {

// A canvas for the pieces of a page, one at a time, with cairo's origin at
// the top-left of the line's band.
class PieceCanvas {
public:
    PieceCanvas()
        : baseline_(0),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvasWidth, kCanvasHeight)),
          cr_(cairo_create(surface_.get())) {
        // Must match the offsets CutPiece takes off again, or every box would be displaced in its
        // band.
        cairo_translate(cr_.get(), kOverhang, kLineHeight);
        cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    }
    cairo_t* Context() const { return cr_.get(); }
    void SetBaseline(int baseline) { baseline_ = baseline; }

    void DrawText(const ShapedText& shape, double left, double scale = 1) const {
        DrawShape(cr_.get(), baseline_, shape, left, scale);
    }

    // The ink drawn since the last Take, and a clean canvas for the next piece.
    PieceInk Take(int line, int surah, int ayah) const {
        // Cairo may still hold drawing back, so it must be flushed before the bytes are read
        // directly.
        cairo_surface_flush(surface_.get());
        unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        PieceInk ink = CutPiece(line, surah, ayah, data, stride);
        // CutPiece has copied the ink by now. Clearing the bytes leaves the context's origin and
        // line join as they are for the next piece.
        std::fill_n(data, static_cast<size_t>(stride) * kCanvasHeight, 0);
        // Tells cairo that the pixels were changed behind its back.
        cairo_surface_mark_dirty(surface_.get());
        return ink;
    }

private:
    int baseline_;
    // Declared before cr_, which is created from it and is destroyed first.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface_;
    std::unique_ptr<cairo_t, ContextDestroy> cr_;
};

double WidestSpace(const ComposedLine& line, double space) {
    bool any = false;
    for (const LineItem& item : line.items) any = any || item.stretchableGapAfter;
    // A ratio to the ordinary space: a space of 10 widened by 4 gives 1.4. A line without a
    // stretchable gap gives 0, which leaves the page's maximum alone.
    return any ? (space + line.spaceWidening) / space : 0;
}

}  // namespace

std::string PageStyleText(const PageStyle& style) {
    char text[96];
    // 17 significant digits let ReadPageStyle get back exactly the same doubles. The longest
    // possible text has 62 characters, so it fits the buffer.
    std::snprintf(text, sizeof text, "%.17g %d %.17g\n", style.textSize, style.baseline, style.nameSize);
    return text;
}

std::optional<PageStyle> ReadPageStyle(std::string_view text) {
    // A string_view need not end in a zero byte, which sscanf relies on.
    const std::string copy(text);
    PageStyle style;
    int used = 0;
    // %n stores how much was read, trailing white space included, and does not count towards the
    // 3. For "31.5 40 22" and a newline it is 11, the full length; anything after that makes the
    // lengths differ and the text is refused. Writing !(x > 0) also refuses NaN, and the baseline
    // must lie within 1 to 59.
    if (std::sscanf(copy.c_str(), "%lf %d %lf %n", &style.textSize, &style.baseline, &style.nameSize,
                    &used) != 3 ||
        static_cast<size_t>(used) != copy.size() || !(style.textSize > 0) || !(style.nameSize > 0) ||
        style.baseline <= 0 || style.baseline >= kLineHeight) {
        return std::nullopt;
    }
    return style;
}

double PagePainter::OpeningMeasure(const std::vector<const layout::LayoutLine*>& lines) const {
    double measure = 0;
    for (const layout::LayoutLine* line : lines) {
        // Centred lines do not count, since only full lines have to reach both edges of the block.
        // Without a full line the measure is 0.
        if (line->kind == layout::LineKind::Text && line->full) {
            measure = std::max(measure, NaturalWidth(text_, LineItems(*line)));
        }
    }
    return measure;
}

// Works in two passes: each piece is drawn alone and cut out, then all the pieces are laid on the
// page picture. Keeping them apart is what lets the ink of each ayah be measured and checked by
// itself.
RenderedPage PagePainter::Paint(int page, const std::vector<const layout::LayoutLine*>& lines) const {
    RenderedPage out;
    out.page = page;
    out.height = PageHeight(page);
    // The opening pages set their text in a narrower block, as wide as their
    // widest full line.
    const double measure = Measure(page, lines);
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
        CollectWords(out.words, page, line->line, composed, baseline_);
        // A line that was to be justified but came back centred could not be filled. It still
        // counts among the full lines below.
        if (composed.centred && setting == LineSetting::Justified) out.unfilledLines.push_back(line->line);
        out.tatweels += composed.tatweels;
        out.strokes += composed.strokes;
        if (setting == LineSetting::Justified) {
            ++out.fullLines;
            out.widenedLines += composed.letterScale > 1 ? 1 : 0;
            out.narrowedLines += composed.letterScale < 1 ? 1 : 0;
            out.widestSpace = std::max(out.widestSpace, WidestSpace(composed, text_.text.SpaceWidth()));
        }
        const size_t firstPiece = out.pieces.size();
        // Here every word and sign of a text line takes its final place on
        // the page: its left edge composed.lefts[i], its extents those of
        // composed.shapes[i] (ink relative to that edge and to the baseline
        // baseline_ rows below the top of band line->line), drawn at
        // composed.ScaleOf(i) across.
        for (size_t first = 0; first < composed.items.size();) {
            size_t end = first;
            canvas.SetBaseline(baseline_);
            const LineItem& owner = composed.items[first];
            // Gathers neighbouring items of one ayah into a single piece: items of 2:5, 2:5 and
            // 2:6 make two pieces. The item at first matches itself, so end moves on at least once
            // and the outer loop ends.
            while (end < composed.items.size() && composed.items[end].surah == owner.surah &&
                   composed.items[end].ayah == owner.ayah) {
                canvas.DrawText(composed.shapes[end], composed.lefts[end], composed.ScaleOf(end));
                ++end;
            }
            out.pieces.push_back(canvas.Take(line->line, owner.surah, owner.ayah));
            const PixelRect& box = out.pieces.back().box;
            // The band starts at picture column 0, so the box's columns serve as page columns
            // without conversion.
            spans.push_back({owner.surah, owner.ayah, line->line, box.left, box.right});
            first = end;
        }
        int top = kLineHeight, bottom = -1;
        for (size_t i = firstPiece; i < out.pieces.size(); ++i) {
            const PixelRect& box = out.pieces[i].box;
            // A piece without ink has the default box starting at row 0, which would wrongly pull
            // top up to 0.
            if (box.right < box.left || box.bottom < box.top) continue;
            top = std::min(top, box.top);
            bottom = std::max(bottom, box.bottom);
        }
        if (bottom >= top) out.inkHeights.push_back(bottom - top + 1);
    }
    // Waits for the last line, because an ayah can run over several lines and needs all of its
    // spans.
    out.ayahs = PlaceAyahs(page, spans);

    // Pieces never overlap much, but where tails meet the ink adds up as
    // paint laid over paint.
    out.coverage.assign(static_cast<size_t>(kPageWidth) * out.height, 0);
    for (const PieceInk& piece : out.pieces) {
        const int top = BandTop(piece.line);
        const PixelRect& box = piece.box;
        // Ink beyond the band or the page is left out of the picture only; the pieces keep it, so
        // CheckPage can still report it.
        for (int y = std::max(box.top, 0); y <= std::min(box.bottom, kLineHeight - 1) && top + y < out.height;
             ++y) {
            std::uint8_t* row = out.coverage.data() + static_cast<size_t>(top + y) * kPageWidth;
            for (int x = std::max(box.left, 0); x <= std::min(box.right, kPageWidth - 1); ++x) {
                const int c = piece.At(x, y);
                // Adds the ink and takes off the share both cover, rounded: 128 over 128 gives 256
                // - 64 = 192. Full ink stays at 255 whatever is added, so the byte cannot
                // overflow.
                if (c != 0) row[x] = static_cast<std::uint8_t>(row[x] + c - (row[x] * c + 127) / 255);
            }
        }
    }
    return out;
}

ScaledSheet ScaledSheetFor(int page, double scale, std::vector<std::uint8_t> spare) {
    ScaledSheet sheet;
    sheet.coverage = std::move(spare);
    // Keeps the spare buffer's memory for reuse but drops its contents, so that the early return
    // below hands back empty coverage, which PaintLines takes as nothing to draw.
    sheet.coverage.clear();
    sheet.width = ScaledEdge(kPageWidth, scale);
    sheet.height = ScaledEdge(PageHeight(page), scale);
    sheet.scale = scale;
    if (sheet.width <= 0 || sheet.height <= 0) return sheet;
    // The margins to the left and above follow the piece canvas: at scale 1.5 the page is 765
    // wide, with 45 columns before it and 90 rows above.
    sheet.left = ScaledEdge(kOverhang, scale);
    sheet.top = ScaledEdge(kLineHeight, scale);
    // Cairo accepts outside memory only with a stride that suits its alignment, so a row may be
    // longer than its pixels.
    sheet.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, sheet.left + sheet.width);
    sheet.coverage.assign(static_cast<size_t>(sheet.stride) * static_cast<size_t>(sheet.top + sheet.height),
                          0);
    return sheet;
}

double PagePainter::Measure(int page, const std::vector<const layout::LayoutLine*>& lines) const {
    // The opening pages set their text in a narrower block.
    return page <= 2 ? OpeningMeasure(lines) : kTextWidth;
}

// Draws straight onto the sheet at its own scale, without cutting pieces. The sheet must come from
// ScaledSheetFor for the same page, since its size and offsets are taken as they are.
void PagePainter::PaintLines(ScaledSheet& sheet, int page,
                             const std::vector<const layout::LayoutLine*>& lines, double measure,
                             const std::function<bool(int, int)>& drawn) const {
    if (sheet.coverage.empty()) return;
    // The surface draws into the sheet's own vector, which must not be resized while the surface
    // exists.
    const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create_for_data(sheet.coverage.data(), CAIRO_FORMAT_A8, sheet.left + sheet.width,
                                            sheet.top + sheet.height, sheet.stride));
    const std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // left and top are already in sheet pixels, so this move has to come before the scaling.
    cairo_translate(cr, sheet.left, sheet.top);
    cairo_scale(cr, sheet.scale, sheet.scale);
    // An empty function means everything is drawn. Headings and basmalas are asked for as 0, 0.
    const auto wanted = [&](int surah, int ayah) { return !drawn || drawn(surah, ayah); };
    for (const layout::LayoutLine* line : lines) {
        cairo_save(cr);
        // A line's ink stays in its band, as the pieces of the pictures are cut to it.
        cairo_translate(cr, 0, BandTop(line->line));
        cairo_rectangle(cr, 0, 0, kPageWidth, kLineHeight);
        cairo_clip(cr);
        if (line->kind == layout::LineKind::Heading) {
            if (wanted(0, 0)) heading_.Draw(cr, line->text, sheet.scale);
        } else if (line->kind == layout::LineKind::Basmala) {
            if (wanted(0, 0)) {
                const ComposedLine basmala = ComposeCentred(text_.text, PrintedForm(line->text));
                DrawShape(cr, baseline_, basmala.shapes.front(), basmala.lefts.front());
            }
        } else {
            const LineSetting setting = line->full ? LineSetting::Justified : LineSetting::Centred;
            // The whole line is composed even when few of its ayahs are wanted, so those drawn
            // keep the places they have on the full page.
            const ComposedLine composed = ComposeTextLine(text_, LineItems(*line), setting, measure);
            for (size_t i = 0; i < composed.items.size(); ++i) {
                if (!wanted(composed.items[i].surah, composed.items[i].ayah)) continue;
                DrawShape(cr, baseline_, composed.shapes[i], composed.lefts[i], composed.ScaleOf(i));
            }
        }
        // Lifts the band's offset and clip; otherwise the offsets would add up and the next line
        // would be clipped away.
        cairo_restore(cr);
    }
    // A cairo context keeps its first error and ignores drawing after it, so one test at the end
    // covers every line.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("drawing page ") + std::to_string(page) + ": " +
                                 cairo_status_to_string(cairo_status(cr)));
    }
    cairo_surface_flush(surface.get());
}

ScaledPage PagePainter::PaintScaled(int page, const std::vector<const layout::LayoutLine*>& lines,
                                    double scale, const std::function<bool(int, int)>& drawn) const {
    ScaledSheet sheet = ScaledSheetFor(page, scale);
    ScaledPage out{sheet.width, sheet.height, {}};
    if (sheet.coverage.empty()) return out;
    PaintLines(sheet, page, lines, Measure(page, lines), drawn);
    // The result is packed, width bytes to a row, without the sheet's margins or the padding of
    // its stride.
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        std::copy_n(sheet.PageRow(y), out.width,
                    out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace velmora::render
