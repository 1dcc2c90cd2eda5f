// SPDX-License-Identifier: GPL-3.0-or-later
// The three written forms of an ayah and the character sets each may use.
#pragma once

#include <string>
#include <string_view>

namespace velmora::corpus_gen {

// Removes every U+FEFF (the source carries a byte-order mark inside its first ayah).
std::string WithoutByteOrderMarks(std::string_view text);

// The letters and marks of a text without tatweel or spaces: the form in
// which the words on the pages are compared with the Uthmani text, since the
// pages lengthen words and break lines where the text has neither.
std::string ComparisonForm(std::string_view text);

// The ayah without the basmala that the source writes before ayah 1 of most
// surahs; throws std::runtime_error when the text does not begin with it.
std::string WithoutBasmalaPrefix(std::string_view text, std::string_view basmala);

// Drops each rub-el-hizb sign U+06DE together with one space next to it.
std::string WithoutRubElHizb(std::string_view text);

// The search form: no marks, signs or tatweel, the alef forms U+0622, U+0623,
// U+0625 and U+0671 written as U+0627, single spaces, no space at either end.
std::string SearchForm(std::string_view text);

// Character sets of the stored tables.
bool IsAyaTextCharacter(unsigned c);
bool IsUthmaniCharacter(unsigned c);
bool IsSearchCharacter(unsigned c);

// The first character of text outside the set, or 0 when all are inside.
unsigned FirstCharacterOutside(std::string_view text, bool (*inSet)(unsigned));

// Number of occurrences of a character.
int CountCharacter(std::string_view text, unsigned c);

}  // namespace velmora::corpus_gen
