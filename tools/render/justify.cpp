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

int CapOf(const LineMeasure& line, size_t word, bool pressed, const JustifyRules& rules) {
    if (line.wordRanks[word] < 0) return 0;
    const int most = pressed ? rules.pressedMaxTatweelsPerWord : rules.maxTatweelsPerWord;
    const int cap = word < line.wordCaps.size() ? line.wordCaps[word] : most;
    return std::min(cap + (pressed ? rules.pressedExtraTatweels : 0), most);
}

int Capacity(const LineMeasure& line, bool pressed, const JustifyRules& rules) {
    int capacity = 0;
    for (size_t i = 0; i < line.wordRanks.size(); ++i) capacity += CapOf(line, i, pressed, rules);
    return capacity;
}

int Total(const std::vector<int>& tatweels) {
    return std::accumulate(tatweels.begin(), tatweels.end(), 0);
}

// Gives `count` tatweels to the words, one round at a time, in TatweelOrder.
std::vector<int> Spread(const LineMeasure& line, int count, bool pressed, const JustifyRules& rules) {
    std::vector<int> tatweels(line.wordRanks.size(), 0);
    const std::vector<int> order = TatweelOrder(line.wordRanks);
    for (bool gave = true; count > 0 && gave;) {
        gave = false;
        for (const int word : order) {
            if (count == 0) break;
            if (tatweels[word] >= CapOf(line, static_cast<size_t>(word), pressed, rules)) continue;
            ++tatweels[word];
            --count;
            gave = true;
        }
    }
    return tatweels;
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

JustifyPlan PlanJustification(const LineMeasure& line, const JustifyRules& rules) {
    JustifyPlan plan;
    plan.tatweels.assign(line.wordRanks.size(), 0);
    if (line.missing <= 0) return plan;
    if (line.closesSurah && line.width - line.missing < rules.shortLine * line.width) {
        plan.centred = true;
        return plan;
    }
    const double spaceRoom = line.gaps * line.space * rules.maxSpaceGrowth;
    const double forSpaces = std::min(line.missing * rules.spaceShare, spaceRoom);
    // With no space to take up the difference, tatweel must not overshoot.
    const double tatweels = line.tatweel > 0 ? (line.missing - forSpaces) / line.tatweel : 0;
    const int wanted = static_cast<int>(line.gaps == 0 ? std::floor(tatweels) : std::round(tatweels));
    int count = std::clamp(wanted, 0, Capacity(line, false, rules));
    if (Overflows(line, count, rules.hardSpaceGrowth)) {
        // Better long strokes than holes: spaces stay within their limit as
        // far as the words allow, and take the rest only when they must.
        const double forTatweel = line.missing - line.gaps * line.space * rules.hardSpaceGrowth;
        const int needed = static_cast<int>(std::ceil(forTatweel / line.tatweel));
        count = std::clamp(needed, count, Capacity(line, true, rules));
        if (line.closesSurah || Overflows(line, count, rules.pressedSpaceGrowth)) {
            plan.centred = true;
            return plan;
        }
        plan.pressed = true;
    }
    plan.tatweels = Spread(line, count, plan.pressed, rules);
    return plan;
}

bool AdjustPlan(JustifyPlan& plan, const LineMeasure& line, double missing, const JustifyRules& rules) {
    if (plan.centred) return false;
    const int total = Total(plan.tatweels);
    int wanted = total;
    if (line.gaps == 0) {
        if (missing < 0 && total > 0) wanted = total - 1;
    } else {
        const double growth = SpaceWidening(missing, line.gaps) / line.space;
        const double most = plan.pressed ? rules.hardSpaceGrowth : rules.maxSpaceGrowth;
        if (growth < rules.minSpaceGrowth && total > 0) {
            wanted = total - 1;
        } else if (growth > most && total < Capacity(line, plan.pressed, rules)) {
            wanted = total + 1;
        }
    }
    if (wanted == total) return false;
    plan.tatweels = Spread(line, wanted, plan.pressed, rules);
    return true;
}

double SpaceWidening(double missing, int gaps) {
    return gaps > 0 ? missing / gaps : 0;
}

}  // namespace velmora::render
