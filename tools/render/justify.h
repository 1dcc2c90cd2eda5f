// SPDX-License-Identifier: GPL-3.0-or-later
// How a text line is brought to the full text width: a share for the spaces,
// the rest as tatweel spread over the words; a line the usual measures cannot
// fill takes longer strokes and wider spaces, except the closing line of a
// surah and the rare line too short even for that, which are set at their
// natural width and centred instead.
#pragma once

#include <vector>

namespace velmora::render {

struct JustifyRules {
    double spaceShare = 0.35;      // part of the missing width the spaces take first
    double maxSpaceGrowth = 1.0;   // planned widening of one space, in space widths
    double hardSpaceGrowth = 3.0;  // the widest a space may grow before other measures are taken
    // Spaces may give up this much (in space widths) to absorb the changes
    // shaping brings; the widest lines of all set theirs as tight as tightestSpace.
    double minSpaceGrowth = -0.15;
    double tightestSpace = 0.5;
    int maxTatweelsPerWord = 9;
    // What a line that cannot be filled otherwise may take in addition, per word.
    int pressedExtraTatweels = 8;
    int pressedMaxTatweelsPerWord = 14;
    // Even then spaces grow no wider than this: a line that would need more
    // (a few short words near a surah's end) is centred at its natural width.
    double pressedSpaceGrowth = 5.0;
    // A closing line whose natural width is less than this part of the text
    // width is left short: stretching it would take it apart.
    double shortLine = 0.55;
};

struct LineMeasure {
    double width = 0;    // the text width, in pixels
    double missing = 0;  // text width minus the natural width of the line
    int gaps = 0;        // stretchable spaces
    double space = 0;    // natural width of a space
    double tatweel = 0;  // width one tatweel adds
    bool closesSurah = false;
    // Rank of each word's best lengthening place (0 is best), -1 when it has
    // none, in reading order.
    std::vector<int> wordRanks;
    // The most tatweels each word may take (a short word looks pulled apart
    // sooner than a long one); none given means the rules' maximum for all.
    std::vector<int> wordCaps;
};

struct JustifyPlan {
    bool centred = false;
    bool pressed = false;       // the line needed the longer strokes
    std::vector<int> tatweels;  // per word, in reading order
};

// The first plan for a line, from its natural measure.
JustifyPlan PlanJustification(const LineMeasure& line, const JustifyRules& rules = {});

// After shaping the planned words the line still misses `missing` pixels
// (negative when it is too wide). Adds or removes one tatweel when the spaces
// would otherwise grow or shrink beyond the rules; returns false when the plan
// is good as it stands.
bool AdjustPlan(JustifyPlan& plan, const LineMeasure& line, double missing, const JustifyRules& rules = {});

// The widening of each stretchable space that fills what is still missing.
double SpaceWidening(double missing, int gaps);

// The order in which words receive tatweel: best rank first, and among words
// of equal rank an order that spreads them evenly along the line.
std::vector<int> TatweelOrder(const std::vector<int>& wordRanks);

}  // namespace velmora::render
