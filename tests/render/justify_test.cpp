// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/justify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace velmora::render {
namespace {

// A line of `words` words, each with a place of rank 4 and room for a stroke of six tatweels.
LineMeasure Line(double missing, int words) {
    LineMeasure line;
    line.width = 486;
    line.missing = missing;
    // A single word leaves no gaps, so such a line has only tatweel to fill it.
    line.gaps = words - 1;
    line.space = 6;
    line.tatweel = 4;
    line.wordRanks.assign(static_cast<size_t>(words), 4);
    line.wordCaps.assign(static_cast<size_t>(words), 6);
    return line;
}

int Sum(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}

// Counts the lengthened words, not their tatweels. The call with three arguments further down is a
// different overload, which hands the tatweels out.
int Strokes(const std::vector<int>& v) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](int t) { return t > 0; }));
}

TEST(Justify, FillsALineWithAFewLongStrokesAndModestSpaces) {
    const JustifyRules rules;
    const LineMeasure line = Line(100, 11);
    const JustifyPlan plan = PlanJustification(line, rules);
    ASSERT_FALSE(plan.centred);
    EXPECT_FALSE(plan.pressed);
    // Spaces take their share first, tatweel the rest.
    EXPECT_EQ(Sum(plan.tatweels), 18);
    EXPECT_EQ(Strokes(plan.tatweels), 5) << "strokes of about the usual length";
    for (const int t : plan.tatweels)
        EXPECT_TRUE(t == 0 || t >= 3) << "no short strokes scattered over the line";
    // 18 tatweels of 4 pixels fill 72 of the missing 100; the other 28 widen ten gaps by 2.8 each.
    const double left = line.missing - Sum(plan.tatweels) * line.tatweel;
    EXPECT_LE(SpaceWidening(left, line.gaps), line.space * rules.maxSpaceGrowth);
}

TEST(Justify, LeavesAFullLineAlone) {
    // Nothing missing, and a line already 3 pixels too wide: neither may gain a stroke.
    for (const double missing : {0.0, -3.0}) {
        const JustifyPlan plan = PlanJustification(Line(missing, 8));
        EXPECT_FALSE(plan.centred) << missing;
        EXPECT_EQ(Sum(plan.tatweels), 0) << missing;
    }
}

TEST(Justify, PressesAHardLineAndCentresOnlyWhatCannotBeFilled) {
    struct Case {
        const char* what;
        double missing;
        int words;
        bool centred, pressed;
    };
    // Within their caps, ten words can take 10 x 6 x 4 = 240 pixels, more than the 150 missing.
    // Five can take 120 of 200, leaving 20 for each of four gaps. Three can take only 72 of 400.
    for (const Case c : {Case{"ordinary line", 150, 10, false, false},
                         {"few long words", 200, 5, false, true},
                         {"too short for anything", 400, 3, true, false}}) {
        const JustifyPlan plan = PlanJustification(Line(c.missing, c.words));
        EXPECT_EQ(plan.centred, c.centred) << c.what;
        EXPECT_EQ(plan.pressed, c.pressed) << c.what;
        if (plan.centred) {
            EXPECT_EQ(Sum(plan.tatweels), 0) << c.what;
        }
    }
}

TEST(Justify, KeepsEachWordWithinItsCapAndPassesTheRestOn) {
    LineMeasure line = Line(120, 6);
    line.wordCaps = {1, 9, 9, 1, 9, 9};
    // The negative rank must win over this word's cap of 9. The other caps add up to 29, so all 12
    // tatweels still find a place.
    line.wordRanks[2] = -1;  // a word that cannot be lengthened
    const std::vector<int> strokes = Strokes(line, 12, 0);
    EXPECT_LE(strokes[0], 1);
    EXPECT_LE(strokes[3], 1);
    EXPECT_EQ(strokes[2], 0);
    EXPECT_EQ(Sum(strokes), 12) << "what a capped word cannot take goes to the next";
}

TEST(Justify, CorrectsAPlanAfterShaping) {
    const LineMeasure line = Line(100, 11);
    JustifyPlan plan = PlanJustification(line);
    const int planned = Sum(plan.tatweels);

    // Each correction works on its own copy of the plan. The last argument is the width still
    // missing after shaping, negative when the line came out too wide; one call moves the total by
    // a single tatweel here.
    JustifyPlan tooWide = plan;
    EXPECT_TRUE(AdjustPlan(tooWide, line, -15));
    EXPECT_EQ(Sum(tooWide.tatweels), planned - 1);

    JustifyPlan gappy = plan;
    // 90 pixels over ten gaps would widen each by 9, one and a half spaces, so a tatweel is added.
    EXPECT_TRUE(AdjustPlan(gappy, line, 10 * line.space * 1.5));
    EXPECT_EQ(Sum(gappy.tatweels), planned + 1);

    JustifyPlan fine = plan;
    // Here each gap grows by only 2.4 pixels, which the spaces may keep: false means the plan was
    // left as it was.
    EXPECT_FALSE(AdjustPlan(fine, line, 10 * line.space * 0.4));
    EXPECT_EQ(fine.tatweels, plan.tatweels);
}

TEST(Justify, NeverOvershootsALineWithoutSpaces) {
    const LineMeasure line = Line(10, 1);
    JustifyPlan plan = PlanJustification(line);
    EXPECT_EQ(Sum(plan.tatweels), 2) << "2 x 4 pixels fit in 10, 3 would not";
    EXPECT_TRUE(AdjustPlan(plan, line, -1)) << "shaping made it too wide";
    EXPECT_EQ(Sum(plan.tatweels), 1);
    // The 3 pixels left are less than one tatweel of 4, and there is no gap to hide an overshoot.
    EXPECT_FALSE(AdjustPlan(plan, line, 3));
}

TEST(Justify, OrdersWordsByRankThenSpreadsThem) {
    // Equal ranks are taken by repeated halving, so that even the first few strokes lie far apart.
    EXPECT_EQ(TatweelOrder({4, 4, 4, 4, 4, 4, 4, 4}), (std::vector<int>{0, 4, 2, 6, 1, 5, 3, 7}));
    // Lower ranks come first, 0 then 1 then the two 4s; the word ranked -1 is left out altogether.
    EXPECT_EQ(TatweelOrder({4, 0, -1, 4, 1}), (std::vector<int>{1, 4, 0, 3}));
    EXPECT_DOUBLE_EQ(SpaceWidening(12, 4), 3);
    // Without gaps the widening is zero rather than a division by zero.
    EXPECT_DOUBLE_EQ(SpaceWidening(12, 0), 0);
}

}  // namespace
}  // namespace velmora::render
