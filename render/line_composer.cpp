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
// A word of n letters takes a stroke of at most 2n - 1 tatweels: two-letter
// words stay short, longer words carry the long strokes.
int StrokeCap(std::string_view word) {
    return std::min(kLongestStroke, 2 * LetterCount(word) - 1);
}

int Gaps(const std::vector<LineItem>& items) {
    int gaps = 0;
    for (const LineItem& item : items) gaps += item.stretchableGapAfter ? 1 : 0;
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
        x = line.lefts[i] - space - (line.items[i].stretchableGapAfter ? line.spaceWidening : 0);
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
    return NaturalWidth(fonts, items) - Gaps(items) * fonts.text.SpaceWidth() * (1 - rules.tightestSpace);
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

    // Broader letters first, as far as they go without looking drawn out;
    // narrower ones for a line that is too wide.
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
        const std::optional<KashidaPoint> best = item.ornament ? std::nullopt : BestKashidaPoint(item.text);
        measure.wordRanks.push_back(best ? best->rank : -1);
        measure.wordCaps.push_back(std::max(1, StrokeCap(item.text)));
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
    line.spaceWidening = SpaceWidening(missing, measure.gaps);
    const double tightest = -font.SpaceWidth() * (1 - JustifyRules{}.tightestSpace);
    if (missing < 0 && (measure.gaps == 0 || line.spaceWidening < tightest - 0.01)) {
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
