// SPDX-License-Identifier: GPL-3.0-or-later
#include "where_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "corpus/reference_tables.h"

namespace velmora::where_gen {
namespace {

// Tests how the lists of juz, quarters, manzils, sajdahs and surahs are read from the package,
// checked and written out as source. An ayah is known by its running number through the whole
// Quran: a start at 2:142 is 7 + 142 = 149. The reference tables are turned into that numbering
// here, so that WhereBreaches can compare them with the package. Each broken list is made from a
// copy of the one package that all tests share.
std::vector<int> JuzTableStarts() {
    std::vector<int> starts;
    for (int juz = 1; juz <= kJuzCount; ++juz) {
        const AyahRef start = JuzStart(juz);
        int index = start.ayah;
        for (int surah = 1; surah < start.surah; ++surah) index += SurahAyahCountOf(surah);
        starts.push_back(index);
    }
    return starts;
}

// Entry 0 is surah 1, so the index is the surah number less one.
std::vector<int> AyahCounts() {
    std::vector<int> counts;
    for (int surah = 1; surah <= kSurahCount; ++surah) counts.push_back(SurahAyahCountOf(surah));
    return counts;
}

// The package is read on the first call and kept for the later ones. It is returned as const
// because the tests share it; a test that changes it must take a copy.
const WhereLists& Package() {
    static const WhereLists lists = ReadWhereLists(VELMORA_WHERE_PACKAGE);
    return lists;
}

TEST(WhereLists, NumbersAndQuotedTextsAreReadFromTheListAfterTheName) {
    // The source holds traps: another list's name in a comment, brackets in the type before the
    // equals sign, a comment inside the list, and a second list whose 9 must not be read.
    const std::string source =
        "// HizbQuarterList in a comment before it\n"
        "export const SajdaList: Sajda[] = [\n  // [ayahId, type]\n  [1160, \"recommended\"],\n"
        "  [3518, \"obligatory\"]\n] as const\nconst Other = [9]\n";
    EXPECT_EQ(NumbersOfList(source, "SajdaList"), (std::vector<int>{1160, 3518}));
    EXPECT_EQ(QuotedOfList(source, "SajdaList"), (std::vector<std::string>{"recommended", "obligatory"}));
    // The type itself holds a quoted "n" in brackets, so reading has to start after the equals
    // sign. The bare true is neither a number nor a quoted text and is left out.
    const std::string typed = "const L: FixedArray<X, typeof meta[\"n\"]> = [[1, 7, \"الفاتحة\", true]]";
    EXPECT_EQ(NumbersOfList(typed, "L"), (std::vector<int>{1, 7}));
    EXPECT_EQ(QuotedOfList(typed, "L"), (std::vector<std::string>{"الفاتحة"}));
    // A name that is not in the source and a list that is never closed both throw, so neither can
    // pass as an empty or short list.
    EXPECT_THROW(NumbersOfList(source, "JuzList"), std::runtime_error);
    EXPECT_THROW(NumbersOfList("const JuzList = [1, 2", "JuzList"), std::runtime_error);
}

TEST(WhereLists, SajdahSignsAreFoundByTableLine) {
    // The literal is split after the mark because "a" is a hex digit and would be read as part of
    // the last escape. Lines count from 1, and the last one counts without a line end.
    EXPECT_EQ(AyahsWithSajdahSign("\xEF\xBB\xBF"
                                  "a\r\nb \u06E9\r\nc\r\n\u06E9"),
              (std::vector<int>{2, 4}));
    EXPECT_EQ(AyahsWithSajdahSign("a\r\nb"), std::vector<int>{});
}

TEST(WhereLists, ThePinnedPackageKeepsEveryRule) {
    const WhereLists& lists = Package();
    // The package's own sajdahs are passed as the signs too, so that rule holds here by
    // construction; the other rules are put to the test.
    const std::vector<std::string> breaches =
        WhereBreaches(lists, JuzTableStarts(), lists.sajdahs, AyahCounts());
    // The message is built on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(breaches.empty()) << breaches.front();
    // Quarter 1 at 1:1, the last of the 240 at 114:1 or before it.
    ASSERT_EQ(lists.quarterStarts.size(), 242u);
    // The 242 entries are the 240 starts with one padding entry at each end, so quarter n is at
    // index n.
    EXPECT_EQ(lists.quarterStarts[1], 1);
    EXPECT_EQ(lists.arabicSurahNames[1], "البقرة");
}

// Each fault of a list the build must refuse, and the words that name it.
TEST(WhereLists, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        // Changes one or more of the three copies in place: the lists, the juz table and the ayahs
        // with the sign.
        std::function<void(WhereLists&, std::vector<int>& juzTable, std::vector<int>& signs)> spoil;
        const char* named;
    };
    // Each fault aims at one rule. Eight quarters make a juz, so moving entry 9 takes away the
    // quarter on which juz 2 begins. The missing sajdah goes from both lists, which keeps them
    // equal and leaves the count as the fault. The surah numbers come four to a surah, so 4 * 1 +
    // 1 is the ayah count of surah 2, set to 285 instead of 286.
    const Case cases[] = {
        {"a quarter missing",
         [](WhereLists& l, auto&, auto&) { l.quarterStarts.erase(l.quarterStarts.begin() + 5); },
         "hizb quarters: expected 0, 240 starts"},
        {"quarters out of order",
         [](WhereLists& l, auto&, auto&) { std::swap(l.quarterStarts[3], l.quarterStarts[4]); },
         "quarter 4 starts at ayah"},
        {"the first quarter after 1:1", [](WhereLists& l, auto&, auto&) { l.quarterStarts[1] = 2; },
         "quarter: the first does not start at 1:1"},
        {"a juz that is not the juz table's", [](WhereLists&, auto& juz, auto&) { juz[2] += 1; },
         "differ from the juz table's"},
        {"a juz start that begins no quarter", [](WhereLists& l, auto&, auto&) { l.quarterStarts[9] += 1; },
         "juz 2 does not begin a hizb quarter"},
        {"a manzil missing", [](WhereLists& l, auto&, auto&) { l.manzilStarts.pop_back(); },
         "manzils: expected"},
        {"a sajdah missing",
         [](WhereLists& l, auto&, auto& signs) { l.sajdahs.pop_back(), signs.pop_back(); },
         "expected 15 sajdahs, found 14"},
        {"a sajdah without the sign", [](WhereLists&, auto&, auto& signs) { signs[0] += 1; },
         "differ from the ayahs whose text holds the sajdah sign"},
        {"a surah's ayah count", [](WhereLists& l, auto&, auto&) { l.surahNumbers[4 * 1 + 1] = 285; },
         "surah 2 does not start and end as in the surah table"},
        {"a surah unnamed", [](WhereLists& l, auto&, auto&) { l.arabicSurahNames.pop_back(); },
         "expected 114 surahs, found 113 names"},
    };
    for (const Case& c : cases) {
        // Fresh copies each time, so that one case's fault does not carry over into the next.
        WhereLists lists = Package();
        std::vector<int> juzTable = JuzTableStarts();
        std::vector<int> signs = lists.sajdahs;
        c.spoil(lists, juzTable, signs);
        const std::vector<std::string> breaches = WhereBreaches(lists, juzTable, signs, AyahCounts());
        // One fault can break several rules, so the breaches are joined and searched for the
        // expected words.
        const std::string all =
            std::accumulate(breaches.begin(), breaches.end(), std::string(),
                            [](std::string a, const std::string& b) { return a + b + "\n"; });
        EXPECT_NE(all.find(c.named), std::string::npos) << c.what << ":\n" << all;
    }
}

TEST(WhereLists, TheSourceHoldsTheStartsWithoutThePackagesPadding) {
    const std::string source = WhereSource(Package());
    EXPECT_NE(source.find("kQuarterStarts = {\n    1, 33, 51,"), std::string::npos);
    // 6237 is one more than the 6236 ayahs. It is the padding at the end of the package's list, as
    // the 0 is at its start.
    EXPECT_EQ(source.find("6237"), std::string::npos);
    EXPECT_NE(source.find("\"الناس\","), std::string::npos);
}

}  // namespace
}  // namespace velmora::where_gen
