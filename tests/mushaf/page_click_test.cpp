// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_click.h"

#include <gtest/gtest.h>

#include <span>

#include "page_fixture.h"

namespace velmora {
namespace {

// Checks how a click on a page picture becomes an ayah: y picks a line of sixty rows, then x is
// weighed against the places where the ayahs on that line begin and end. The clicks stand in
// tables with the one-based ayah index expected, or nothing, and go through one shared loop. Small
// fixture tables keep the numbers easy to follow by hand, and the last test repeats clicks that
// depend on the line alone with the embedded tables.
TEST(ClickedLine, CountsSixtyRowsALine) {
    // The line is y / 60 + 1, so 200 gives 4. The quotient has to round down: -1 must give 0,
    // where rounding toward zero would give 1.
    const std::pair<int, int> cases[] = {{0, 1}, {59, 1}, {60, 2}, {119, 2}, {200, 4}, {899, 15}, {-1, 0}};
    for (const auto& [y, line] : cases) EXPECT_EQ(ClickedLine(y), line) << "y " << y;
}

struct ClickCase {
    const char* why;
    int page, x, y;
    std::optional<int> ayahIndex;
};

void ExpectClicks(const CorpusTables& tables, std::span<const ClickCase> cases) {
    for (const ClickCase& c : cases) {
        EXPECT_EQ(ClickedAyah(tables, c.page, c.x, c.y), c.ayahIndex)
            << c.why << ": page " << c.page << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(ClickedAyah, ResolvesTheWorkedClicksOfPageOne) {
    const ClickCase cases[] = {
        {"510 > 400 > 263", 1, 400, 200, 3},
        {"1:3 fails, 1:4 is the last candidate", 1, 100, 200, 4},
        {"263 is not less than 263", 1, 263, 200, 4},
        {"254 < 300", 1, 300, 330, 6},
        {"254 is not less than 200", 1, 200, 330, 7},
        {"heading line above 1:1", 1, 300, 30, 1},
    };
    ExpectClicks(SmallPageTables(), cases);
}

TEST(ClickedAyah, SendsAnExactBoundaryToTheLastAyahBeginningOnTheLine) {
    // 380 both ends 2:6 and begins 2:7, yet the answer is 15, which is 2:8, and not 14: an exact
    // boundary belongs to neither of the two ayahs it parts.
    const ClickCase cases[] = {
        {"two candidates, boundary 362", 2, 362, 150, 9},
        {"two candidates, right of it", 2, 363, 150, 8},
        {"three candidates, first boundary", 3, 380, 30, 15},
        {"three candidates, second boundary", 3, 200, 30, 15},
        {"three candidates, first piece", 3, 450, 30, 13},
        {"three candidates, second piece", 3, 300, 30, 14},
        {"three candidates, third piece", 3, 100, 30, 15},
    };
    ExpectClicks(SmallPageTables(), cases);
}

TEST(ClickedAyah, TestsTheLastXAfterAnAyahFromTheLineAbove) {
    const ClickCase cases[] = {
        {"right of where 2:8 ends", 3, 400, 90, 15},
        {"on 2:8's end, so 2:9", 3, 300, 90, 16},
        {"inside 2:9", 3, 100, 90, 16},
        {"on 2:9's end, so the last", 3, 90, 90, 17},
        {"left of 2:9", 3, 50, 90, 17},
        {"1:5 is on line 5 only, 1:6 runs on", 1, 50, 270, 6},
        {"inside 1:5", 1, 200, 270, 5},
        {"middle line of 1:7", 1, 5, 400, 7},
    };
    ExpectClicks(SmallPageTables(), cases);
}

TEST(ClickedAyah, GoesDownOneLineFromAHeadingButNoFurther) {
    const ClickCase cases[] = {
        {"basmala line directly above 2:1", 2, 50, 90, 8},
        {"heading two lines above 2:1", 2, 300, 30, std::nullopt},
        {"last row of 1:7", 1, 300, 479, 7},
        {"blank below page 1's text", 1, 300, 480, std::nullopt},
        {"bottom of page 1's picture", 1, 300, 599, std::nullopt},
        {"a page without ayahs", 4, 300, 200, std::nullopt},
    };
    ExpectClicks(SmallPageTables(), cases);
}

TEST(ClickedAyah, LooksOnlyAtTheShownPage) {
    const ClickCase cases[] = {
        {"line 3 of page 1", 1, 450, 150, 2},
        {"line 3 of page 2", 2, 450, 150, 8},
    };
    ExpectClicks(SmallPageTables(), cases);
}

TEST(ClickedAyah, NeverChoosesPastTheLastCandidateOfDamagedTables) {
    // The second ayah claims to begin above the first one: no sound table
    // says so, and both passes then fail to the end of the list.
    CorpusTables tables;
    tables.TXTSORANO = {"1", "1"};
    tables.TXTAYANO = {"1", "2"};
    tables.TXTPAGENO = {"1", "1"};
    tables.TXTFIRSTLINE = {"3", "2"};
    tables.TXTLASTLINE = {"3", "3"};
    tables.TXTFIRSTX = {"510", "300"};
    tables.TXTLASTX = {"300", "200"};
    // x 100 is left of both last x values, 300 and 200. The answer must stay at 2, as 3 would be
    // past the two rows.
    const ClickCase cases[] = {{"both passes fail", 1, 100, 150, 2}};
    ExpectClicks(tables, cases);
}

TEST(ClickedAyah, FindsTheLinesOfTheEmbeddedTables) {
    // Only clicks whose answer does not depend on x positions.
    const CorpusTables tables = LoadCorpusTables();
    const ClickCase cases[] = {
        {"heading line above 1:1", 1, 300, 30, 1},
        {"middle line of 1:7", 1, 5, 400, 7},
        {"blank below page 1's text", 1, 300, 500, std::nullopt},
        {"heading two lines above 2:1", 2, 300, 30, std::nullopt},
        {"basmala line above 2:1", 2, 300, 90, 8},
    };
    ExpectClicks(tables, cases);
}

}  // namespace
}  // namespace velmora
