// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a page: each line set by the composer, each ayah's piece of a line
// drawn on its own so that the checks can tell whose ink is where.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ayah_positions.h"
#include "heading_band.h"
#include "line_composer.h"
#include "page_check.h"
#include "page_font.h"
#include "render/mushaf_layout.h"
#include "render/word_boxes.h"

namespace velmora::render {

struct RenderedPage {
    int page = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // kPageWidth x height, ink over paper, 0 to 255
    std::vector<PieceInk> pieces;        // in reading order
    std::vector<AyahPosition> ayahs;
    std::vector<int> unfilledLines;  // full lines of print that could only be centred here
    int tatweels = 0;
    int strokes = 0;
    PageWords words;
    double widestSpace = 0;       // the widest space on a full line of the page, in space widths
    int fullLines = 0;            // text lines brought to both margins
    int widenedLines = 0;         // of those, lines whose letters are drawn wider than the font's
    int narrowedLines = 0;        // and lines whose letters are drawn closer
    std::vector<int> inkHeights;  // rows of ink in each text line's band
};

// The type sizes and baseline the pictures were drawn with, as the build
// writes them beside the pictures: "<text size> <baseline> <name size>".
struct PageStyle {
    double textSize = 0;
    int baseline = 0;
    double nameSize = 0;
};
inline constexpr const char* kPageStyleFileName = "style.txt";
std::string PageStyleText(const PageStyle& style);
// None when the text is not three numbers of that form.
std::optional<PageStyle> ReadPageStyle(std::string_view text);

// A page drawn at another size than its picture's: the ink's coverage, 0 to
// 255, row after row.
struct ScaledPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The coverage a page is drawn on at another size than its picture's, in rows
// of `stride` bytes, the page's top-left corner `left` and `top` pixels in:
// the page lies on it as a band lies on the pieces' canvas, since Cairo
// places glyphs on whole device pixels and from the same origin they land
// where the pictures have them.
struct ScaledSheet {
    int width = 0, height = 0;  // the page's, ScaledEdge of the picture's
    int left = 0, top = 0;
    int stride = 0;
    double scale = 1;
    std::vector<std::uint8_t> coverage;  // stride x (top + height), clear

    // Row y of the page, width values.
    const std::uint8_t* PageRow(int y) const {
        return coverage.data() + static_cast<size_t>(top + y) * static_cast<size_t>(stride) + left;
    }
};

// A clear sheet for page `page` drawn `scale` times its picture's size, in
// the memory of `spare` (a sheet's coverage no longer wanted) as far as it
// goes; one without coverage when that size has no pixels.
ScaledSheet ScaledSheetFor(int page, double scale, std::vector<std::uint8_t> spare = {});

// Draws the shape with its left edge at `left` on a line whose baseline lies
// `baseline` below the origin, its glyphs scaled horizontally by `scale`,
// emboldened as every page is.
void DrawShape(cairo_t* cr, int baseline, const ShapedText& shape, double left, double scale = 1);

class PagePainter {
public:
    // The fonts of text lines and the baseline of every line from the top of
    // its band; the band that draws surah headings.
    PagePainter(const TextFonts& text, int baseline, const HeadingBand& heading)
        : text_(text), heading_(heading), baseline_(baseline) {}

    // Draws the page from its lines of the layout (in order). Throws
    // std::runtime_error when the ink of two ayahs cannot be told apart or a
    // line does not fit, MissingGlyph when the font cannot draw a text.
    RenderedPage Paint(int page, const std::vector<const layout::LayoutLine*>& lines) const;

    // Draws the page `scale` times its picture's size (ScaledEdge of the
    // picture's width and height), from the same composition as Paint: every
    // line set as there and drawn under the scale, so that each ayah's ink
    // lands where the picture has it, scaled. With `drawn`, only what it
    // accepts is drawn (surah and ayah; 0 and 0 for headings and basmalas).
    ScaledPage PaintScaled(int page, const std::vector<const layout::LayoutLine*>& lines, double scale,
                           const std::function<bool(int surah, int ayah)>& drawn = {}) const;

    // The width the text lines of a page are set to (its lines as for Paint).
    double Measure(int page, const std::vector<const layout::LayoutLine*>& lines) const;

    // Draws the given lines of page `page` (some or all of those of Paint)
    // on `sheet` as PaintScaled does, set to `measure`. A line's ink stays in
    // its band, whose edges fall on whole rows at every scale: lines drawn
    // apart land as they would together. Throws as PaintScaled.
    void PaintLines(ScaledSheet& sheet, int page, const std::vector<const layout::LayoutLine*>& lines,
                    double measure, const std::function<bool(int surah, int ayah)>& drawn = {}) const;

private:
    // The width of the opening pages' narrower block: their widest full line.
    double OpeningMeasure(const std::vector<const layout::LayoutLine*>& lines) const;

    TextFonts text_;
    const HeadingBand& heading_;
    int baseline_;
};

}  // namespace velmora::render
