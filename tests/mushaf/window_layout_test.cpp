// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace velmora {
namespace {

// The designed window with the translation area hidden.
LayoutInput Designed() {
    // Fields not set here keep LayoutInput's own defaults. Each test changes only the fields it is
    // about, so a change to these numbers moves the expected values of nearly every test below.
    LayoutInput in;
    in.clientWidth = 752;
    in.clientHeight = 492;
    in.selectorHeight = 21;
    in.pictureWidth = 510;
    in.boxWidth = 531;
    in.label1Width = 52;
    in.langWidth = 118;
    in.label2Width = 58;
    in.transWidth = 120;
    return in;
}

TEST(LayOutWindow, GrowsThePageAreaOnlyBeyondTheDesignedWidth) {
    struct Case {
        int clientWidth, box, panel, picture;
    };
    // The page area is the client width less 222, but at least 531: 1000 gives 778, while 753
    // gives exactly 531 and is the last width without growth. The panel starts 2 further right.
    // The picture is centred in what is left after 20 pixels: (778 - 20 - 510) / 2 = 124.
    const Case cases[] = {{752, 531, 533, 0}, {753, 531, 533, 0}, {1000, 778, 780, 124}, {600, 531, 533, 0}};
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.clientWidth = c.clientWidth;
        const WindowLayout out = LayOutWindow(in);
        // An assertion, because the lines below dereference the optional.
        ASSERT_TRUE(out.regions) << c.clientWidth;
        EXPECT_EQ(out.regions->boxWidth, c.box) << c.clientWidth;
        EXPECT_EQ(out.regions->memoWidth, c.box) << c.clientWidth;
        EXPECT_EQ(out.regions->panelLeft, c.panel) << c.clientWidth;
        EXPECT_EQ(out.imageLeft, c.picture) << c.clientWidth;
        EXPECT_EQ(out.imageTop, 0) << c.clientWidth;
    }
}

TEST(LayOutWindow, KeepsThePanelAtLeast456High) {
    struct Case {
        int clientHeight, panel, box;
    };
    // The page area follows the client height while the panel stops shrinking: at 400 the panel is
    // 456 high and reaches 56 pixels below the client area.
    const Case cases[] = {
        {400, 456, 400}, {455, 456, 455}, {456, 456, 456}, {492, 492, 492}, {700, 700, 700}};
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.clientHeight = c.clientHeight;
        // Dereferenced without a check: regions is left out only while minimised, and these cases
        // are not.
        const RegionPlacement r = *LayOutWindow(in).regions;
        EXPECT_EQ(r.panelHeight, c.panel) << c.clientHeight;
        EXPECT_EQ(r.boxHeight, c.box) << c.clientHeight;
    }
}

TEST(LayOutWindow, PutsTheTranslationAreaAtTheBottomOfTheLeftColumn) {
    // Selector heights other than the designed 21 show that the row is measured up from the
    // bottom. With 25 the memo starts at 477 and ends at 568, the selectors start 2 lower at 570,
    // and 5 pixels stay free below them.
    for (const int h : {21, 25, 34}) {
        for (const bool shown : {true, false}) {
            LayoutInput in = Designed();
            in.clientHeight = 600;
            in.selectorHeight = h;
            // The memo and the row get the same places whether shown or hidden; only the page
            // area's height depends on it.
            in.memoVisible = shown;
            const RegionPlacement r = *LayOutWindow(in).regions;
            EXPECT_EQ(r.memoTop, 600 - 91 - h - 7) << h;
            EXPECT_EQ(r.transTop, 600 - h - 5) << h;
            EXPECT_EQ(r.langTop, 600 - h - 5) << h;
            EXPECT_EQ(r.label1Top, 600 - h - 1) << h;
            EXPECT_EQ(r.label2Top, 600 - h - 1) << h;
            EXPECT_EQ(r.boxHeight, shown ? r.memoTop : 600) << h << (shown ? " shown" : " hidden");
        }
    }
}

TEST(LayOutWindow, NeverGivesThePageAreaANegativeHeight) {
    LayoutInput in = Designed();
    in.clientHeight = 100;
    in.memoVisible = true;
    const RegionPlacement r = *LayOutWindow(in).regions;
    // 100 - 91 - 21 - 7 = -19. The memo's place is passed on as it comes out; only the page area's
    // height is held at 0.
    EXPECT_EQ(r.memoTop, -19);
    EXPECT_EQ(r.boxHeight, 0);
}

TEST(LayOutWindow, OnlyRecentresWhileMinimised) {
    LayoutInput in = Designed();
    in.minimised = true;
    in.clientWidth = 1000;
    // While minimised the picture is centred in the box width passed in, (600 - 20 - 510) / 2 =
    // 35. The client width of 1000 plays no part; it would have given 124.
    in.boxWidth = 600;
    const WindowLayout out = LayOutWindow(in);
    EXPECT_EQ(out.imageLeft, 35);
    EXPECT_EQ(out.imageTop, 0);
    EXPECT_FALSE(out.regions);
}

TEST(LayOutWindow, MovesTheTranslationRowWithTheWidthOnlyRightToLeft) {
    struct Case {
        const char* direction;
        int clientWidth;
        std::optional<TranslationRowLefts> row;
    };
    // From 752 to 1000 the page area grows by 778 - 531 = 247, and each left edge moves by the
    // same 247. The first label ends 13 pixels before the page area's right edge: 466 + 52 = 531 -
    // 13. The direction is compared exactly, so "RTL" moves nothing.
    const Case cases[] = {
        {"rtl", 752, TranslationRowLefts{466, 338, 250, 120}},
        {"rtl", 1000, TranslationRowLefts{713, 585, 497, 367}},
        {"ltr", 1000, std::nullopt},
        {"", 1000, std::nullopt},
        {"RTL", 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.layoutDirection = c.direction;
        in.clientWidth = c.clientWidth;
        const RegionPlacement r = *LayOutWindow(in).regions;
        EXPECT_EQ(r.rowLefts, c.row) << '"' << c.direction << "\" at " << c.clientWidth;
    }
}

// A long translation shows more of itself in a tall window, yet the page area
// keeps its designed height before the memo takes any of the window.
TEST(LayOutWindow, GrowsTheMemoOnlyWhereThePageAreaKeepsItsDesignedHeight) {
    struct Case {
        int clientHeight, memo;
    };
    // The memo starts to grow above 611 = 492 + 91 + 21 + 7, the height at which the page area has
    // its designed 492. It takes half of what is beyond that, rounded down: 700 gives 91 + 44 =
    // 135. It stops at 240.
    const Case cases[] = {{400, 91},  {492, 91},  {600, 91},   {611, 91},  {613, 92},
                          {700, 135}, {909, 240}, {1000, 240}, {2000, 240}};
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.clientHeight = c.clientHeight;
        in.memoVisible = true;
        const RegionPlacement r = *LayOutWindow(in).regions;
        EXPECT_EQ(r.memoHeight, c.memo) << c.clientHeight;
        EXPECT_EQ(r.memoTop, c.clientHeight - c.memo - 21 - 7) << c.clientHeight;
        EXPECT_EQ(r.transTop, r.memoTop + c.memo + 2) << c.clientHeight;
        EXPECT_EQ(r.boxHeight, std::max(r.memoTop, 0)) << c.clientHeight;
        if (c.memo > 91) {
            EXPECT_GE(r.boxHeight, 492) << c.clientHeight;
        }
    }
}

// The translation selector shows a long name whole where the window is wider
// than designed and the row has room for it; never narrower than designed,
// never past the page area, and as designed in the designed window.
TEST(LayOutWindow, WidensTheTranslationSelectorWithinThePageArea) {
    struct Case {
        const char* direction;
        int clientWidth, wanted, width;
        int transLeft;  // right to left, where the row puts it
    };
    // The limit is the designed 120 plus the page area's growth: at 900 that is 678 - 531 = 147,
    // hence 267. Right to left the selector's right edge stays put, so extra width moves its left
    // edge back: 120 + 147 - 80 = 187 for a width of 200.
    const Case cases[] = {
        {"ltr", 752, 0, 120, 0},      {"ltr", 752, 400, 120, 0},    {"ltr", 900, 100, 120, 0},
        {"ltr", 900, 200, 200, 0},    {"ltr", 900, 400, 267, 0},    {"ltr", 1280, 400, 400, 0},
        {"ltr", 1280, 900, 647, 0},   {"rtl", 752, 400, 120, 120},  {"rtl", 900, 200, 200, 187},
        {"rtl", 1280, 400, 400, 367}, {"rtl", 1280, 900, 647, 120},
    };
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.layoutDirection = c.direction;
        in.clientWidth = c.clientWidth;
        in.transWanted = c.wanted;
        // The left edge the selector has now. Left to right it is not moved, so the check at the
        // end adds the new width to this number.
        in.transLeft = 271;
        const RegionPlacement r = *LayOutWindow(in).regions;
        const std::string name = std::string(c.direction) + " at " + std::to_string(c.clientWidth) +
                                 " wanting " + std::to_string(c.wanted);
        EXPECT_EQ(r.transWidth, c.width) << name;
        // Set in the right-to-left cases only; either way 13 pixels stay free at the page area's
        // edge.
        if (r.rowLefts) {
            EXPECT_EQ(r.rowLefts->trans, c.transLeft) << name;
            EXPECT_GE(r.rowLefts->trans, 13) << name;
        } else {
            EXPECT_LE(271 + r.transWidth, r.boxWidth - 13) << name;
        }
    }
}

// Each player button shows its caption whole where the other, or the gap
// between them, can spare the width; the row keeps its designed width.
TEST(SharePlayButtons, GivesALongCaptionWhatTheOtherCanSpare) {
    struct Case {
        int pauseNeeds, playNeeds, pause, play, gap;
    };
    // The designed row is 76 + 10 + 69 = 155. The other button gives first, down to what its own
    // caption needs, then the gap, down to 4. For 85 and 62, play gives 7 and the gap 2. For 100
    // and 60, play gives 9 and the gap 6, so pause gets 91 and still falls short.
    const Case cases[] = {
        {60, 50, 76, 69, 10},  // both fit: as designed
        {76, 69, 76, 69, 10}, {90, 55, 90, 55, 10},   {85, 62, 85, 62, 8},  {100, 60, 91, 60, 4},
        {60, 80, 65, 80, 10}, {40, 100, 45, 100, 10}, {90, 80, 76, 69, 10},  // neither can spare: as designed
    };
    for (const Case& c : cases) {
        const PlayButtonWidths widths = SharePlayButtons(c.pauseNeeds, c.playNeeds);
        const std::string name = std::to_string(c.pauseNeeds) + " and " + std::to_string(c.playNeeds);
        EXPECT_EQ(widths.pause, c.pause) << name;
        EXPECT_EQ(widths.play, c.play) << name;
        EXPECT_EQ(widths.gap, c.gap) << name;
        // Holds for every case, even where a caption does not fit, so that the row never pushes
        // its neighbours.
        EXPECT_EQ(widths.pause + widths.gap + widths.play, 155) << name;
    }
}

}  // namespace
}  // namespace velmora
