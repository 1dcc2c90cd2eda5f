// SPDX-License-Identifier: GPL-3.0-or-later
#include "render_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "page_geometry.h"

namespace velmora::render {
namespace {

// The lowest first x and highest last x the readers of the tables allow.
constexpr int kLowestFirstX = 21;
constexpr int kHighestLastX = 476;

std::string Ref(const AyahPosition& a) {
    return std::to_string(a.surah) + ":" + std::to_string(a.ayah);
}

}  // namespace

// Joins the ayahs of all pages into one list and holds it against the layout's, entry by entry, so
// pages must come in the layout's order. Faults are gathered as breaches rather than thrown, and
// the counts for PrintReport are taken in the same pass.
Report CheckAndCount(const layout::MushafLayout& mushaf, const std::vector<PageResult>& pages) {
    Report report;
    report.breaches = layout::CheckPrintFigures(mushaf);
    std::vector<AyahPosition> all;
    for (const PageResult& page : pages) {
        report.breaches.insert(report.breaches.end(), page.breaches.begin(), page.breaches.end());
        all.insert(all.end(), page.ayahs.begin(), page.ayahs.end());
    }
    report.ayahs = static_cast<int>(all.size());
    // The checks below pair both lists by index; with different lengths that pairing would mean
    // nothing or run past an end, so the report stops here with its other counts at their
    // defaults.
    if (all.size() != mushaf.ayahs.size()) {
        report.breaches.push_back("the pages hold " + std::to_string(all.size()) + " ayahs, the layout " +
                                  std::to_string(mushaf.ayahs.size()));
        return report;
    }
    // The minima start at the page width so that the first smaller x replaces them.
    report.minFirstX = report.minLastX = kPageWidth;
    for (size_t i = 0; i < all.size(); ++i) {
        const AyahPosition& a = all[i];
        const layout::AyahSpan& span = mushaf.ayahs[i];
        if (a.surah != span.surah || a.ayah != span.ayah || a.page != span.page ||
            a.firstLine != span.firstLine || a.lastLine != span.lastLine) {
            report.breaches.push_back(Ref(a) + ": drawn on page " + std::to_string(a.page) + " lines " +
                                      std::to_string(a.firstLine) + "-" + std::to_string(a.lastLine) +
                                      ", not where the layout has it");
        }
        if (a.firstX < kLowestFirstX || a.firstX > kPageWidth || a.lastX < 0 || a.lastX > kHighestLastX) {
            report.breaches.push_back(Ref(a) + ": first x " + std::to_string(a.firstX) + " or last x " +
                                      std::to_string(a.lastX) + " out of range");
        }
        if (a.firstLine == a.lastLine) {
            ++report.singleLine;
            // Text runs from right to left, so x falls along a line: an ayah on one line may go
            // from 510 to 200, never the other way.
            if (a.firstX <= a.lastX)
                report.breaches.push_back(Ref(a) + ": on one line but first x <= last x");
        }
        // True when the previous ayah ended on this same line of this page. The page is compared
        // too, since line numbers repeat from page to page.
        const bool sharesLine = i > 0 && all[i - 1].page == a.page && all[i - 1].lastLine == a.firstLine;
        if (sharesLine) {
            ++report.shareLine;
            // Neighbours on a line have one boundary between them: if the previous ayah ends at
            // 230, this one must begin at 230.
            if (a.firstX != all[i - 1].lastX) report.breaches.push_back(Ref(a) + ": boundary values differ");
            if (a.firstX == kLineStartX)
                report.breaches.push_back(Ref(a) + ": shares its line but begins at 510");
        } else {
            ++report.beginLine;
            if (a.firstX != kLineStartX)
                report.breaches.push_back(Ref(a) + ": begins its line but not at 510");
        }
        if (i == 0 || all[i - 1].page != a.page) report.pagesStartingBelow3 += a.firstLine > 3 ? 1 : 0;
        // A surah's first ayah with another ayah before it on the page, so the previous surah ends
        // there.
        if (a.ayah == 1 && i > 0 && all[i - 1].page == a.page) {
            ++report.surahsAfterSurah;
            report.surahsThreeLinesDown += a.firstLine - all[i - 1].lastLine == 3 ? 1 : 0;
        }
        report.minFirstX = std::min(report.minFirstX, a.firstX);
        report.maxFirstX = std::max(report.maxFirstX, a.firstX);
        report.minLastX = std::min(report.minLastX, a.lastX);
        report.maxLastX = std::max(report.maxLastX, a.lastX);
    }
    // Page and lines of the telling rows are the layout's, which
    // CheckPrintFigures holds to the print and the loop above holds the
    // drawing to. Their x values belong to the print's pictures; what carries
    // over to ours is where an ayah begins at the start of its line (510) and
    // where it runs to the end of a full line (0).
    for (const layout::TellingRow& t : layout::kTellingRows) {
        // The rows count ayahs from 1, the list from 0.
        const AyahPosition& a = all[static_cast<size_t>(t.index - 1)];
        // The start must agree both ways, the end one way: where the print's row ends at 0 ours
        // must too, but ours may end at 0 where the print's does not.
        if ((a.firstX == kLineStartX) != (t.firstX == kLineStartX) ||
            (t.lastX == kLineEndX && a.lastX != kLineEndX)) {
            report.breaches.push_back("AyahIndex " + std::to_string(t.index) + " (" + Ref(a) +
                                      ") is on page " + std::to_string(a.page) + " lines " +
                                      std::to_string(a.firstLine) + "-" + std::to_string(a.lastLine) + " x " +
                                      std::to_string(a.firstX) + "-" + std::to_string(a.lastX));
        }
    }

    // Every page closes with an ayah's end; count where the last one stands.
    std::vector<const layout::LayoutLine*> lastText(layout::kPageCount + 1, nullptr);
    // Later text lines overwrite earlier ones, so each page keeps the last in the layout's order.
    // The slots are indexed by page number, which leaves slot 0 unused.
    for (const layout::LayoutLine& line : mushaf.lines) {
        if (line.kind == layout::LineKind::Text) lastText[static_cast<size_t>(line.page)] = &line;
    }
    for (int page = 1; page <= layout::kPageCount; ++page) {
        const layout::LayoutLine* line = lastText[static_cast<size_t>(page)];
        // The tests run in this order because a page without a text line has a null pointer, and
        // back() needs at least one word.
        if (!line || line->words.empty() || !line->words.back().endsAyah) {
            report.breaches.push_back("page " + std::to_string(page) + " does not end with an ayah's end");
        } else if (page > 2 && line->line == 14) {
            ++report.pagesEndingOn14;
        } else if (page > 2 && line->line < 14) {
            ++report.pagesEndingAbove14;
        }
    }
    return report;
}

void PrintReport(const Report& report, const std::vector<PageResult>& pages, double seconds) {
    size_t bytes = 0, smallest = SIZE_MAX, largest = 0;
    int tatweels = 0, strokes = 0;
    std::string unfilled;
    double widestSpace = 0;
    for (const PageResult& page : pages) {
        bytes += page.gif.size();
        smallest = std::min(smallest, page.gif.size());
        largest = std::max(largest, page.gif.size());
        for (const int line : page.unfilledLines) {
            unfilled += (unfilled.empty() ? "" : ", ") + std::to_string(&page - pages.data() + 1) + ":" +
                        std::to_string(line);
        }
        tatweels += page.tatweels;
        strokes += page.strokes;
        widestSpace = std::max(widestSpace, page.widestSpace);
    }
    std::printf("page-render: %zu pages in %.1f s, %zu bytes (%zu to %zu a page)\n", pages.size(), seconds,
                bytes, smallest, largest);
    std::printf(
        "page-render: %d tatweels in %d strokes, widest space %.2f spaces; full lines left centred: %s\n",
        tatweels, strokes, widestSpace, unfilled.empty() ? "none" : unfilled.c_str());
    std::printf(
        "page-render: %d ayahs: %d begin their line (x 510), %d begin where the previous ended, "
        "%d stand on one line\n",
        report.ayahs, report.beginLine, report.shareLine, report.singleLine);
    std::printf("page-render: first x %d to %d, last x %d to %d\n", report.minFirstX, report.maxFirstX,
                report.minLastX, report.maxLastX);
    std::printf(
        "page-render: pages 3-604 whose last ayah ends on line 14: %d, higher: %d; "
        "pages whose first ayah begins below line 3: %d\n",
        report.pagesEndingOn14, report.pagesEndingAbove14, report.pagesStartingBelow3);
    std::printf(
        "page-render: %d surahs begin on the page where the previous one ends, %d of them three lines "
        "below its last ayah\n",
        report.surahsAfterSurah, report.surahsThreeLinesDown);
}

JustifyFigures FiguresOf(const std::vector<const PageResult*>& pages) {
    JustifyFigures figures;
    int strokes = 0, tatweels = 0, widened = 0, narrowed = 0;
    std::vector<int> ink;
    for (const PageResult* page : pages) {
        figures.fullLines += page->fullLines;
        strokes += page->strokes;
        tatweels += page->tatweels;
        widened += page->widenedLines;
        narrowed += page->narrowedLines;
        figures.widestSpace = std::max(figures.widestSpace, page->widestSpace);
        ink.insert(ink.end(), page->inkHeights.begin(), page->inkHeights.end());
    }
    // Without full lines the ratios keep their defaults instead of dividing by zero; the strokes
    // and ink below have guards of their own.
    if (figures.fullLines > 0) {
        figures.strokesPerLine = static_cast<double>(strokes) / figures.fullLines;
        figures.widenedShare = static_cast<double>(widened) / figures.fullLines;
        figures.narrowedShare = static_cast<double>(narrowed) / figures.fullLines;
    }
    if (strokes > 0) figures.tatweelsPerStroke = static_cast<double>(tatweels) / strokes;
    if (!ink.empty()) {
        // Puts in the middle place the value a full sort would put there, without sorting the
        // rest. For an even count that is the upper of the two middle values: 90, 100, 110, 120
        // give 110.
        std::nth_element(ink.begin(), ink.begin() + static_cast<std::ptrdiff_t>(ink.size() / 2), ink.end());
        figures.medianInk = ink[ink.size() / 2];
    }
    return figures;
}

namespace {

// The shares are fractions and become percentages here; the median ink is set beside the line
// height it is measured against.
void PrintFigures(const std::string& what, const JustifyFigures& f) {
    std::printf(
        "page-render: %s: %d full lines, %.2f stretches a line, %.2f tatweels a stretch, %.0f %% widened, "
        "%.0f %% narrowed, widest space %.2f, ink %d of %d px\n",
        what.c_str(), f.fullLines, f.strokesPerLine, f.tatweelsPerStroke, 100 * f.widenedShare,
        100 * f.narrowedShare, f.widestSpace, f.medianInk, kLineHeight);
}

}  // namespace

// Prints a row for each page and one for all together. Numbers and results are paired by index,
// and what the longer list has beyond the shorter is left out.
void PrintPageFigures(const std::vector<int>& pages, const std::vector<PageResult>& results) {
    std::vector<const PageResult*> all;
    for (size_t i = 0; i < pages.size() && i < results.size(); ++i) {
        PrintFigures("page " + std::to_string(pages[i]), FiguresOf({&results[i]}));
        all.push_back(&results[i]);
    }
    // Computed afresh from the pages' own totals, since ratios and medians of single pages cannot
    // be combined into those of the whole.
    PrintFigures("all " + std::to_string(all.size()) + " pages", FiguresOf(all));
}

// The rows follow the order of the pages and are joined without a separator, as PositionLine ends
// each itself.
std::string PositionsText(const std::vector<PageResult>& pages) {
    std::string out;
    for (const PageResult& page : pages) {
        for (const AyahPosition& a : page.ayahs) out += layout::PositionLine(a);
    }
    return out;
}

}  // namespace velmora::render
