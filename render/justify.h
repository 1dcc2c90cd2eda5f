// SPDX-License-Identifier: GPL-3.0-or-later
// How a full text line is brought to the text width, as the print does it: the
// spaces take a modest share, and a few words carry one visibly long kashida
// each, at the best place in the word, spread along the line. A line that
// cannot be filled without holes is set at its natural width and centred.
#pragma once

#include <vector>

namespace velmora::render {

struct JustifyRules {
    double spaceShare = 0.3;      // part of the missing width the spaces take first
    double maxSpaceGrowth = 0.8;  // planned widening of one space, in space widths
    // Spaces may give up this much (in space widths) to absorb the changes
    // shaping brings; the widest lines of all set theirs as tight as tightestSpace.
    double minSpaceGrowth = -0.15;
    double tightestSpace = 0.5;
    // A kashida is drawn out to about this many tatweels; fewer, longer strokes
    // look like a scribe's, many short ones like a machine's.
    int strokeLength = 4;
    // What a line that cannot be filled otherwise may take: longer strokes,
    // then wider spaces; beyond that it is centred at its natural width. A
    // font whose letters are narrow for the print (Amiri Quran) needs the
    // long strokes on a good many lines.
    int pressedExtraTatweels = 16;
    // No space of a full line grows beyond twice its width.
    double pressedSpaceGrowth = 1.0;
};

struct LineMeasure {
    double width = 0;    // the text width, in pixels
    double missing = 0;  // text width minus the natural width of the line
    int gaps = 0;        // stretchable spaces
    double space = 0;    // natural width of a space
    double tatweel = 0;  // width one tatweel adds
    // Rank of each word's best lengthening place (0 is best), -1 when it has
    // none, in reading order.
    std::vector<int> wordRanks;
    // The longest stroke each word may take (a short word looks pulled apart
    // sooner than a long one).
    std::vector<int> wordCaps;
};

struct JustifyPlan {
    bool centred = false;
    bool pressed = false;       // the line needed the longer strokes
    std::vector<int> tatweels;  // per word, in reading order: the length of its one stroke
};

// The first plan for a line, from its natural measure.
JustifyPlan PlanJustification(const LineMeasure& line, const JustifyRules& rules = {});

// After shaping the planned words the line still misses `missing` pixels
// (negative when it is too wide). Lengthens or shortens the strokes by one
// tatweel when the spaces would otherwise grow or shrink beyond the rules;
// returns false when the plan is good as it stands.
bool AdjustPlan(JustifyPlan& plan, const LineMeasure& line, double missing, const JustifyRules& rules = {});

// The widening of each stretchable space that fills what is still missing.
double SpaceWidening(double missing, int gaps);

// The order in which words receive a kashida: best rank first, and among
// words of equal rank an order that spreads them evenly along the line.
std::vector<int> TatweelOrder(const std::vector<int>& wordRanks);

// The strokes for `count` tatweels: as many words as strokes of about the
// rules' length need, taken in TatweelOrder, the tatweels shared evenly among
// them within each word's cap (plus `extra` for a pressed line).
std::vector<int> Strokes(const LineMeasure& line, int count, int extra, const JustifyRules& rules = {});

}  // namespace velmora::render
