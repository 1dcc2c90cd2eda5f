// SPDX-License-Identifier: GPL-3.0-or-later
#include "justify.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora::render {
namespace {

// Position of word i in an order that halves the line again and again
// (ends first, then the middle, then the quarters), so that the first few
// words picked fall far apart: the bits of i reversed.
unsigned SpreadKey(unsigned i, unsigned count) {
    unsigned bits = 0;
    while ((1u << bits) < count) ++bits;
    unsigned key = 0;
    for (unsigned b = 0; b < bits; ++b) key |= ((i >> b) & 1u) << (bits - 1 - b);
    return key;
}

int CapOf(const LineMeasure& line, size_t word, int extra) {
    if (line.wordRanks[word] < 0) return 0;
    return (word < line.wordCaps.size() ? line.wordCaps[word] : 0) + extra;
}

int Capacity(const LineMeasure& line, int extra) {
    int capacity = 0;
    for (size_t i = 0; i < line.wordRanks.size(); ++i) capacity += CapOf(line, i, extra);
    return capacity;
}

int Total(const std::vector<int>& tatweels) {
    return std::accumulate(tatweels.begin(), tatweels.end(), 0);
}

// Whether what is left after `count` tatweels is more than spaces of at most
// `growth` space widths can take.
bool Overflows(const LineMeasure& line, int count, double growth) {
    const double left = line.missing - count * line.tatweel;
    return line.gaps == 0 ? left > line.tatweel : left > line.gaps * line.space * growth;
}

}  // namespace

std::vector<int> TatweelOrder(const std::vector<int>& wordRanks) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(wordRanks.size()); ++i) {
        if (wordRanks[i] >= 0) order.push_back(i);
    }
    const auto count = static_cast<unsigned>(wordRanks.size());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (wordRanks[a] != wordRanks[b]) return wordRanks[a] < wordRanks[b];
        return SpreadKey(static_cast<unsigned>(a), count) < SpreadKey(static_cast<unsigned>(b), count);
    });
    return order;
}

std::vector<int> Strokes(const LineMeasure& line, int count, int extra, const JustifyRules& rules) {
    std::vector<int> tatweels(line.wordRanks.size(), 0);
    const std::vector<int> order = TatweelOrder(line.wordRanks);
    if (count <= 0 || order.empty()) return tatweels;
    // As many strokes as strokes of the usual length need, then each word in
    // turn takes its even share of what is left, within its cap; a word
    // whose cap is reached leaves the rest to the next ones.
    const size_t wanted = std::clamp<size_t>(
        static_cast<size_t>(std::lround(static_cast<double>(count) / rules.strokeLength)), 1, order.size());
    int left = count;
    for (size_t taken = 0; taken < order.size() && left > 0; ++taken) {
        const size_t word = static_cast<size_t>(order[taken]);
        const size_t strokesLeft = std::max<size_t>(wanted, taken + 1) - taken;
        const int share = (left + static_cast<int>(strokesLeft) - 1) / static_cast<int>(strokesLeft);
        tatweels[word] = std::min(share, CapOf(line, word, extra));
        left -= tatweels[word];
    }
    return tatweels;
}

JustifyPlan PlanJustification(const LineMeasure& line, const JustifyRules& rules) {
    JustifyPlan plan;
    plan.tatweels.assign(line.wordRanks.size(), 0);
    if (line.missing <= 0) return plan;
    const double spaceRoom = line.gaps * line.space * rules.maxSpaceGrowth;
    const double forSpaces = std::min(line.missing * rules.spaceShare, spaceRoom);
    // With no space to take up the difference, tatweel must not overshoot.
    const double tatweels = line.tatweel > 0 ? (line.missing - forSpaces) / line.tatweel : 0;
    const int wanted = static_cast<int>(line.gaps == 0 ? std::floor(tatweels) : std::round(tatweels));
    int count = std::clamp(wanted, 0, Capacity(line, 0));
    int extra = 0;
    if (Overflows(line, count, rules.maxSpaceGrowth)) {
        // Better longer strokes than holes; spaces take what is left, up to
        // their limit.
        extra = rules.pressedExtraTatweels;
        const double forTatweel = line.missing - line.gaps * line.space * rules.maxSpaceGrowth;
        const int needed = static_cast<int>(std::ceil(forTatweel / line.tatweel));
        count = std::clamp(needed, count, Capacity(line, extra));
        if (Overflows(line, count, rules.pressedSpaceGrowth)) {
            plan.centred = true;
            return plan;
        }
        plan.pressed = count > Capacity(line, 0);
        if (!plan.pressed) extra = 0;
    }
    plan.tatweels = Strokes(line, count, extra, rules);
    return plan;
}

bool AdjustPlan(JustifyPlan& plan, const LineMeasure& line, double missing, const JustifyRules& rules) {
    if (plan.centred) return false;
    const int extra = plan.pressed ? rules.pressedExtraTatweels : 0;
    const int total = Total(plan.tatweels);
    int wanted = total;
    if (line.gaps == 0) {
        if (missing < 0 && total > 0) wanted = total - 1;
    } else {
        const double growth = SpaceWidening(missing, line.gaps) / line.space;
        const double most = plan.pressed ? rules.pressedSpaceGrowth : rules.maxSpaceGrowth;
        if (growth < rules.minSpaceGrowth && total > 0) {
            wanted = total - 1;
        } else if (growth > most && total < Capacity(line, extra)) {
            wanted = total + 1;
        }
    }
    if (wanted == total) return false;
    plan.tatweels = Strokes(line, wanted, extra, rules);
    return true;
}

double SpaceWidening(double missing, int gaps) {
    return gaps > 0 ? missing / gaps : 0;
}

}  // namespace velmora::render
