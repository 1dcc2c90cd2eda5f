// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "../corpus_once.h"
#include "mushaf/page_mark.h"
#include "mushaf/page_zoom.h"
#include "render/page_painter.h"
#include "render/palette.h"

namespace velmora {
namespace {

// Checks pages drawn at a chosen number of rows a line against the stored pictures and against
// each other. Ink gives a page's coverage and PixelsOfCoverage turns it into pixels, which serve
// as the reference for what DayPixels hands out. Each test has a PageDrawing of its own, because
// its answers depend on the pages already shown or prepared, so the order of calls within a test
// is part of what it checks. The last test draws one ayah's ink alone and compares it with the
// mark, pixel for pixel.
std::uint32_t Word(const PagePixels& pixels, int x, int y) {
    std::uint32_t word;
    std::memcpy(&word, pixels.Data() + static_cast<size_t>(y) * pixels.Stride() + static_cast<size_t>(x) * 4,
                sizeof word);
    return word;
}

// Drawn at the natural size, a page is its picture, pixel for pixel: the
// pages at other sizes come from the same composition as the pictures.
TEST(PageDrawing, DrawsThePicturesAtTheNaturalSize) {
    PageDrawing drawing;
    for (const int page : {1, 2, 4, 48, 50, 187, 604}) {
        const std::optional<render::ScaledPage> ink = drawing.Ink(page, kNaturalRows);
        ASSERT_TRUE(ink) << drawing.Fault();
        const std::optional<PagePixels> drawn =
            PixelsOfCoverage(ink->width, ink->height, ink->coverage.data());
        const std::optional<PagePixels> picture = LoadPagePixels(page);
        ASSERT_TRUE(drawn && picture);
        ASSERT_EQ(drawn->Width(), picture->Width()) << "page " << page;
        ASSERT_EQ(drawn->Height(), picture->Height()) << "page " << page;
        int differing = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x)
                differing += Word(*drawn, x, y) != Word(*picture, x, y);
        }
        EXPECT_EQ(differing, 0) << "page " << page;
    }
}

TEST(PageDrawing, GivesThePageAtTheShownSizeAndKeepsItForTheNextTime) {
    PageDrawing drawing;
    const std::optional<PagePixels> natural = drawing.DayPixels(3, kNaturalRows);
    ASSERT_TRUE(natural);
    EXPECT_FALSE(drawing.Loaded()) << "the picture needs no layout or fonts";
    const std::optional<PagePixels> large = drawing.DayPixels(3, 90);
    ASSERT_TRUE(large) << drawing.Fault();
    EXPECT_EQ(large->Width(), 765);
    EXPECT_EQ(large->Height(), 1350);
    const std::optional<PagePixels> again = drawing.DayPixels(3, 90);
    ASSERT_TRUE(again);
    EXPECT_EQ(
        std::memcmp(large->Data(), again->Data(), static_cast<size_t>(large->Stride()) * large->Height()), 0);
    EXPECT_NE(large->Data(), again->Data()) << "each caller gets its own copy to mark";
    EXPECT_FALSE(drawing.DayPixels(0, 90));
    EXPECT_FALSE(drawing.DayPixels(605, 90));
    EXPECT_TRUE(drawing.Fault().empty());
}

// A picture read ahead on another thread is the picture, and a page asked
// for in its place is still the page asked for.
TEST(PageDrawing, APictureReadAheadIsThePageAskedFor) {
    PageDrawing drawing;
    const auto same = [](const PagePixels& a, const PagePixels& b) {
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Stride()) * a.Height()) == 0;
    };
    // Page 5 is asked for while 77 may still be on its way, so a picture handed over without
    // regard to its page number would show up as a wrong page 5.
    drawing.ReadAhead(77);
    const std::optional<PagePixels> other = drawing.DayPixels(5, kNaturalRows);
    const std::optional<PagePixels> ahead = drawing.DayPixels(77, kNaturalRows);
    const std::optional<PagePixels> again = drawing.DayPixels(77, kNaturalRows);
    ASSERT_TRUE(other && ahead && again);
    EXPECT_TRUE(same(*other, *LoadPagePixels(5)));
    EXPECT_TRUE(same(*ahead, *again));
    drawing.ReadAhead(0);
    EXPECT_FALSE(drawing.DayPixels(0, kNaturalRows));
}

// The shown page and those made ahead are kept, and the pages shown before
// at the same zoom with them; a change of zoom lets them go.
TEST(PageDrawing, KeepsTheShownPageAndItsNeighbours) {
    PageDrawing drawing;
    drawing.Prepare(4, 90);
    EXPECT_FALSE(drawing.IsKept(4, 90)) << "nothing is made ahead before a page was drawn";
    ASSERT_TRUE(drawing.DayPixels(3, 90));
    drawing.Prepare(4, 90);
    drawing.Prepare(2, 90);
    drawing.Prepare(5, kNaturalRows);
    EXPECT_TRUE(drawing.IsKept(3, 90) && drawing.IsKept(4, 90) && drawing.IsKept(2, 90));
    ASSERT_TRUE(drawing.DayPixels(4, 90));
    drawing.Prepare(5, 90);
    EXPECT_TRUE(drawing.IsKept(4, 90) && drawing.IsKept(5, 90) && drawing.IsKept(3, 90));
    EXPECT_TRUE(drawing.IsKept(2, 90)) << "a page of the zoom in use stays while the budget holds it";
    EXPECT_FALSE(drawing.IsKept(5, kNaturalRows)) << "the pictures are never drawn";
    // At 200 % on a display of scale 2 a page's ink takes about 8 MB.
    ASSERT_TRUE(drawing.DayPixels(6, 240));
    drawing.Prepare(5, 240);
    drawing.Prepare(7, 240);
    EXPECT_TRUE(drawing.IsKept(6, 240) && drawing.IsKept(7, 240));
    EXPECT_TRUE(drawing.IsKept(5, 240));
    EXPECT_FALSE(drawing.IsKept(4, 90));
}

// Turning page after page at one zoom keeps the most recent pages within
// the budget, the shown one always; the oldest go first. A page made ahead
// stays with the shown one. The first page at another zoom lets the pages
// of the one before go.
TEST(PageDrawing, KeepsThePagesOfTheZoomInUseWithinItsBudget) {
    struct Case {
        const char* why;
        int rows;
        int turned;   // pages turned from page 3 on
        int atLeast;  // of them kept at the end
    };
    const Case cases[] = {
        {"200 % on scale 1", 120, 40, 20},
        {"200 % on scale 2", 240, 12, 5},
        {"400 % on scale 2, two pages larger than the budget", 480, 3, 1},
        {"back to 150 %", 90, 60, 40},
    };
    PageDrawing drawing;
    int previousRows = 0;
    for (const Case& c : cases) {
        const int last = 3 + c.turned - 1;
        const auto keptOf = [&](int from, int to, int rows) {
            int kept = 0;
            for (int page = from; page <= to; ++page) kept += drawing.IsKept(page, rows);
            return kept;
        };
        for (int page = 3; page <= last; ++page) {
            ASSERT_TRUE(drawing.DayPixels(page, c.rows)) << c.why << ": " << drawing.Fault();
            if (page == 3 && previousRows != 0) {
                EXPECT_EQ(keptOf(1, 80, previousRows), 0) << c.why << ": the zoom before is let go";
            }
            EXPECT_TRUE(keptOf(3, page, c.rows) == 1 || drawing.KeptBytes() <= PageDrawing::kKeptBytes)
                << c.why << " at page " << page;
        }
        drawing.Prepare(last + 1, c.rows);
        const int kept = keptOf(3, last, c.rows);
        EXPECT_GE(kept, c.atLeast) << c.why;
        EXPECT_EQ(keptOf(last - kept + 1, last, c.rows), kept) << c.why << ": the most recent are kept";
        if (c.atLeast > 1) {
            EXPECT_TRUE(drawing.IsKept(last + 1, c.rows)) << c.why << ": made ahead";
        }
        previousRows = c.rows;
    }
    EXPECT_TRUE(drawing.Fault().empty());
}

// A page drawn anew may be drawn first as far as the lines that show in
// given rows: those rows are final at once, and the rest, drawn after, makes
// the page drawn whole. A page shown before lends its memory to the copy.
TEST(PageDrawing, DrawsTheRowsShownFirstAndTheRestAfterAsTheWholePage) {
    struct Case {
        const char* why;
        int page, rows;
        RowSpan first;
    };
    // Each case needs a page and size that no other case uses: they share one drawing, and a page
    // already kept whole would have no lines left to wait for.
    const Case cases[] = {
        {"the top of a page at 200 %", 3, 120, {0, 1056}},
        {"its middle, from within a line", 50, 120, {700, 1500}},
        {"rows past the end stand for the last ones", 604, 70, {900, 1400}},
        {"an opening page", 1, 90, {0, 400}},
        {"a heading's band", 187, 240, {0, 700}},
    };
    PageDrawing drawing;
    for (const Case& c : cases) {
        const std::optional<render::ScaledPage> ink = drawing.Ink(c.page, c.rows);
        ASSERT_TRUE(ink) << drawing.Fault();
        const std::optional<PagePixels> whole =
            PixelsOfCoverage(ink->width, ink->height, ink->coverage.data());
        ASSERT_TRUE(whole);
        // Only the pixels of a row are compared, and each picture steps by its own stride, so
        // padding at the row ends does not matter.
        const size_t rowBytes = static_cast<size_t>(whole->Width()) * 4;
        const auto sameRows = [&](const PagePixels& shown, int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                if (std::memcmp(shown.Data() + static_cast<size_t>(y) * shown.Stride(),
                                whole->Data() + static_cast<size_t>(y) * whole->Stride(), rowBytes) != 0) {
                    return false;
                }
            }
            return true;
        };
        const int height = whole->Height();
        // A span that runs below the page is moved up by the excess, and its top stops at 0. On a
        // page 1050 rows high, {900, 1400} is 350 too low and becomes {550, 1050}.
        const int below = std::max(c.first.bottom - height, 0);
        const RowSpan shownRows{std::max(c.first.top - below, 0), c.first.bottom - below};

        const std::optional<PagePixels> first = drawing.DayPixels(c.page, c.rows, std::nullopt, c.first);
        ASSERT_TRUE(first) << drawing.Fault();
        EXPECT_TRUE(sameRows(*first, shownRows.top, shownRows.bottom)) << c.why;
        EXPECT_FALSE(drawing.Lacks(c.page, c.rows, c.first)) << c.why;
        EXPECT_TRUE(drawing.Lacks(c.page, c.rows)) << c.why << ": the other lines wait";
        // Had the first request drawn the whole page, the check of the shown rows would pass as
        // well; this one would not.
        EXPECT_FALSE(sameRows(*first, 0, height)) << c.why;

        EXPECT_TRUE(drawing.DrawRest(c.page, c.rows)) << c.why;
        EXPECT_FALSE(drawing.Lacks(c.page, c.rows)) << c.why;
        EXPECT_FALSE(drawing.DrawRest(c.page, c.rows)) << c.why << ": nothing is left";
        std::optional<PagePixels> spare = PagePixels::Blank(whole->Width(), height);
        ASSERT_TRUE(spare);
        // The address is taken before the move, since spare no longer owns the memory afterwards.
        const unsigned char* const spareMemory = spare->Data();
        const std::optional<PagePixels> after = drawing.DayPixels(c.page, c.rows, std::move(spare));
        ASSERT_TRUE(after) << drawing.Fault();
        EXPECT_TRUE(sameRows(*after, 0, height)) << c.why;
        EXPECT_EQ(after->Data(), spareMemory) << c.why << ": the copy takes the spare's memory";
    }
    EXPECT_TRUE(drawing.Fault().empty());
}

// Surah and ayah name the ayah to mark. With basmala set they name the ayah under the basmala, and
// the line above that ayah is marked instead.
struct InkCase {
    const char* why;
    int surah, ayah;
    bool basmala;
};

// The mark turns blue exactly the pixels of the marked ayah's ink (or the
// basmala's, on the line above the surah's first ayah), at the natural size
// on the picture itself and at larger sizes on the page drawn there: the
// ayah's own ink is drawn alone to know which pixels are its.
TEST(PageDrawing, MarksExactlyTheAyahsInkAtEveryZoom) {
    const InkCase cases[] = {
        {"the opening page's first ayah", 1, 1, false},
        {"the opening surah's last ayah, over lines", 1, 7, false},
        {"the basmala opening surah 2", 2, 1, true},
        {"the first ayah under it", 2, 1, false},
        {"a long ayah over many lines", 2, 282, false},
        {"the basmala under a heading mid-page", 3, 1, true},
        {"an ayah under a heading and basmala", 3, 1, false},
        {"a surah without a basmala, under its heading", 9, 1, false},
        {"a short ayah sharing its line", 112, 3, false},
        {"the last page's last basmala", 114, 1, true},
        {"the last ayah", 114, 6, false},
    };
    const CorpusTables& tables = test::Corpus();
    PageDrawing drawing;
    for (const int rows : {kNaturalRows, 69, 90, 120}) {
        for (const InkCase& c : cases) {
            const std::optional<int> index = AyahIndexOf(tables, c.surah, c.ayah);
            ASSERT_TRUE(index) << c.why;
            const int page = LineNumber(tables.TXTPAGENO[static_cast<size_t>(*index - 1)]);
            const std::optional<MarkedLines> lines = LinesToMark(tables, *index, c.basmala);
            ASSERT_TRUE(lines);
            std::optional<PagePixels> shown = drawing.DayPixels(page, rows);
            ASSERT_TRUE(shown) << drawing.Fault();
            cairo_surface_flush(shown->Surface());
            ColorLines(PixelView{shown->Data(), shown->Width(), shown->Height(), shown->Stride()}, *lines,
                       rows);

            const std::optional<render::ScaledPage> own = drawing.Ink(page, rows, [&](int surah, int ayah) {
                return c.basmala ? surah == 0 && ayah == 0 : surah == c.surah && ayah == c.ayah;
            });
            ASSERT_TRUE(own) << drawing.Fault();
            ASSERT_EQ(own->width, shown->Width());
            ASSERT_EQ(own->height, shown->Height());
            // A basmala's ink is the one on its own line, not a heading's.
            const std::int64_t top = c.basmala ? ScaledEdge((lines->firstLine - 1) * kLineHeight, rows) : 0;
            const std::int64_t bottom =
                c.basmala ? ScaledEdge(lines->firstLine * kLineHeight, rows) : own->height;
            int inked = 0, missed = 0, stray = 0;
            std::ostringstream first;
            for (int y = 0; y < own->height; ++y) {
                for (int x = 0; x < own->width; ++x) {
                    const std::uint8_t coverage = own->coverage[static_cast<size_t>(y) * own->width + x];
                    const bool ink = y >= top && y < bottom && render::PaletteIndex(coverage) != 0;
                    const bool marked = (Word(*shown, x, y) & 0xFF) == kMarkBlue;
                    inked += ink;
                    if (ink == marked) continue;
                    (ink ? missed : stray) += 1;
                    if (first.tellp() == 0) first << " first at (" << x << ", " << y << ")";
                }
            }
            EXPECT_GT(inked, 0) << c.why;
            EXPECT_EQ(missed + stray, 0)
                << c.why << " (" << c.surah << ":" << c.ayah << ", page " << page << ") at " << rows
                << " rows: " << missed << " of " << inked << " ink pixels unmarked, " << stray
                << " other pixels marked;" << first.str();
        }
    }
}

}  // namespace
}  // namespace velmora
