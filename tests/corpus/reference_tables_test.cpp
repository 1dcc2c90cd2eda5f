// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/reference_tables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace velmora {
namespace {

// Pins the reference tables and the lookups over them to known values, then checks them against
// one another. Ayah counts by surah must add up to the whole corpus, the ayah that JuzStart gives
// must lead JuzOfAyah back to the same juz, and walking JuzOfAyah through a surah must rebuild its
// entry in JuzzItems. Surahs, ayahs and juzs count from 1, while the item lists are indexed from
// 0.
TEST(ReferenceTables, HaveTheirSizesAndAgreeWithTheCorpus) {
    for (const auto* table :
         {&SurahItems(), &MaxAyahItems(), &DescentItems(), &RevelationItems(), &JuzzItems()}) {
        EXPECT_EQ(table->size(), 114u);
    }
    EXPECT_EQ(JuzsItems().size(), 30u);
    int total = 0;
    for (int s = 1; s <= kSurahCount; ++s) total += SurahAyahCountOf(s);
    EXPECT_EQ(total, kAyahCount);
    EXPECT_EQ(SurahAyahCountOf(2), 286);
    for (int s : {103, 108, 110}) EXPECT_EQ(SurahAyahCountOf(s), 3) << s;

    // The set drops duplicates, so 114 distinct texts from a list already checked to hold 114
    // means that none repeats.
    std::set<std::string> order(RevelationItems().begin(), RevelationItems().end());
    EXPECT_EQ(order.size(), 114u) << "every revelation place occurs once";
    EXPECT_EQ(std::count(DescentItems().begin(), DescentItems().end(), "Makki"), 86);
    EXPECT_EQ(std::count(DescentItems().begin(), DescentItems().end(), "Madani"), 28);
}

TEST(ReferenceTables, SelectorListsAreTheDesignOnes) {
    EXPECT_EQ(PageItems().size(), 604u);
    EXPECT_EQ(PageItems().front(), "1");
    EXPECT_EQ(PageItems().back(), "604");
    EXPECT_EQ(JuzItems().size(), 30u);
    EXPECT_EQ(RepeatItems().size(), 21u);
    EXPECT_EQ(RepeatItems()[19], "20");
    EXPECT_EQ(RepeatItems()[20], "∞");
    EXPECT_EQ(IntervalItems(), (std::vector<std::string>{"No interval", "Low", "Medium", "High"}));
    EXPECT_EQ(SurahItems().front(), "1- Al-Fatiha");
    EXPECT_EQ(SurahItems().back(), "114- Al-Nas");
}

TEST(SurahName, TakesTheTextAfterTheFirstDashAndGuardsItsArgument) {
    const std::vector<std::string>& items = SurahItems();
    EXPECT_EQ(SurahName(items, 1), "Al-Fatiha");
    EXPECT_EQ(SurahName(items, 23), "Al-Mu\u2019minoon");
    EXPECT_EQ(SurahName(items, 76), "Al-Insan (al-Dahr)");
    EXPECT_EQ(SurahName(items, 114), "Al-Nas");
    EXPECT_EQ(SurahName(items, 0), "");
    EXPECT_EQ(SurahName(items, 115), "");
    EXPECT_EQ(SurahName(items, -3), "");

    // Only the first dash separates number from name: the two later dashes in this entry must
    // survive in the result.
    std::vector<std::string> renamed = items;
    renamed[1] = "2- البقرة - الجزء - ١";
    EXPECT_EQ(SurahName(renamed, 2), "البقرة - الجزء - ١");
}

TEST(JuzOfAyah, FindsTheJuzAtEveryBoundary) {
    struct Case {
        int surah, ayah, juz;
    };
    // The first element spells out Case so that the list's element type can be deduced; the bare
    // braces after it convert to that type.
    for (const Case c : {Case{1, 1, 1},
                         {2, 141, 1},
                         {2, 142, 2},
                         {2, 252, 2},
                         {2, 253, 3},
                         {3, 92, 3},
                         {3, 93, 4},
                         {18, 74, 15},
                         {18, 75, 16},
                         {78, 1, 30},
                         {114, 6, 30}}) {
        EXPECT_EQ(JuzOfAyah(c.surah, c.ayah), c.juz) << c.surah << ":" << c.ayah;
    }
    // Both sides of every boundary, from the table itself.
    for (int juz = 1; juz <= kJuzCount; ++juz) {
        const AyahRef start = JuzStart(juz);
        EXPECT_EQ(JuzOfAyah(start.surah, start.ayah), juz) << "start of juz " << juz;
        if (juz > 1) {
            // Juz 2 starts at 2:142, so the ayah before is 2:141; juz 30 starts at 78:1, so it is
            // the last ayah of surah 77. Juz 1 has nothing before it.
            const AyahRef before = start.ayah > 1
                                       ? AyahRef{start.surah, start.ayah - 1}
                                       : AyahRef{start.surah - 1, SurahAyahCountOf(start.surah - 1)};
            EXPECT_EQ(JuzOfAyah(before.surah, before.ayah), juz - 1) << "end of juz " << juz - 1;
        }
    }
}

TEST(JuzOfAyah, AgreesWithEachSurahsJuzList) {
    for (int s = 1; s <= kSurahCount; ++s) {
        std::string list;
        // Zero is below every juz number, so the first ayah always adds its juz to the list.
        int last = 0;
        for (int a = 1; a <= SurahAyahCountOf(s); ++a) {
            const int juz = JuzOfAyah(s, a);
            ASSERT_GE(juz, last) << s << ":" << a;
            // A juz is written only where it changes: surah 2 passes 1, then 2 at ayah 142 and 3
            // at ayah 253, giving "1, 2, 3".
            if (juz != last) list += (list.empty() ? "" : ", ") + std::to_string(juz);
            last = juz;
        }
        EXPECT_EQ(list, JuzzItems()[s - 1]) << "surah " << s;
    }
}

TEST(JuzStart, ReadsTheFirstAyahOfTheRange) {
    struct Case {
        int juz, surah, ayah;
    };
    for (const Case c : {Case{1, 1, 1}, {2, 2, 142}, {14, 15, 1}, {30, 78, 1}}) {
        const AyahRef start = JuzStart(c.juz);
        EXPECT_EQ(start.surah, c.surah) << "juz " << c.juz;
        EXPECT_EQ(start.ayah, c.ayah) << "juz " << c.juz;
    }
}

}  // namespace
}  // namespace velmora
