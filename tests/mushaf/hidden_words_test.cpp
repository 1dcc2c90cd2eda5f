// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/hidden_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr std::uint32_t kPaper = 0xFFF0F0A0;
constexpr std::uint32_t kInk = 0xFF181612;

// A strip of paper 40 x 10 picture pixels at `rows` rows per line, inked all over.
struct Strip {
    explicit Strip(int rows) : scale(rows / 60), width(40 * scale), height(10 * scale) {
        pixels.assign(static_cast<size_t>(width) * height, kInk);
        pixels[static_cast<size_t>(width) + 1] = kPaper;  // the paper's colour is read at (1, 1)
    }
    PixelView View() { return {reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, width * 4}; }
    // The picture column of each shown column on row 5 that shows paper, as "." and "#".
    std::string Row() const {
        std::string out;
        for (int x = 0; x < 40; ++x)
            out += pixels[static_cast<size_t>(5 * scale) * width + x * scale] == kPaper ? '.' : '#';
        return out;
    }
    int scale, width, height;
    std::vector<std::uint32_t> pixels;
};

TEST(PaintHiddenWords, PaintsHiddenBoxesAndKeepsWhereAShownNeighbourReachesIn) {
    // Two words of 1:2 side by side, the second's box overlapping the first's
    // by columns 18 to 21; the ornament after them.
    const auto boxes = [](std::int8_t firstReachedBy, std::int8_t secondReachedBy) {
        return std::vector<WordBox>{{1, 2, 1, 1, 18, 0, 35, 9, firstReachedBy},
                                    {1, 2, 2, 1, 10, 0, 21, 9, secondReachedBy},
                                    {1, 2, 0, 1, 2, 0, 8, 9, 0}};
    };
    const struct {
        const char* what;
        std::vector<WordBox> page;
        int revealedWords;  // of 1:2, through the mark on 1:1 and the next-word key
        std::string row;
    } cases[] = {
        {"both hidden", boxes(0, 0), 0, "##########..........................####"},
        {"the second hidden", boxes(0, 0), 1, "##########............##################"},
        {"the first's ink reaches into the second's box: kept while the first shows", boxes(0, -1), 1,
         "##########........######################"},
        {"kept only while the neighbour shows", boxes(0, -1), 0, "##########..........................####"},
        {"the second's ink reaching into the first's box changes nothing for the second", boxes(1, 0), 1,
         "##########............##################"},
    };
    for (const int rows : {60, 120}) {
        for (const auto& c : cases) {
            HiddenText text;
            text.SetOptions({.on = true});
            text.MarkMoved(1, 1, 1, false);
            for (int i = 0; i < c.revealedWords; ++i) text.RevealNextWord(c.page);
            Strip strip(rows);
            PaintHiddenWords(strip.View(), c.page, text, rows);
            EXPECT_EQ(strip.Row(), c.row) << c.what << " at " << rows << " rows";
        }
    }
}

}  // namespace
}  // namespace velmora
