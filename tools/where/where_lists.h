// SPDX-License-Identifier: GPL-3.0-or-later
// The hizb quarters, juz, manzils and sajdahs of the Hafs reading, read from
// the pinned metadata package, checked against the corpus and written out as
// the program's source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::where_gen {

// Global ayah numbers (AyahIndex), each list as the package gives it: a
// leading 0 and, for the start lists, a closing 6237 after the last start.
struct WhereLists {
    std::vector<int> quarterStarts;
    std::vector<int> juzStarts;
    std::vector<int> manzilStarts;
    std::vector<int> sajdahs;
    // Per surah: its first AyahIndex, ayah count, place in the order of
    // revelation and ruku count, four numbers a surah; and its Arabic name.
    std::vector<int> surahNumbers;
    std::vector<std::string> arabicSurahNames;
};

// The whole numbers between the "[" after `name` and its closing "]"; the
// words in quotes there (a sajdah's kind) are passed over. Throws
// std::runtime_error when the list is not in the text.
std::vector<int> NumbersOfList(std::string_view source, std::string_view name);

// The texts in double quotes between the "[" after `name` and its closing "]".
std::vector<std::string> QuotedOfList(std::string_view source, std::string_view name);

// Reads the lists from the package's folder.
WhereLists ReadWhereLists(const std::string& packageDir);

// The AyahIndex of every line of an ayah table (the stored form: a byte-order
// mark, CR LF between lines) that holds the sajdah sign.
std::vector<int> AyahsWithSajdahSign(std::string_view table);

// Each way the lists break the rules: 240 quarter starts rising from 1:1
// within the 6236 ayahs, every eighth the start of a juz; the juz starts
// those of `juzStarts` (the reference table's, as AyahIndex); 7 manzils;
// the sajdahs those of `sajdahSigns`; 114 surahs named, with the ayah
// counts of `ayahCounts`. Empty when all hold.
std::vector<std::string> WhereBreaches(const WhereLists& lists, const std::vector<int>& juzStarts,
                                       const std::vector<int>& sajdahSigns,
                                       const std::vector<int>& ayahCounts);

// The program's source defining the lists without the package's padding.
std::string WhereSource(const WhereLists& lists);

}  // namespace velmora::where_gen
