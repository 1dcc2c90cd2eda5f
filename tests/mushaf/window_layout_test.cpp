// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/window_layout.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The designed window with the translation area hidden.
LayoutInput Designed() {
    // The box is 21 columns wider than the picture (531 - 510). Each test starts from these
    // numbers and overrides only the inputs it is about.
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
    // The box is the client width less 222, but at least 531: 1000 gives 778, while 753 still
    // gives 531. The panel stands 2 to the right of the box. The picture is centred after 20
    // columns are set aside: (778 - 510 - 20) / 2 = 124.
    const Case cases[] = {{752, 531, 533, 0}, {753, 531, 533, 0}, {1000, 778, 780, 124}, {600, 531, 533, 0}};
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.clientWidth = c.clientWidth;
        const WindowLayout out = LayOutWindow(in);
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
    // Only the panel has the floor of 456. The box keeps following the client height below it, so
    // at 400 the two differ.
    const Case cases[] = {
        {400, 456, 400}, {455, 456, 455}, {456, 456, 456}, {492, 492, 492}, {700, 700, 700}};
    for (const Case& c : cases) {
        LayoutInput in = Designed();
        in.clientHeight = c.clientHeight;
        const RegionPlacement r = *LayOutWindow(in).regions;
        EXPECT_EQ(r.panelHeight, c.panel) << c.clientHeight;
        EXPECT_EQ(r.boxHeight, c.box) << c.clientHeight;
    }
}

TEST(LayOutWindow, PutsTheTranslationAreaAtTheBottomOfTheLeftColumn) {
    for (const int h : {21, 25, 34}) {
        for (const bool shown : {true, false}) {
            LayoutInput in = Designed();
            in.clientHeight = 600;
            in.selectorHeight = h;
            in.memoVisible = shown;
            const RegionPlacement r = *LayOutWindow(in).regions;
            EXPECT_EQ(r.memoTop, 600 - 91 - h - 7) << h;
            EXPECT_EQ(r.transTop, 600 - h - 5) << h;
            EXPECT_EQ(r.langTop, 600 - h - 5) << h;
            EXPECT_EQ(r.label1Top, 600 - h - 1) << h;
            EXPECT_EQ(r.label2Top, 600 - h - 1) << h;
            // A hidden memo still gets its place, but the box ends at the memo's top only while
            // the memo is shown.
            EXPECT_EQ(r.boxHeight, shown ? r.memoTop : 600) << h << (shown ? " shown" : " hidden");
        }
    }
}

TEST(LayOutWindow, NeverGivesThePageAreaANegativeHeight) {
    LayoutInput in = Designed();
    in.clientHeight = 100;
    in.memoVisible = true;
    const RegionPlacement r = *LayOutWindow(in).regions;
    // 100 - 91 - 21 - 7 = -19: the memo's place may go above the window, and only the box height
    // that follows from it is held at 0.
    EXPECT_EQ(r.memoTop, -19);
    EXPECT_EQ(r.boxHeight, 0);
}

TEST(LayOutWindow, OnlyRecentresWhileMinimised) {
    LayoutInput in = Designed();
    in.minimised = true;
    in.clientWidth = 1000;
    in.boxWidth = 600;
    const WindowLayout out = LayOutWindow(in);
    // The picture is centred in the box width passed in, (600 - 510 - 20) / 2 = 35. The client
    // width of 1000 would have given 124, so it plays no part here.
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
    // The row is laid from the box's right edge: 531 - 13 - 52 = 466, 466 - 10 - 118 = 338, 338 -
    // 30 - 58 = 250, 250 - 10 - 120 = 120. At 1000 the box is 247 wider, and so is each left. The
    // direction is matched exactly, so capitals give no row.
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

}  // namespace
}  // namespace velmora
