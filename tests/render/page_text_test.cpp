// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_text.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// Passes one line of seven words through LineItems and checks each item's text, ayah, ornament
// flag and the gap after it. An ayah number gains the end-of-ayah sign in front and keeps to the
// word before it. The sign that opens an ayah keeps to the word after it, and the sajda sign to
// the word before. Only the gaps left over may stretch.
TEST(PageText, TurnsAyahEndsIntoOrnamentsAndKeepsSignsWithTheirWord) {
    layout::LayoutLine line;
    line.words = {{"لِّلۡمُتَّقِينَ", 2, 2, false}, {"٢", 2, 2, true},  {"۞", 2, 3, false}, {"إِنَّ", 2, 3, false},
                  {"يَسۡجُدُونَ", 2, 3, false},  {"۩", 2, 3, false}, {"فِي", 2, 3, false}};
    const std::vector<LineItem> items = LineItems(line);
    // Signs stay items of their own and are not merged into their word, so seven words give seven
    // items, and the loop below can index both lists.
    ASSERT_EQ(items.size(), 7u);
    const struct {
        const char* text;
        int ayah;
        bool ornament, stretchable;
    } expected[] = {{"لِّلۡمُتَّقِينَ", 2, false, false}, {"\u06DD٢", 2, true, true},  {"۞", 3, true, false},
                    {"إِنَّ", 3, false, true},       {"يَسۡجُدُونَ", 3, false, false}, {"۩", 3, true, true},
                    {"فِي", 3, false, false}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].ayah, expected[i].ayah) << i;
        EXPECT_EQ(items[i].ornament, expected[i].ornament) << i;
        EXPECT_EQ(items[i].opensLine, i == 0) << i;
        EXPECT_EQ(items[i].stretchableGapAfter, expected[i].stretchable)
            << i << ": only a space between words stretches, never the line's end or the gap of a sign";
    }
}

}  // namespace
}  // namespace velmora::render
