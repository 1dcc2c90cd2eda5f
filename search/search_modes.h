// SPDX-License-Identifier: GPL-3.0-or-later
// The searches the search window offers: the Arabic text as the search table
// spells it, the Arabic text with letter forms and marks ignored, and the
// written translation the reader has chosen; every hit with the parts of its
// node text that matched. Nothing here touches a widget.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/line_list.h"
#include "search/search_folding.h"
#include "search/search_logic.h"

namespace velmora {

// Notes: the person's own notes on ayahs, searched as a translation is.
enum class SearchScope { ArabicText, Translation, Notes };

struct SearchOptions {
    SearchScope scope = SearchScope::ArabicText;
    // Arabic text only: fold letter forms and marks away before comparing.
    bool ignoreLetterForms = false;
};

// The scope's setting value and back; anything unknown reads as the Arabic text.
std::string_view ScopeSettingValue(SearchScope scope);
SearchScope ScopeOfSettingValue(std::string_view value);

class Searcher {
public:
    // The tables outlive the searcher.
    explicit Searcher(const CorpusTables& tables) : tables_(tables) {}

    // Every ayah that holds the query, grouped by surah as Search groups
    // them. The query is searched as given (the window has normalised it for
    // the Arabic text). translation holds one line per ayah in Mushaf order
    // (line i for AyahIndex i + 1), the notes in that scope; there a hit's
    // node shows its line, and case and accents do not count.
    SearchResults Run(const SearchOptions& options, const std::vector<std::string>& surahItems,
                      const LineList& translation, std::string_view query);

    // When a search of the Arabic text with letter forms counted found
    // nothing: the number of ayahs it finds with them ignored. 0 when the
    // search found something, had them ignored already, or was of a translation.
    int AyahsIgnoringLetterForms(const SearchOptions& options, const SearchResults& found,
                                 std::string_view query);

    // The corpus folded with letter forms ignored, built on first use.
    const std::vector<FoldedText>& LetterFormTable();

private:
    const CorpusTables& tables_;
    std::vector<FoldedText> letterForms_;
};

// The parts of a hit's node text ("7- <text>") that the query matched, as the
// options compare. In the Arabic text a part widens to whole words, since a
// word drawn in two weights would lose its joins; in a translation it is the
// match itself. Computed for the rows in sight only, as they are drawn.
std::vector<TextRange> MatchedParts(const SearchOptions& options, std::string_view query,
                                    std::string_view nodeText);

// A node text as its row shows it, and the matched parts in that text.
struct ShownRow {
    std::string text;
    std::vector<TextRange> matched;
    bool operator==(const ShownRow&) const = default;
};

// What a row shows of a node text ("7- <text>") that does not fit its row:
// when more than wordsBefore words stand before the first matched part, the
// number, "- " and "… " are followed by only those words, so that the hit
// is in sight; otherwise the node text whole.
ShownRow RowAroundFirstMatch(std::string_view nodeText, const std::vector<TextRange>& matched,
                             int wordsBefore);

// Pango markup for a node text, the matched byte ranges in bold; all else
// escaped as plain text.
std::string MatchMarkup(std::string_view text, const std::vector<TextRange>& matched);

// The same markup with the bold parts also in the colour ("#rrggbb").
std::string ColouredMarkup(std::string_view markup, std::string_view colour);

}  // namespace velmora
