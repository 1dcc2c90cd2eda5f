// SPDX-License-Identifier: GPL-3.0-or-later
// The interface languages the program ships: each a lang.txt of 66 lines and
// a surah.txt of 114 names. English is made from the program's own key table
// and design-time surah names, so it can never disagree with them; the others
// are checked source files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::language_gen {

struct ShippedLanguage {
    std::string_view code;       // the folder name
    std::string_view direction;  // line 0 of lang.txt: "ltr" or "rtl"
    // Letters that belong to a neighbouring script's spelling and must not
    // appear: Arabic yeh and kaf in Persian, Persian and Urdu letters in Arabic.
    std::u32string_view foreignLetters;
};

const std::vector<ShippedLanguage>& ShippedLanguages();

// The entry for code; throws std::runtime_error for an unknown code.
const ShippedLanguage& ShippedLanguageFor(std::string_view code);

// English lang.txt and surah.txt, LF line ends.
std::string EnglishLangText();
std::string EnglishSurahText();

// What is wrong with a lang.txt or surah.txt of the language; empty when
// nothing is. Both files must be UTF-8 without a byte-order mark, with LF line
// ends and a final LF. lang.txt: 66 lines, line 0 the direction, every other
// line filled, without blanks at either end, with as many "&" access-key
// markers as the English text, line 55 the product name and version, line 65
// that followed by " - " and the dedication. surah.txt: 114 distinct names,
// none empty, none with "?".
std::vector<std::string> LangProblems(std::string_view bytes, const ShippedLanguage& language);
std::vector<std::string> SurahProblems(std::string_view bytes, const ShippedLanguage& language);

// Writes outDir/<code>/lang.txt and surah.txt for each code, English made,
// the others copied from sourceDir/<code>/ after the checks. Throws
// std::runtime_error listing every problem found; nothing is written then.
void WriteShippedLanguages(const std::string& sourceDir, const std::string& outDir,
                           const std::vector<std::string>& codes);

}  // namespace velmora::language_gen
