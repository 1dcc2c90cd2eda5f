// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/range_choice.h"

#include <algorithm>

#include "corpus/where_tables.h"
#include "mushaf/page_mark.h"
#include "translation/text_lookup.h"

namespace velmora {

// Builds ranges of ayahs from a marked ayah, page, surah or quarter, and turns a finished range
// into a caption or into pixel blocks on a page picture. Page and quarter lookups work on
// one-based ayah indexes into the corpus tables, and AyahAt turns these into surah and ayah
// numbers. RangeBlocks goes the other way, from the range's ends to indexes, then to the lines and
// x positions that LinesToMark gives. Nothing is kept between calls, and lookups that find nothing
// return an empty result.
AyahRange WithFirst(const std::optional<AyahRange>& range, AyahRef first, int times) {
    if (!range) return OrderedRange(first, first, times);
    if (ComesBefore(range->last, first)) return OrderedRange(first, first, range->times);
    return {first, range->last, range->times};
}

AyahRange WithLast(const std::optional<AyahRange>& range, AyahRef last, int times) {
    if (!range) return OrderedRange(last, last, times);
    // An end before the start cannot keep the old start: 2:5 to 2:10 given the end 2:3 becomes 2:3
    // alone, still with the old range's count. `times` counts only for a new range.
    if (ComesBefore(last, range->first)) return OrderedRange(last, last, range->times);
    return {range->first, last, range->times};
}

AyahRef AyahAt(const CorpusTables& tables, int ayahIndex) {
    // `ayahIndex` counts from 1 and must lie within both tables; nothing is checked here.
    const size_t i = static_cast<size_t>(ayahIndex - 1);
    return {LineNumber(tables.TXTSORANO[i]), LineNumber(tables.TXTAYANO[i])};
}

std::optional<AyahRange> PageRange(const CorpusTables& tables, int page, int times) {
    // The shortest column bounds the scan, so AyahAt can read both other columns at any index
    // found.
    const size_t count = std::min({tables.TXTPAGENO.size(), tables.TXTSORANO.size(), tables.TXTAYANO.size()});
    int first = 0, last = 0;
    for (size_t i = 0; i < count; ++i) {
        if (LineNumber(tables.TXTPAGENO[i]) != page) continue;
        // Indexes count from 1, so 0 can stand for "none found yet".
        if (first == 0) first = static_cast<int>(i) + 1;
        last = static_cast<int>(i) + 1;
    }
    if (first == 0) return std::nullopt;
    return OrderedRange(AyahAt(tables, first), AyahAt(tables, last), times);
}

std::optional<AyahRange> SurahRange(int surah, int times) {
    if (surah < 1 || surah > 114) return std::nullopt;
    return OrderedRange({surah, 1}, {surah, SurahAyahCountOf(surah)}, times);
}

std::optional<AyahRange> QuarterRange(const CorpusTables& tables, int ayahIndex, int times) {
    const int quarter = QuarterOfAyah(ayahIndex).quarter;
    if (quarter == 0) return std::nullopt;
    const int first = QuarterStart(quarter);
    // A quarter ends just before the next one starts; the 240th has no next and runs to the last
    // ayah.
    const int last = quarter < 240 ? QuarterStart(quarter + 1) - 1 : kAyahCount;
    return OrderedRange(AyahAt(tables, first), AyahAt(tables, last), times);
}

std::string RangeCaption(const AyahRange& range,
                         const std::function<std::string(std::string_view)>& translate) {
    const std::string first = AyahRefText(range.first);
    const std::string last = AyahRefText(range.last);
    if (range.times == 1) return Filled(translate(kRangeOnceText), {first, last});
    // The endless value is a marker, not a count, so it must be caught before the number is
    // printed.
    if (range.times == kEndlessRange) return Filled(translate(kRangeEndlessText), {first, last});
    return Filled(translate(kRangeTimesText), {first, last, std::to_string(range.times)});
}

std::vector<PixelBlock> RangeBlocks(const CorpusTables& tables, int page, const AyahRange& range,
                                    int pictureWidth) {
    const std::optional<int> from = AyahIndexOf(tables, range.first.surah, range.first.ayah);
    const std::optional<int> to = AyahIndexOf(tables, range.last.surah, range.last.ayah);
    if (!from || !to) return {};
    // The range's ayahs on this page: the first and last of them.
    int first = 0, last = 0;
    for (int i = *from; i <= *to && static_cast<size_t>(i) <= tables.TXTPAGENO.size(); ++i) {
        const int onPage = LineNumber(tables.TXTPAGENO[static_cast<size_t>(i - 1)]);
        if (onPage < page) continue;
        // Stopping here relies on the page numbers never falling as the index grows.
        if (onPage > page) break;
        if (first == 0) first = i;
        last = i;
    }
    if (first == 0) return {};
    const std::optional<MarkedLines> start = LinesToMark(tables, first, false);
    const std::optional<MarkedLines> end = LinesToMark(tables, last, false);
    if (!start || !end) return {};
    // Lines count from 1 and the text runs right to left: an ayah's start `c` bounds its first
    // line on the right, its end `d` bounds the last line on the left.
    const int a = start->firstLine, b = end->lastLine, c = start->firstX, d = end->lastX;
    const int w = pictureWidth;
    // The blocks the mark would cover for one ayah running from the first's
    // start to the last's end.
    if (a == b) return {{std::max(d, 1), (a - 1) * kLineHeight + 1, c - 1, a * kLineHeight - 1}};
    if (a > b) return {};
    std::vector<PixelBlock> blocks{{1, (a - 1) * kLineHeight + 1, c - 1, a * kLineHeight - 1}};
    if (b - a > 1) blocks.push_back({1, a * kLineHeight, w - 1, (b - 1) * kLineHeight - 1});
    blocks.push_back({d, (b - 1) * kLineHeight + 1, w - 1, b * kLineHeight - 1});
    return blocks;
}

}  // namespace velmora
