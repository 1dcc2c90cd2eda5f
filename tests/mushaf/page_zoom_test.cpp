// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_zoom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mushaf/page_click.h"
#include "mushaf/page_mark.h"
#include "page_fixture.h"

namespace velmora {
namespace {

TEST(Zoom, StepsInAndOutAndStaysAtTheEnds) {
    struct Case {
        int from, in, out;
    };
    const Case cases[] = {
        {60, 66, 54},     // 100 % to 110 % and 90 %
        {30, 40, 30},     // 50 %: the smallest
        {240, 240, 180},  // 400 %: the largest
        {69, 75, 66},     // a fitted zoom between steps goes to the nearest step either way
        {90, 105, 75},   {120, 150, 105}, {10, 30, 30},  // below the range
        {500, 240, 240},                                 // above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << "in from " << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << "out from " << c.from;
    }
}

TEST(Zoom, FitsTheWidthOrTheWholePage) {
    struct Case {
        int boxWidth, boxHeight, fitWidth, fitHeight;
    };
    const Case cases[] = {
        {531, 900, 60, 60},      // the natural box holds the natural page
        {530, 899, 59, 59},      // a pixel less is a row less
        {786, 1350, 90, 90},     // 150 %
        {1041, 1040, 120, 69},   // a 1080-pixel-high window
        {100, 100, 30, 30},      // never below 50 %
        {5000, 9000, 240, 240},  // nor above 400 %
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWidth(c.boxWidth, 510), c.fitWidth) << c.boxWidth << " wide";
        EXPECT_EQ(FitHeight(c.boxHeight), c.fitHeight) << c.boxHeight << " high";
    }
    EXPECT_EQ(FitWidth(800, 0), kNaturalRows);
}

TEST(Zoom, IsRememberedInPercentAndReadsBadValuesAsTheNaturalSize) {
    for (int rows = kSmallestRows; rows <= kLargestRows; ++rows) {
        EXPECT_EQ(ZoomFromSetting(ZoomSetting(rows)), rows) << rows << " rows";
    }
    struct Case {
        const char* text;
        int rows;
    };
    const Case cases[] = {
        {"100", 60},  {"150", 90},  {"200", 120}, {"115", 69}, {"50", 30},
        {"400", 240}, {"49", 60},   {"401", 60},  {"", 60},    {"abc", 60},
        {"150%", 60}, {" 150", 60}, {"-100", 60}, {"1e2", 60}, {"99999999999", 60},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoomFromSetting(c.text), c.rows) << '"' << c.text << '"';
    EXPECT_EQ(ZoomSetting(69), "115");
    EXPECT_EQ(ZoomSetting(kNaturalRows), "100");
}

// The Actual size item tells the reader the page is zoomed, in the way the
// language writes a percentage; at 100 % it is its caption alone.
TEST(Zoom, TheActualSizeItemNamesAnyZoomButTheNaturalOne) {
    struct Case {
        const char* caption;
        const char* percent;
        int rows;
        const char* shown;
    };
    const Case cases[] = {
        {"&Actual size", "%1%", 60, "&Actual size"},
        {"&Actual size", "%1%", 75, "&Actual size (125%)"},
        {"&Actual size", "%1%", 30, "&Actual size (50%)"},
        {"&Actual size", "%1%", 240, "&Actual size (400%)"},
        {"&Actual size", "%1%", 69, "&Actual size (115%)"},
        {"Gerçek &boyut", "%%1", 90, "Gerçek &boyut (%150)"},
        {"Taille &réelle", "%1 %", 90, "Taille &réelle (150 %)"},
        {"&Actual size", "", 90, "&Actual size (150%)"},  // a language that lacks the line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActualSizeCaption(c.caption, c.percent, c.rows), c.shown) << c.caption << " at " << c.rows;
    }
}

TEST(Zoom, MapsPicturePixelsToShownOnesAndBack) {
    struct Case {
        std::int64_t edge;
        int rows;
        std::int64_t shown;
    };
    const Case cases[] = {
        {0, 90, 0},     {1, 90, 2}, {2, 90, 3}, {510, 90, 765}, {60, 90, 90}, {1, 120, 2}, {33, 69, 38},
        {510, 69, 587}, {1, 45, 1}, {2, 45, 2}, {3, 45, 2},     {-1, 90, -1}, {7, 60, 7},  {-7, 60, -7},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaledEdge(c.edge, c.rows), c.shown) << c.edge << " at " << c.rows;
    // Every shown pixel lies in the span of the picture pixel it maps back to.
    for (const int rows : {30, 45, 59, 60, 61, 69, 90, 105, 120, 240}) {
        for (std::int64_t shown = -3; shown < 2000; ++shown) {
            const std::int64_t edge = PictureEdge(shown, rows);
            EXPECT_LE(ScaledEdge(edge, rows), shown) << shown << " at " << rows;
            EXPECT_GT(ScaledEdge(edge + 1, rows), shown) << shown << " at " << rows;
        }
    }
}

// An ARGB page of dark pixels, to see which the mark turns blue.
struct DarkPage {
    DarkPage(int width, int height)
        : width(width), height(height), bytes(static_cast<size_t>(width) * height * 4, 10) {}
    PixelView View() { return {bytes.data(), width, height, width * 4}; }
    bool Marked(int x, int y) const {
        return bytes[(static_cast<size_t>(y) * width + x) * 4 + kBlueByte] == 255;
    }
    int width, height;
    std::vector<std::uint8_t> bytes;
};

// The mark at any zoom covers exactly the shown pixels whose picture pixel
// the natural mark covers, whole rows and columns of them.
TEST(ColorLines, AtAZoomCoversTheSpansOfTheNaturalMark) {
    const MarkedLines marks[] = {
        {2, 2, 510, 33}, {6, 8, 254, 171}, {2, 2, 510, 1},
        {5, 6, 300, 0},  {2, 5, 200, 100}, {15, 15, 510, 142},
    };
    for (const int rows : {45, 60, 69, 90, 120}) {
        const int width = static_cast<int>(ScaledEdge(510, rows));
        const int height = static_cast<int>(ScaledEdge(900, rows));
        for (const MarkedLines& mark : marks) {
            DarkPage natural(510, 900);
            ColorLines(natural.View(), mark);
            DarkPage shown(width, height);
            ColorLines(shown.View(), mark, rows);
            int wrong = 0;
            for (int y = 0; y < height && wrong < 5; ++y) {
                for (int x = 0; x < width && wrong < 5; ++x) {
                    const bool want = natural.Marked(static_cast<int>(PictureEdge(x, rows)),
                                                     static_cast<int>(PictureEdge(y, rows)));
                    if (shown.Marked(x, y) != want) {
                        ++wrong;
                        ADD_FAILURE()
                            << "lines " << mark.firstLine << "-" << mark.lastLine << " at " << rows
                            << " rows: pixel (" << x << ", " << y << ") " << (want ? "not " : "") << "marked";
                    }
                }
            }
        }
    }
}

TEST(ScrollToShow, BringsTheShownLinesIntoView) {
    struct Case {
        int position, height, firstLine, lastLine, rows;
        std::optional<int> to;
    };
    const Case cases[] = {
        {0, 492, 9, 10, 60, 480},
        {0, 400, 4, 5, 90, 270},  // line 5 ends at 450 at 150 %
        {0, 1000, 4, 5, 90, std::nullopt},
        {0, 1000, 8, 9, 120, 840},  // 9 lines of 120 rows end at 1080
        {840, 1000, 8, 9, 120, std::nullopt},
        {900, 1000, 8, 9, 120, 840},  // the first line starts above the view
        {0, 1035, 1, 15, 69, std::nullopt},
        {0, 1034, 15, 15, 69, 966},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollToShow(c.position, c.height, c.firstLine, c.lastLine, c.rows), c.to)
            << "at " << c.position << ", " << c.height << " high, lines " << c.firstLine << "-" << c.lastLine
            << ", " << c.rows << " rows";
    }
}

TEST(ScrollAcrossToShow, BringsTheStartOfTheAyahIntoView) {
    struct Case {
        const char* why;
        int position, width;
        MarkedLines lines;
        int rows;
        std::optional<int> to;
    };
    const Case cases[] = {
        // At 200 % the page is 1020 wide; the box shows 500 of it.
        {"in view", 400, 500, {3, 3, 400, 250}, 120, std::nullopt},                           // 500..799
        {"right of the view", 0, 500, {3, 3, 400, 250}, 120, 300},                            // ends at 799
        {"left of the view", 600, 500, {3, 3, 400, 250}, 120, 500},                           // starts at 500
        {"wider than the view: its start", 0, 500, {3, 3, 510, 1}, 120, 520},                 // 2..1019
        {"over lines: its first line's piece", 0, 500, {3, 5, 200, 100}, 120, std::nullopt},  // 2..399
        {"over lines from the line's start", 0, 500, {3, 5, 510, 100}, 120, 520},
        {"at 150 %", 0, 400, {2, 2, 510, 300}, 90, 365},  // 450..764
        {"nothing to show", 0, 500, {3, 3, 1, 0}, 120, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollAcrossToShow(c.position, c.width, c.lines, c.rows), c.to) << c.why;
    }
}

// A press anywhere in the shown span of a picture pixel chooses what a press
// on that pixel chooses at the natural size.
TEST(ClickedAyah, AtAZoomChoosesAsAtTheNaturalSize) {
    const CorpusTables tables = SmallPageTables();
    struct Point {
        int page, x, y;
    };
    const Point points[] = {
        {1, 400, 200}, {1, 263, 200}, {1, 262, 200}, {1, 300, 330}, {1, 200, 330}, {1, 300, 30},
        {2, 362, 150}, {2, 363, 150}, {3, 380, 30},  {3, 381, 30},  {3, 300, 90},  {3, 301, 90},
        {3, 100, 90},  {1, 100, 59},  {1, 100, 60},  {1, 5, 500},   {2, 0, 0},     {3, 509, 179},
    };
    for (const int rows : {45, 69, 90, 120}) {
        for (const Point& p : points) {
            const std::optional<int> want = ClickedAyah(tables, p.page, p.x, p.y);
            for (std::int64_t y = ScaledEdge(p.y, rows); y < ScaledEdge(p.y + 1, rows); ++y) {
                for (std::int64_t x = ScaledEdge(p.x, rows); x < ScaledEdge(p.x + 1, rows); ++x) {
                    EXPECT_EQ(
                        ClickedAyahShown(tables, p.page, static_cast<int>(x), static_cast<int>(y), rows),
                        want)
                        << "page " << p.page << " (" << p.x << ", " << p.y << ") shown at (" << x << ", " << y
                        << "), " << rows << " rows";
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
