// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/where_tables.h"

#include <gtest/gtest.h>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "tests/corpus_once.h"

namespace velmora {
namespace {

// Checks the lookups that place an ayah in its quarter, hizb and manzil or mark it as a sajdah.
// They take a running index from 1 to kAyahCount, so the tests name ayahs by surah and number and
// convert them here through the shared corpus. A pair without an index becomes 0, for which the
// quarter and manzil lookups answer 0.
int IndexOf(int surah, int ayah) {
    return AyahIndexOf(test::Corpus(), surah, ayah).value_or(0);
}

TEST(WhereTables, QuarterAndHizbOfAyahs) {
    struct Case {
        int surah, ayah;
        QuarterPlace place;
    };
    // Four quarters make a hizb: quarter 121 follows 30 full hizbs (120 quarters), so it is the
    // first of hizb 31.
    const Case cases[] = {
        {1, 1, {1, 1, 1}},     {2, 25, {1, 1, 1}},     {2, 26, {2, 1, 2}},  {2, 74, {4, 1, 4}},
        {2, 75, {5, 2, 1}},    {2, 141, {8, 2, 4}},    {2, 142, {9, 3, 1}}, {18, 75, {121, 31, 1}},
        {78, 1, {233, 59, 1}}, {114, 6, {240, 60, 4}},
    };
    for (const Case& c : cases) {
        const QuarterPlace place = QuarterOfAyah(IndexOf(c.surah, c.ayah));
        EXPECT_EQ(place.quarter, c.place.quarter) << c.surah << ":" << c.ayah;
        EXPECT_EQ(place.hizb, c.place.hizb) << c.surah << ":" << c.ayah;
        EXPECT_EQ(place.ofHizb, c.place.ofHizb) << c.surah << ":" << c.ayah;
    }
    for (const int outside : {0, -1, kAyahCount + 1}) EXPECT_EQ(QuarterOfAyah(outside).quarter, 0);
}

TEST(WhereTables, EveryJuzBeginsItsFirstHizb) {
    for (int juz = 1; juz <= kJuzCount; ++juz) {
        const AyahRef start = JuzStart(juz);
        // Each juz spans two hizbs, so juz 16 begins with hizb 31.
        EXPECT_EQ(HizbStart(2 * juz - 1), IndexOf(start.surah, start.ayah)) << "juz " << juz;
        EXPECT_EQ(QuarterOfAyah(HizbStart(2 * juz - 1)).hizb, 2 * juz - 1);
    }
    // Quarters run from 1 to 240 and hizbs to 60; a number outside gives 0, which is no ayah's
    // index.
    EXPECT_EQ(QuarterStart(0), 0);
    EXPECT_EQ(QuarterStart(241), 0);
    EXPECT_EQ(HizbStart(61), 0);
}

TEST(WhereTables, SajdahsAreTheAyahsWithTheSign) {
    const CorpusTables& tables = test::Corpus();
    int found = 0;
    for (int index = 1; index <= kAyahCount; ++index) {
        // The text rows count from 0 and ayah indexes from 1.
        const bool signed_ = tables.TXTAYAUTHMANI[index - 1].find("\u06E9") != std::string::npos;
        EXPECT_EQ(IsSajdah(index), signed_) << "ayah " << index;
        found += IsSajdah(index);
    }
    EXPECT_EQ(found, kSajdahCount);
    EXPECT_TRUE(IsSajdah(IndexOf(7, 206)));
    EXPECT_TRUE(IsSajdah(IndexOf(96, 19)));
    EXPECT_FALSE(IsSajdah(IndexOf(7, 205)));
}

TEST(WhereTables, ManzilsBeginWhereTheyAreRead) {
    struct Case {
        int surah, ayah, manzil;
    };
    // Several pairs straddle a boundary: 4:176 closes manzil 1 and 5:1 opens manzil 2.
    const Case cases[] = {{1, 1, 1},  {4, 176, 1}, {5, 1, 2},  {9, 129, 2}, {10, 1, 3},
                          {17, 1, 4}, {26, 1, 5},  {37, 1, 6}, {50, 1, 7},  {114, 6, 7}};
    for (const Case& c : cases) EXPECT_EQ(ManzilOfAyah(IndexOf(c.surah, c.ayah)), c.manzil) << c.surah;
    EXPECT_EQ(ManzilOfAyah(0), 0);
}

TEST(WhereTables, ArabicSurahNames) {
    EXPECT_STREQ(kArabicSurahNames[0], "الفاتحة");
    EXPECT_STREQ(kArabicSurahNames[1], "البقرة");
    EXPECT_STREQ(kArabicSurahNames[113], "الناس");
}

}  // namespace
}  // namespace velmora
