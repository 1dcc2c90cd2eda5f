// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ayah_positions_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::layout {
namespace {

// Checks that ParsePositions and PositionLine agree on a text format with one ayah per line,
// written as seven numbers with single spaces between them. Reading, the round trip and the
// refusal of malformed lines are tested on short literal strings.
TEST(AyahPositionsFile, ReadsOneRowPerLine) {
    const std::vector<AyahPosition> rows = ParsePositions("1 1 1 2 2 510 0\n2 286 49 10 15 106 0\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].surah, 2);
    EXPECT_EQ(rows[1].ayah, 286);
    EXPECT_EQ(rows[1].page, 49);
    EXPECT_EQ(rows[1].firstLine, 10);
    EXPECT_EQ(rows[1].lastLine, 15);
    EXPECT_EQ(rows[1].firstX, 106);
    EXPECT_EQ(rows[1].lastX, 0);
    EXPECT_EQ(ParsePositions("114 6 604 15 15 510 142").size(), 1u) << "the last line end is optional";
    EXPECT_TRUE(ParsePositions("").empty());
}

TEST(AyahPositionsFile, ReadsBackWhatItWrites) {
    const AyahPosition written{114, 6, 604, 15, 15, 510, 142};
    EXPECT_EQ(PositionLine(written), "114 6 604 15 15 510 142\n");
    // The rows go in as 114:6 and then 1:1, so the reader must keep the order of the text and may
    // not demand ascending ayahs.
    const std::vector<AyahPosition> read =
        ParsePositions(PositionLine(written) + PositionLine({1, 1, 1, 2, 2, 510, 0}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].surah, 114);
    EXPECT_EQ(read[0].lastX, 142);
    EXPECT_EQ(read[1].firstX, 510);
}

TEST(AyahPositionsFile, NamesTheFirstLineThatIsNotSevenNumbers) {
    // Each text breaks the format in one way: six numbers, eight, a minus sign, a letter, a
    // doubled space, a carriage return, an empty line.
    for (const char* text : {"1 1 1 2 2 510\n", "1 1 1 2 2 510 0 7\n", "1 1 1 2 2 510 -1\n",
                             "1 1 1 2 2 510 x\n", "1  1 1 2 2 510 0\n", "1 1 1 2 2 510 0\r\n", "\n"}) {
        EXPECT_THROW(ParsePositions(text), std::runtime_error) << text;
    }
    try {
        ParsePositions("1 1 1 2 2 510 0\n1 2 1 3 3 510\n");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace velmora::layout
