// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden words on the page's pixels: each one's box painted in the
// paper's colour, so the page keeps its lines and its ayah signs while the
// words are gone.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "corpus/page_picture.h"
#include "mushaf/hidden_text.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_mark.h"

namespace velmora {

// Paints the boxes of `page` that `text` hides on `pixels` (a page made at
// `rows` pixel rows per line, page_zoom.h) in the colour of its paper, pixel
// (1, 1), leaving the ink of a neighbour that shows where it reaches into a
// hidden box. Returns how many it painted.
int PaintHiddenWords(const PixelView& pixels, std::span<const WordBox> page, const HiddenText& text,
                     int rows);

// The page as shown with its hidden words: a copy of the day's pixels kept
// for the purpose, so that the pixels themselves, marked, stay whole and a
// word revealed costs no more than copying its box back.
class HiddenWords {
public:
    HiddenText& Text() { return text_; }
    const HiddenText& Text() const { return text_; }
    // The boxes of `page`; none when the table is not in the program.
    static std::span<const WordBox> BoxesOf(int page);

    // The picture to show for `day` (page `page` at `rows`): `day` itself
    // while nothing on it is hidden, otherwise the copy with the hidden words
    // painted over.
    cairo_surface_t* Cover(const PagePixels& day, int page, int rows);
    // After words were revealed on the page Cover last covered, unchanged
    // since: copies their boxes back from `day` into the copy and gives the
    // rows it changed (none changed gives an empty span). None when the copy
    // must be made afresh with Cover.
    std::optional<RowSpan> Uncover(const PagePixels& day, int page, int rows);

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    HiddenText text_;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> covered_;
    // What the copy shows: of page `page_` at `rows_`, each box hidden or not.
    int page_ = 0;
    int rows_ = 0;
    std::vector<bool> painted_;
};

}  // namespace velmora
