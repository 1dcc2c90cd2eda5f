// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own pixels at the size it is shown: the picture itself at the
// natural size, otherwise the page drawn afresh at exactly that size from the
// layout, fonts and type sizes the pictures were made from, so that text
// stays sharp at every zoom and on every display.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "corpus/page_picture.h"

namespace velmora {

namespace render {
struct ScaledPage;
class PageFont;
class HeadingBand;
class PagePainter;
}  // namespace render
namespace layout {
struct MushafLayout;
}

class PageDrawing {
public:
    PageDrawing();
    ~PageDrawing();
    PageDrawing(const PageDrawing&) = delete;
    PageDrawing& operator=(const PageDrawing&) = delete;

    // A fresh copy of page `page`'s pixels at `rows` pixel rows per text line
    // (page_zoom.h): the picture at kNaturalRows, drawn otherwise. The
    // layout and fonts are read the first time a page is drawn; the last few
    // pages drawn are kept, so coming back to one costs only the copy. None
    // for a page that has no picture, or when the page cannot be drawn (then
    // Fault() says why, and the caller may show the picture enlarged).
    std::optional<PagePixels> DayPixels(int page, int rows);

    // The ink of page `page` drawn at `rows` rows per line, as coverage, with
    // only what `drawn` accepts (surah and ayah; 0 and 0 for headings and
    // basmalas) when it is given. Nothing is kept. None as for DayPixels.
    std::optional<render::ScaledPage> Ink(int page, int rows, const std::function<bool(int, int)>& drawn = {});

    // Whether page `page` drawn at `rows` is kept.
    bool IsKept(int page, int rows) const;

    // Why drawing failed; empty while it has not.
    const std::string& Fault() const { return fault_; }
    // Whether the layout and fonts have been read.
    bool Loaded() const { return painter_ != nullptr; }

    // Draws page `page` at `rows` ahead of need and keeps it, so that showing
    // it later costs only the copy. Does nothing at the natural size, for a
    // page already kept, or before the layout and fonts have been read.
    void Prepare(int page, int rows);

    // The drawn pages kept: the shown one and its two neighbours, within a
    // budget of memory that pages at very large sizes would exceed.
    static constexpr size_t kKeptPages = 3;
    static constexpr size_t kKeptBytes = size_t{64} << 20;

private:
    bool Load();
    // Draws the page and keeps it, first (the shown page) or just behind the
    // first (a page made ahead); the kept pixels.
    const PagePixels* DrawAndKeep(int page, int rows, bool ahead);

    struct Kept {
        int page;
        int rows;
        PagePixels pixels;
    };
    std::string fault_;
    std::unique_ptr<layout::MushafLayout> layout_;
    std::unique_ptr<render::PageFont> text_, ornament_, name_;
    std::unique_ptr<render::HeadingBand> heading_;
    std::unique_ptr<render::PagePainter> painter_;
    std::list<Kept> kept_;  // most recent first
};

// The pixels of a page drawn as ink coverage (width x height values, 0 to
// 255, row after row): the pictures' colours, each coverage taking the
// colour the pictures give it.
std::optional<PagePixels> PixelsOfCoverage(int width, int height, const unsigned char* coverage);

}  // namespace velmora
