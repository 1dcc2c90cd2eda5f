// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own pixels at the size it is shown: the picture itself at the
// natural size, otherwise the page drawn afresh at exactly that size from the
// layout, fonts and type sizes the pictures were made from, so that text
// stays sharp at every zoom and on every display.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corpus/page_picture.h"
#include "render/page_painter.h"

namespace velmora {

namespace render {
class PageFont;
class HeadingBand;
}  // namespace render
namespace layout {
class WordBoxTable;
struct MushafLayout;
struct LayoutLine;
}  // namespace layout

// Rows top to bottom - 1 of a page's pixels.
struct RowSpan {
    int top = 0;
    int bottom = 0;
};

class PageDrawing {
public:
    PageDrawing();
    ~PageDrawing();
    PageDrawing(const PageDrawing&) = delete;
    PageDrawing& operator=(const PageDrawing&) = delete;

    // A fresh copy of page `page`'s pixels at `rows` pixel rows per text line
    // (page_zoom.h): the picture at kNaturalRows, drawn otherwise. The
    // layout and fonts are read the first time a page is drawn; the pages
    // drawn at this zoom are kept, so coming back to one costs only its
    // painting. None for a page that has no picture, or when the page cannot be drawn (then
    // Fault() says why, and the caller may show the picture enlarged).
    // `spare`, pixels the caller no longer wants (the page shown before),
    // takes the copy when it has its size. With `first`, the rows the caller
    // shows first, a page not drawn yet is drawn only as far as the lines
    // that show there, the rest left to DrawRest (a page shorter than the
    // rows shows its last ones, as a view scrolled to its end); the pixels of
    // the lines left are not painted until the page is asked for again.
    std::optional<PagePixels> DayPixels(int page, int rows, std::optional<PagePixels> spare = std::nullopt,
                                        std::optional<RowSpan> first = std::nullopt);

    // The ink of page `page` drawn at `rows` rows per line, as coverage, with
    // only what `drawn` accepts (surah and ayah; 0 and 0 for headings and
    // basmalas) when it is given. Nothing is kept. None as for DayPixels.
    std::optional<render::ScaledPage> Ink(int page, int rows,
                                          const std::function<bool(int, int)>& drawn = {});

    // Whether page `page` drawn at `rows` is kept.
    bool IsKept(int page, int rows) const;
    // Whether the kept page lacks lines that show in rows `shown` (in all its
    // rows when none are given).
    bool Lacks(int page, int rows, std::optional<RowSpan> shown = std::nullopt) const;
    // Draws the lines the kept page lacks; whether it lacked any and now has them.
    bool DrawRest(int page, int rows);

    // Why drawing failed; empty while it has not.
    const std::string& Fault() const { return fault_; }
    // Whether the layout and fonts have been read.
    bool Loaded() const { return painter_ != nullptr; }

    // Draws page `page` at `rows` ahead of need and keeps it, so that showing
    // it later costs only the copy. Does nothing at the natural size, for a
    // page already kept, or before the layout and fonts have been read.
    void Prepare(int page, int rows);

    // Starts reading page `page`'s picture on another thread, for a page about
    // to be shown at the natural size while this thread has other work;
    // DayPixels for it at the natural size then takes it from there.
    void ReadAhead(int page);

    // The pages drawn at the zoom in use are kept, as ink coverage (a quarter
    // of their pixels' memory), so that coming back to one costs only its
    // painting: the most recent ones, within this budget. A change of zoom
    // lets them all go.
    static constexpr size_t kKeptBytes = size_t{64} << 20;
    // The memory the kept pages take.
    size_t KeptBytes() const;

private:
    struct Kept {
        int page;
        int rows;
        render::ScaledSheet sheet;
        std::vector<const layout::LayoutLine*> lacking;  // lines not drawn yet
    };

    bool Load();
    // Says why page `page` could not be drawn, in Fault() and the log.
    void Failed(int page, const std::exception& fault);
    std::vector<const layout::LayoutLine*> LinesOf(int page) const;
    // Draws the page and keeps it, first (the shown page) or just behind the
    // first (a page made ahead), with only the lines showing in `first` when
    // that is given; the kept page.
    Kept* DrawAndKeep(int page, int rows, bool ahead, std::optional<RowSpan> first = std::nullopt);
    // Draws the lines the kept page lacks, those showing in `shown` when that
    // is given; false when they cannot be drawn (Fault() says why).
    bool DrawLacking(Kept& kept, std::optional<RowSpan> shown);
    // Lets go of the pages kept at any other zoom than `rows`.
    void KeepOnlyZoom(int rows);
    // The kept page's pixels, in the memory of `spare` when it has their size.
    static std::optional<PagePixels> PixelsOf(const Kept& kept, std::optional<PagePixels> spare);
    // Page `page` drawn at `rows`, if it is kept.
    Kept* FindKept(int page, int rows);
    const Kept* FindKept(int page, int rows) const;
    // Draws `lines` of the page on `sheet`, where they are still clear.
    void DrawOn(render::ScaledSheet& sheet, int page, const std::vector<const layout::LayoutLine*>& lines);
    std::string fault_;
    std::unique_ptr<layout::MushafLayout> layout_;
    std::unique_ptr<render::PageFont> text_, ornament_, name_;
    std::unique_ptr<render::HeadingBand> heading_;
    std::unique_ptr<render::PagePainter> painter_;
    std::list<Kept> kept_;  // most recent first
    struct ReadingAhead {
        int page;
        std::future<std::optional<PagePixels>> pixels;
    };
    std::optional<ReadingAhead> readingAhead_;
    // The coverage of a page let go, whose memory the next one drawn takes.
    std::vector<std::uint8_t> sheetMemory_;
};

// The boxes of every page's words and signs, as the pictures were drawn;
// read the first time they are asked for. None when they are not in the
// program or cannot be read (the log says why).
const layout::WordBoxTable* PageWordBoxes();

// The pixels of a page drawn as ink coverage (width x height values, 0 to
// 255, row after row): the pictures' colours, each coverage taking the
// colour the pictures give it.
std::optional<PagePixels> PixelsOfCoverage(int width, int height, const unsigned char* coverage);
// Writes rows `rows` of `pixels` from the coverage of the same rows of a page
// drawn on `sheet`, in the same colours.
void PaintCoverageRows(const render::ScaledSheet& sheet, RowSpan rows, PagePixels& pixels);

}  // namespace velmora
