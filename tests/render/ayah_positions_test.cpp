// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ayah_positions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace velmora::render {
namespace {

using Row = std::tuple<int, int, int, int, int, int>;  // surah, ayah, first line, last line, first x, last x

// Turns positions into tuples, which compare and print as a whole list. The page is left out, so
// the test checks it separately.
std::vector<Row> Rows(const std::vector<AyahPosition>& ayahs) {
    std::vector<Row> rows;
    for (const AyahPosition& a : ayahs)
        rows.emplace_back(a.surah, a.ayah, a.firstLine, a.lastLine, a.firstX, a.lastX);
    return rows;
}

TEST(AyahPositions, PlacesBeginningsAndEndsFromTheInk) {
    // Line 3: 2:1 whole, then 2:2 begins; line 4: 2:2 ends, 2:3 whole,
    // 2:4 begins; line 5: 2:4 runs to the end.
    const std::vector<PieceSpan> pieces = {{2, 1, 3, 420, 497}, {2, 2, 3, 12, 409},                       //
                                           {2, 2, 4, 350, 498}, {2, 3, 4, 200, 339}, {2, 4, 4, 12, 180},  //
                                           {2, 4, 5, 13, 497}};
    // Two ayahs on a line meet halfway between their ink, with a half rounded up: 420 and 409 give
    // 415, 350 and 339 give 345, 200 and 180 give 190. An ayah that opens its line starts at 510
    // and one that closes it ends at 0, wherever the ink stops.
    EXPECT_EQ(Rows(PlaceAyahs(7, pieces)), (std::vector<Row>{
                                               {2, 1, 3, 3, 510, 415},
                                               {2, 2, 3, 4, 415, 345},
                                               {2, 3, 4, 4, 345, 190},
                                               {2, 4, 4, 5, 190, 0},
                                           }));
    for (const AyahPosition& a : PlaceAyahs(7, pieces)) EXPECT_EQ(a.page, 7);
}

TEST(AyahPositions, RefusesInkThatLeavesNoGap) {
    // Both pieces have ink in column 300, so no boundary could separate them.
    EXPECT_THROW(PlaceAyahs(1, {{1, 1, 2, 300, 497}, {1, 2, 2, 12, 300}}), std::runtime_error);
}

}  // namespace
}  // namespace velmora::render
