// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/surah_facts.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora {
namespace {

// Checks the wording of the facts and the heading as plain strings, without a window or language
// files. The translator is an argument: this one returns its text unchanged, and the second test
// looks words up in a small map. Descent, juz list and revelation order are not passed in, so they
// must follow from the other arguments.
std::string English(std::string_view text) {
    return std::string(text);
}

TEST(SurahPanel, WritesTheFactsAndTheHeadingInEnglish) {
    const SurahFacts facts = SurahFactsOf(English, 2, "Al-Baqara", 286);
    EXPECT_EQ(facts.surahName, "Surah name: Al-Baqara");
    EXPECT_EQ(facts.surahId, "Surah ID: 2");
    EXPECT_EQ(facts.ayaCount, "Aya Count: 286");
    EXPECT_EQ(facts.descent, "Descent: Madani");
    EXPECT_EQ(facts.surahJuz, "Juz: 1, 2, 3");
    EXPECT_EQ(facts.revelation, "Revelation order: 87");
    EXPECT_EQ(HeadingText(English, "Al-Baqara", 255, 3), "Surah Al-Baqara: 255\nJuz': 3");

    const SurahFacts tawba = SurahFactsOf(English, 9, "At-Tawba", 129);
    EXPECT_EQ(tawba.surahJuz, "Juz: 10, 11");
    EXPECT_EQ(tawba.revelation, "Revelation order: 113");
}

TEST(SurahPanel, TranslatesTheWordsButNotTheNumbers) {
    // The transparent std::less<> lets find take a string_view directly.
    const std::map<std::string, std::string, std::less<>> persian = {
        {"Descent:", "نزول:"}, {"Madani", "مدنی"}, {"Surah", "سوره"}, {"Juz'", "جزء"}};
    const Translate translate = [&](std::string_view text) {
        const auto found = persian.find(text);
        // A word not in the map comes back as it was given.
        return found == persian.end() ? std::string(text) : found->second;
    };
    EXPECT_EQ(SurahFactsOf(translate, 2, "البقرة", 286).descent, "نزول: مدنی");
    // The key "Juz'" has no colon, so HeadingText must add it after translating.
    EXPECT_EQ(HeadingText(translate, "البقرة", 255, 3), "سوره البقرة: 255\nجزء: 3");
}

}  // namespace
}  // namespace velmora
