// SPDX-License-Identifier: GPL-3.0-or-later
// The surah and juz reference tables and the fixed item lists of the main
// window's selectors, with the lookups made on them.
#pragma once

#include <string>
#include <vector>

namespace velmora {

inline constexpr int kSurahCount = 114;
inline constexpr int kJuzCount = 30;
inline constexpr int kAyahCount = 6236;

// Per-surah tables, item k belonging to surah k + 1.
const std::vector<std::string>& SurahItems();       // txtSurah: "1- Al-Fatiha"
const std::vector<std::string>& MaxAyahItems();     // txtMaxAyah: "7"
const std::vector<std::string>& DescentItems();     // txtDescent: "Makki" or "Madani"
const std::vector<std::string>& RevelationItems();  // txtRevelation: "5"
const std::vector<std::string>& JuzzItems();        // txtJuzz: "1, 2, 3"
// Per-juz table, item j belonging to juz j + 1: "1:1-2:141".
const std::vector<std::string>& JuzsItems();  // txtJuzs

// Fixed lists of the visible selectors.
const std::vector<std::string>& PageItems();      // txtPage: "1" to "604"
const std::vector<std::string>& JuzItems();       // txtJuz: "1" to "30"
const std::vector<std::string>& RepeatItems();    // txtRepeat: "1" to "20", "∞"
const std::vector<std::string>& IntervalItems();  // txtInterval

// Ayah count of surah 1 to 114, from txtMaxAyah.
int SurahAyahCountOf(int surah);

// The name after the first "- " of item n - 1 of the given surah items
// (txtSurah, whose names an interface language may have replaced); empty
// for n outside 1 to 114.
std::string SurahName(const std::vector<std::string>& surahItems, int n);

// The juz (1 to 30) containing the ayah, parsed afresh from txtJuzs.
int JuzOfAyah(int surah, int ayah);

struct AyahRef {
    int surah = 0;
    int ayah = 0;
};

// First ayah of juz 1 to 30: the numbers before the first ":" and between
// it and the first "-" after it.
AyahRef JuzStart(int juz);

}  // namespace velmora
