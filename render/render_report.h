// SPDX-License-Identifier: GPL-3.0-or-later
// The checks over all pages together, the figures the build prints, and the
// positions file handed to the corpus generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ayah_positions.h"
#include "render/mushaf_layout.h"
#include "render/word_box_table.h"

namespace velmora::render {

struct PageResult {
    std::vector<AyahPosition> ayahs;
    std::vector<std::string> breaches;  // found on the page by CheckPage
    std::vector<std::uint8_t> gif;
    std::vector<int> unfilledLines;
    int tatweels = 0;
    int strokes = 0;
    double widestSpace = 0;
    int fullLines = 0;                   // text lines brought to both margins
    int widenedLines = 0;                // of those, lines whose letters are drawn wider than the font's
    int narrowedLines = 0;               // and lines whose letters are drawn closer
    std::vector<int> inkHeights;         // rows of ink in each text line's band
    std::vector<layout::WordBox> words;  // the page's word and sign boxes, in reading order
    int crowdedWords = 0;                // boxes another item's ink reaches into
};

struct Report {
    std::vector<std::string> breaches;
    // Figures that describe the layout as drawn.
    int ayahs = 0;
    int beginLine = 0;        // ayahs beginning at the line's start (x 510)
    int shareLine = 0;        // ayahs beginning on the line where the previous one ended
    int singleLine = 0;       // ayahs on one line
    int pagesEndingOn14 = 0;  // pages 3 to 604 whose last ayah ends on line 14
    int pagesEndingAbove14 = 0;
    int pagesStartingBelow3 = 0;   // pages whose first ayah begins below line 3
    int surahsAfterSurah = 0;      // surahs beginning on the page where the previous one ends,
    int surahsThreeLinesDown = 0;  // and of those, three lines below its last ayah
    int minFirstX = 0, maxFirstX = 0, minLastX = 0, maxLastX = 0;
};

// Checks the positions of all pages against the layout and the rules the
// readers of the tables rely on, and counts what the build reports.
Report CheckAndCount(const layout::MushafLayout& mushaf, const std::vector<PageResult>& pages);

void PrintReport(const Report& report, const std::vector<PageResult>& pages, double seconds);

// How calmly a set of pages is justified.
struct JustifyFigures {
    int fullLines = 0;
    double strokesPerLine = 0;     // lengthened words on a full line, on average
    double tatweelsPerStroke = 0;  // tatweels in a lengthened word, on average
    double widenedShare = 0;       // full lines whose letters are drawn wider, 0 to 1
    double narrowedShare = 0;      // full lines whose letters are drawn closer, 0 to 1
    double widestSpace = 0;        // in space widths
    int medianInk = 0;             // rows of ink in a text line's band, the median
};
JustifyFigures FiguresOf(const std::vector<const PageResult*>& pages);

// One line of figures per page in the build log, pages[i] drawn as
// results[i], and the figures of them all.
void PrintPageFigures(const std::vector<int>& pages, const std::vector<PageResult>& results);

// One line per ayah in Mushaf order: surah, ayah, page, first line, last
// line, first x, last x, separated by spaces.
std::string PositionsText(const std::vector<PageResult>& pages);

}  // namespace velmora::render
