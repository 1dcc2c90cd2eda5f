// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_composer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "justify.h"
#include "kashida.h"
#include "page_geometry.h"

namespace velmora::render {
namespace {

// Shaping changes a word's width by more than its tatweels when the letters
// around them take other forms, so a plan is measured and corrected a few times.
constexpr int kMaxAdjustments = 24;
// A word of n letters takes a stroke of at most 2n - 1 tatweels, so that
// longer words carry the long strokes; words of one or two letters (مَا, فِى,
// ثُمَّ) are never drawn out, as the print never draws them out.
inline constexpr int kShortestLengthenedWord = 3;
int StrokeCap(std::string_view word) {
    const int letters = LetterCount(word);
    return letters < kShortestLengthenedWord ? 0 : std::min(kLongestStroke, 2 * letters - 1);
}

int Gaps(const std::vector<LineItem>& items) {
    int gaps = 0;
    for (const LineItem& item : items) gaps += item.stretchableGapAfter ? 1 : 0;
    return gaps;
}

// A space after a sign (an ayah's end, the sajdah sign) may widen but never
// narrows: the mark of the next ayah begins in it, and it must stay a clear
// gap between the two ayahs' ink.
bool Shrinks(const LineItem& item) {
    return item.stretchableGapAfter && !item.ornament;
}

int ShrinkingGaps(const std::vector<LineItem>& items) {
    int gaps = 0;
    for (const LineItem& item : items) gaps += Shrinks(item) ? 1 : 0;
    return gaps;
}

double Width(const PageFont& font, const ComposedLine& line) {
    double width = 0;
    for (size_t i = 0; i < line.items.size(); ++i)
        width += line.WidthOf(i) + (i + 1 < line.items.size() ? font.SpaceWidth() : 0);
    return width;
}

void PlaceFromRight(ComposedLine& line, double right, double space) {
    line.lefts.resize(line.items.size());
    double x = right;
    for (size_t i = 0; i < line.items.size(); ++i) {
        line.lefts[i] = x - line.WidthOf(i);
        const LineItem& item = line.items[i];
        const double widening = line.spaceWidening < 0 ? (Shrinks(item) ? line.spaceWidening : 0)
                                                       : (item.stretchableGapAfter ? line.spaceWidening : 0);
        x = line.lefts[i] - space - widening;
    }
}

void PlaceCentred(ComposedLine& line, const PageFont& font) {
    line.centred = true;
    const double width = Width(font, line);
    PlaceFromRight(line, (kPageWidth + width) / 2, font.SpaceWidth());
}

}  // namespace

double NaturalWidth(const TextFonts& fonts, const std::vector<LineItem>& items) {
    ComposedLine line;
    line.items = items;
    for (const LineItem& item : items) line.shapes.push_back(fonts.Shape(item));
    return Width(fonts.text, line);
}

double TightestWidth(const TextFonts& fonts, const std::vector<LineItem>& items) {
    const JustifyRules rules;
    return NaturalWidth(fonts, items) -
           ShrinkingGaps(items) * fonts.text.SpaceWidth() * (1 - rules.tightestSpace);
}

ComposedLine ComposeTextLine(const TextFonts& fonts, std::vector<LineItem> items, LineSetting setting,
                             double measureWidth) {
    const PageFont& font = fonts.text;
    ComposedLine line;
    line.items = std::move(items);
    for (const LineItem& item : line.items) line.shapes.push_back(fonts.Shape(item));
    if (setting == LineSetting::Centred) {
        PlaceCentred(line, font);
        return line;
    }

    // Closer letters for a line that is too wide; a short line keeps the
    // font's own where kWidestLetters allows no wider ones.
    double words = 0;
    for (size_t i = 0; i < line.items.size(); ++i) words += line.items[i].ornament ? 0 : line.shapes[i].width;
    const double natural = Width(font, line);
    if (words > 0 && natural < kBroadenedFill * measureWidth) {
        line.letterScale = std::min(kWidestLetters, 1 + (kBroadenedFill * measureWidth - natural) / words);
    } else if (words > 0 && natural > measureWidth) {
        line.letterScale = std::max(kNarrowestLetters, 1 - (natural - measureWidth) / words);
    }

    LineMeasure measure;
    measure.width = measureWidth;
    measure.missing = measureWidth - Width(font, line);
    measure.gaps = Gaps(line.items);
    measure.space = font.SpaceWidth();
    measure.tatweel = font.TatweelWidth() * line.letterScale;
    for (const LineItem& item : line.items) {
        const int cap = item.ornament ? 0 : StrokeCap(item.text);
        const std::optional<KashidaPoint> best = cap > 0 ? BestKashidaPoint(item.text) : std::nullopt;
        measure.wordRanks.push_back(best ? best->rank : -1);
        measure.wordCaps.push_back(std::max(1, cap));
    }

    JustifyPlan plan = PlanJustification(measure);
    if (plan.centred) {
        line.letterScale = 1;
        PlaceCentred(line, font);
        return line;
    }
    // Shapes of each item by number of tatweels, kept while the plan changes.
    std::map<std::pair<size_t, int>, ShapedText> tried;
    const auto shapeOf = [&](size_t i, int count) -> const ShapedText& {
        auto found = tried.find({i, count});
        if (found == tried.end()) {
            const std::string text = Lengthened(line.items[i].text, count);
            found = tried.emplace(std::pair{i, count}, font.Shape(text)).first;
        }
        return found->second;
    };
    double missing = 0;
    for (int round = 0; round <= kMaxAdjustments; ++round) {
        double width = 0;
        for (size_t i = 0; i < line.items.size(); ++i) {
            width += (plan.tatweels[i] > 0 ? shapeOf(i, plan.tatweels[i]) : line.shapes[i]).width *
                     line.ScaleOf(i);
            if (i + 1 < line.items.size()) width += font.SpaceWidth();
        }
        missing = measureWidth - width;
        if (round == kMaxAdjustments || !AdjustPlan(plan, measure, missing)) break;
    }
    for (size_t i = 0; i < line.items.size(); ++i) {
        if (plan.tatweels[i] == 0) continue;
        line.items[i].text = Lengthened(line.items[i].text, plan.tatweels[i]);
        line.shapes[i] = std::move(tried.at({i, plan.tatweels[i]}));
        line.tatweels += plan.tatweels[i];
        ++line.strokes;
    }
    const int shrinking = ShrinkingGaps(line.items);
    line.spaceWidening = SpaceWidening(missing, missing < 0 ? shrinking : measure.gaps);
    const double tightest = -font.SpaceWidth() * (1 - JustifyRules{}.tightestSpace);
    if (missing < 0 && (shrinking == 0 || line.spaceWidening < tightest - 0.01)) {
        throw std::runtime_error("a line of " + line.items.front().text + " is too wide for the page");
    }
    if (measure.gaps == 0) {
        // Nothing to widen: what tatweel could not fill is shared by both ends.
        PlaceFromRight(line, (kPageWidth + measureWidth - missing) / 2, font.SpaceWidth());
    } else {
        PlaceFromRight(line, (kPageWidth + measureWidth) / 2, font.SpaceWidth());
    }
    return line;
}

ComposedLine ComposeCentred(const PageFont& font, const std::string& text) {
    ComposedLine line;
    line.items.push_back({text, 0, 0, false, false});
    line.shapes.push_back(font.Shape(text));
    PlaceCentred(line, font);
    return line;
}

}  // namespace velmora::render
