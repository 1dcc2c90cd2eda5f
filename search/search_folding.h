// SPDX-License-Identifier: GPL-3.0-or-later
// Texts folded for searching, each byte of the folded text remembering where
// it came from, so that a match in the folded text can be shown in the text
// the reader sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct FoldedText {
    std::string text;
    // origin[i] is the byte offset in the source of the character that gave
    // byte i of text; origin[text.size()] is the source's size.
    std::vector<std::size_t> origin;

    // The bytes of the source that folded to text[begin, end): from the first
    // character's start to the start of the next kept character, so the marks
    // that ride on the last letter come along.
    std::pair<std::size_t, std::size_t> SourceRange(std::size_t begin, std::size_t end) const {
        return {std::size_t{origin[begin]}, std::size_t{origin[end]}};
    }
};

// How much of an Arabic text is folded away.
enum class ArabicFold {
    // The search table's own form: diacritics, Quranic marks and signs and
    // tatweel dropped, every alef with hamza or madda and the wasla alef
    // written bare, a run of spaces as one, no space at the end. The display
    // text of every ayah folds to exactly its search-table line.
    SearchTable,
    // As SearchTable, and beyond it: a hamza on a seat folds to its seat (ؤ to
    // و, ئ to ي), alef maksura and the Persian yeh to yeh, keheh to kaf, and
    // format characters go. The dagger alef stays, as itself: it may stand for
    // an alef of the query or for nothing (see MatchLetterForms). Teh marbuta
    // and heh stay apart, and so does a hamza on the line.
    LetterForms,
};

// Folds an Arabic text as a search reads it; for a text of the corpus.
FoldedText FoldArabic(std::string_view text, ArabicFold fold);

// A typed query folded with letter forms ignored: as FoldArabic with
// LetterForms, except that a dagger alef typed in the query is an alef, and a
// space at the end stays, since it may mark the end of a word.
std::string FoldQueryLetterForms(std::string_view query);

// Where a letter-form-folded query matches a letter-form-folded text at
// position at: the end of the match, or npos. A dagger alef of the text
// matches an alef of the query or nothing, so «الرحمن», «الرحمٰن» and
// «الرحمان» all match the text's «الرحمٰن». A match never begins on a dagger
// alef it skips, so each occurrence is found once.
std::size_t MatchLetterForms(std::string_view text, std::string_view query, std::size_t at);

// The start and end of every occurrence of the query, overlapping ones
// included, compared as MatchLetterForms compares.
std::vector<std::pair<std::size_t, std::size_t>> LetterFormMatches(std::string_view text,
                                                                   std::string_view query);

// A text of any language folded so that letter case and accents do not count:
// each character decomposed, its combining marks dropped, the rest case
// folded. Bytes that are not UTF-8 stay as they are.
FoldedText FoldCaseAndAccents(std::string_view text);

}  // namespace velmora
