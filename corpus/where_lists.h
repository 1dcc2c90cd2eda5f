// SPDX-License-Identifier: GPL-3.0-or-later
// The Hafs hizb quarters, manzils and sajdahs as AyahIndex lists, and the
// surahs' Arabic names, generated
// at build time from the pinned metadata package and checked there against
// the juz table and the corpus. where_tables.h makes the lookups.
#pragma once

#include <array>

namespace velmora {

inline constexpr int kQuarterCount = 240;
inline constexpr int kHizbCount = 60;
inline constexpr int kQuartersPerHizb = 4;
inline constexpr int kManzilCount = 7;
inline constexpr int kSajdahCount = 15;
inline constexpr int kSurahNameCount = 114;

// The first ayah of each quarter, manzil; the sajdah ayahs; all rising.
extern const std::array<int, kQuarterCount> kQuarterStarts;
extern const std::array<int, kManzilCount> kManzilStarts;
extern const std::array<int, kSajdahCount> kSajdahAyahs;
// The surahs' names in Arabic, without the word "surah": "البقرة".
extern const std::array<const char*, kSurahNameCount> kArabicSurahNames;

}  // namespace velmora
