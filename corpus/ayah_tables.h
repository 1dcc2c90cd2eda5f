// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve embedded corpus tables and the lookups made on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "line_list.h"

namespace velmora {

// Line i (from 1) of each of the first ten tables belongs to AyahIndex i.
struct CorpusTables {
    LineList TXTSORANO;
    LineList TXTAYANO;
    LineList TXTPAGENO;
    LineList TXTFIRSTLINE;
    LineList TXTLASTLINE;
    LineList TXTFIRSTX;
    LineList TXTLASTX;
    LineList TXTAYATEXT;
    LineList TXTAYAUTHMANI;
    LineList TXTAYASEARCH;
    LineList TXTLANGCODES;
    LineList TXTLANGNAMES;
};

// Loads the twelve tables from the resources of type "Texts", in the order
// "txtSoraNo", "txtAyaNo", "txtPageNo", "txtFirstLine", "txtLastLine",
// "txtFirstX", "txtLastX", "txtAyaText", "txtAyaUthmani", "txtAyaSearch",
// "txtLangCodes", "txtLangNames". Throws std::runtime_error when one is missing.
CorpusTables LoadCorpusTables();

// The tables without the three ayah texts (TXTAYATEXT, TXTAYAUTHMANI,
// TXTAYASEARCH), which only the search reads: megabytes a start-up need not
// touch. AddAyahTexts reads them in.
CorpusTables LoadCorpusTablesWithoutAyahTexts();
void AddAyahTexts(CorpusTables& tables);

// Whole number of a numeric table line (0 when it holds none).
int LineNumber(std::string_view line);

// The AyahIndex (1 to 6236) of surah:ayah, or none.
std::optional<int> AyahIndexOf(const CorpusTables& tables, int surah, int ayah);

// The AyahIndex of the first ayah on the page, or none.
std::optional<int> FirstAyahOfPage(const CorpusTables& tables, int page);

// The language name beside the code (matched without regard to letter case), or none.
std::optional<std::string> LanguageNameOf(const CorpusTables& tables, std::string_view code);

// The code beside the first name that matches without regard to letter case, or none.
std::optional<std::string> LanguageCodeOf(const CorpusTables& tables, std::string_view name);

}  // namespace velmora
