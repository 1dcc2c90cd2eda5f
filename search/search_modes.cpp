// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_modes.h"

#include <glib.h>

#include <algorithm>
#include <memory>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// ScopeSettingValue writes these strings and ScopeOfSettingValue reads them back, so the two must
// agree on them; a value kept under an old spelling would read as the Arabic scope.
constexpr std::string_view kArabicScopeValue = "arabic";
constexpr std::string_view kTranslationScopeValue = "translation";
constexpr std::string_view kNotesScopeValue = "notes";
// Must stay the separator that AyahNodeText puts between number and text, since MatchedParts and
// RowAroundFirstMatch find the start of the text by it.
constexpr std::string_view kNodeSeparator = "- ";

// A matched range widened to the words it touches; a space at either end of
// it touches no word beyond.
TextRange WholeWords(std::string_view text, TextRange range) {
    while (range.begin < range.end && text[range.begin] == ' ') ++range.begin;
    while (range.end > range.begin && text[range.end - 1] == ' ') --range.end;
    // A match of nothing but spaces has shrunk to an empty range here, which Joined later drops.
    if (range.begin == range.end) return range;
    // The test for 0 keeps begin - 1 from wrapping round. In "ab cde fg" the range [4, 5) finds
    // the space at 2 and then the one at 6, and becomes [3, 6).
    const std::size_t space = range.begin == 0 ? std::string_view::npos : text.rfind(' ', range.begin - 1);
    range.begin = space == std::string_view::npos ? 0 : space + 1;
    range.end = std::min(text.find(' ', range.end), text.size());
    return range;
}

// Sorted, with overlapping and touching ranges joined.
std::vector<TextRange> Joined(std::vector<TextRange> ranges) {
    // The loop below compares a range with the last joined one only, which is enough once they are
    // in order of begin.
    std::sort(ranges.begin(), ranges.end(),
              [](const TextRange& a, const TextRange& b) { return a.begin < b.begin; });
    std::vector<TextRange> joined;
    for (const TextRange& range : ranges) {
        if (range.begin == range.end) continue;
        // [0, 3) and [3, 5) become [0, 5). The larger end is taken because a range may lie wholly
        // inside the one before: [0, 9) and [2, 4) stay [0, 9).
        if (!joined.empty() && range.begin <= joined.back().end)
            joined.back().end = std::max(joined.back().end, range.end);
        else
            joined.push_back(range);
    }
    return joined;
}

using Matches = std::vector<std::pair<std::size_t, std::size_t>>;

// Every occurrence of query in text, overlapping ones included, found by find.
template <typename Find>
Matches AllMatches(std::string_view text, std::string_view query, Find find) {
    Matches matches;
    // A query of combining marks alone can fold to nothing, and a plain find would then report an
    // empty match at every position.
    if (query.empty()) return matches;
    // Both finders match exactly as many bytes as the query has, so the end follows from the
    // start. "aa" in "aaa" gives [0, 2) and [1, 3).
    for (std::size_t at = find(text, query, 0); at != std::string_view::npos; at = find(text, query, at + 1))
        matches.emplace_back(at, at + query.size());
    return matches;
}

std::size_t FindExactly(std::string_view text, std::string_view query, std::size_t from) {
    return text.find(query, from);
}

// The tree as Search builds it, from the number of occurrences in each line
// (occurrencesOf(i)) and the text a hit's node shows (shownOf(i)).
template <typename OccurrencesOf, typename ShownOf>
SearchResults Collect(const CorpusTables& tables, const std::vector<std::string>& surahItems,
                      std::size_t lines, OccurrencesOf occurrencesOf, ShownOf shownOf) {
    SearchResults results;
    int lastSurah = 0;
    // The loop reads both number tables at i, so a source with more lines than they have is cut to
    // the shortest.
    lines = std::min({lines, tables.TXTAYANO.size(), tables.TXTSORANO.size()});
    for (std::size_t i = 0; i < lines; ++i) {
        const int occurrences = occurrencesOf(i);
        if (occurrences == 0) continue;
        const int surah = LineNumber(tables.TXTSORANO[i]);
        // A group opens when the surah differs from that of the previous hit, which gives one
        // group for each surah only while the lines run in surah order. The test for no groups
        // makes sure that back() below has an element.
        if (surah != lastSurah || results.groups.empty())
            results.groups.push_back({SurahNodeText(surahItems, surah), {}});
        ++results.ayahCount;
        results.occurrences += occurrences;
        results.groups.back().children.push_back(AyahNodeText(tables.TXTAYANO[i], shownOf(i)));
        lastSurah = surah;
    }
    return results;
}

}  // namespace

std::string_view ScopeSettingValue(SearchScope scope) {
    if (scope == SearchScope::Notes) return kNotesScopeValue;
    return scope == SearchScope::Translation ? kTranslationScopeValue : kArabicScopeValue;
}

SearchScope ScopeOfSettingValue(std::string_view value) {
    if (value == kNotesScopeValue) return SearchScope::Notes;
    return value == kTranslationScopeValue ? SearchScope::Translation : SearchScope::ArabicText;
}

// Folds the whole corpus on the first call and keeps the result, an empty table meaning not yet
// built. Entry i belongs to TXTAYATEXT[i], which lets Run show the line that a hit was counted in.
const std::vector<FoldedText>& Searcher::LetterFormTable() {
    if (letterForms_.empty()) {
        letterForms_.reserve(tables_.TXTAYATEXT.size());
        for (const std::string& text : tables_.TXTAYATEXT)
            letterForms_.push_back(FoldArabic(text, ArabicFold::LetterForms));
    }
    return letterForms_;
}

SearchResults Searcher::Run(const SearchOptions& options, const std::vector<std::string>& surahItems,
                            const LineList& translation, std::string_view query) {
    if (query.empty()) return {};
    // Translation and notes are searched alike, both through the translation argument, so the
    // caller passes the lines that belong to the chosen scope. They are folded anew on each run,
    // as the lines may differ from call to call.
    if (options.scope != SearchScope::ArabicText) {
        const std::string folded = FoldCaseAndAccents(query).text;
        return Collect(
            tables_, surahItems, translation.size(),
            [&](std::size_t i) {
                return static_cast<int>(
                    AllMatches(FoldCaseAndAccents(translation[i]).text, folded, FindExactly).size());
            },
            [&translation](std::size_t i) -> std::string_view { return translation[i]; });
    }

    if (options.ignoreLetterForms) {
        const std::vector<FoldedText>& table = LetterFormTable();
        const std::string folded = FoldQueryLetterForms(query);
        // A query made only of diacritics leaves nothing to look for.
        if (folded.empty()) return {};
        return Collect(
            tables_, surahItems, table.size(),
            [&](std::size_t i) { return static_cast<int>(LetterFormMatches(table[i].text, folded).size()); },
            [this](std::size_t i) -> std::string_view { return tables_.TXTAYATEXT[i]; });
    }

    // The plain search is the search table's own.
    return Search(tables_, surahItems, query);
}

// Counts the ayahs, not the occurrences, that the same query would hit with letter forms ignored.
// It does so only after a plain Arabic search that found nothing; otherwise the answer is 0 and
// the table is not built on its account.
int Searcher::AyahsIgnoringLetterForms(const SearchOptions& options, const SearchResults& found,
                                       std::string_view query) {
    if (options.scope != SearchScope::ArabicText || options.ignoreLetterForms || found.ayahCount > 0)
        return 0;
    const std::string folded = FoldQueryLetterForms(query);
    if (folded.empty()) return 0;
    const std::vector<FoldedText>& table = LetterFormTable();
    return static_cast<int>(std::count_if(table.begin(), table.end(), [&folded](const FoldedText& text) {
        return !LetterFormMatches(text.text, folded).empty();
    }));
}

// Repeats the search on the one text shown, as Run keeps no positions, so it needs the options and
// query that Run was given. The ranges returned are byte offsets in the whole node text, number
// included.
std::vector<TextRange> MatchedParts(const SearchOptions& options, std::string_view query,
                                    std::string_view nodeText) {
    // The first separator is the one after the number, so a "- " within the text itself does no
    // harm. For "12- " the text starts at offset 4.
    const std::size_t separator = nodeText.find(kNodeSeparator);
    if (query.empty() || separator == std::string_view::npos) return {};
    const std::size_t offset = separator + kNodeSeparator.size();
    const std::string_view shown = nodeText.substr(offset);

    FoldedText folded;
    Matches matches;
    const bool arabic = options.scope == SearchScope::ArabicText;
    if (!arabic) {
        folded = FoldCaseAndAccents(shown);
        matches = AllMatches(folded.text, FoldCaseAndAccents(query).text, FindExactly);
    } else if (options.ignoreLetterForms) {
        folded = FoldArabic(shown, ArabicFold::LetterForms);
        matches = LetterFormMatches(folded.text, FoldQueryLetterForms(query));
    } else {
        // The shown text folds to the very line of the search table that was searched.
        folded = FoldArabic(shown, ArabicFold::SearchTable);
        matches = AllMatches(folded.text, query, FindQuery);
    }
    std::vector<TextRange> ranges;
    for (const auto& [begin, end] : matches) {
        const auto [from, to] = folded.SourceRange(begin, end);
        // An Arabic match marks the whole words it touches, a match in the other scopes just the
        // characters matched.
        const TextRange range = arabic ? WholeWords(shown, {from, to}) : TextRange{from, to};
        ranges.push_back({range.begin + offset, range.end + offset});
    }
    // Two hits in one Arabic word widen to the same range and become one here. MatchMarkup relies
    // on the ranges being in order and apart.
    return Joined(std::move(ranges));
}

ShownRow RowAroundFirstMatch(std::string_view nodeText, const std::vector<TextRange>& matched,
                             int wordsBefore) {
    const std::size_t separator = nodeText.find(kNodeSeparator);
    if (matched.empty() || separator == std::string_view::npos) return {std::string(nodeText), matched};
    const std::size_t textStart = separator + kNodeSeparator.size();
    const std::size_t hit = matched.front().begin;
    // A hit at the very start has nothing before it to leave out, and one past the end does not
    // belong to this text.
    if (hit <= textStart || hit > nodeText.size()) return {std::string(nodeText), matched};
    // Back to the start of the word that holds the hit, then over wordsBefore words more.
    std::size_t from = hit;
    while (from > textStart && nodeText[from - 1] != ' ') --from;
    // Each round steps over the spaces and then the word before them, stopping at the start of the
    // text. In "7- aa bb cc dd" with the hit at 12, one word before moves from to 9.
    for (int word = 0; word < wordsBefore; ++word) {
        while (from > textStart && nodeText[from - 1] == ' ') --from;
        while (from > textStart && nodeText[from - 1] != ' ') --from;
    }
    // Everything before the hit is within the words kept, so no ellipsis is due.
    if (from <= textStart) return {std::string(nodeText), matched};
    constexpr std::string_view kLeftOut = "… ";
    ShownRow row;
    row.text.reserve(nodeText.size());
    row.text.append(nodeText.substr(0, textStart)).append(kLeftOut).append(nodeText.substr(from));
    // Counted in bytes: the ellipsis takes three in UTF-8 and its space one. In the example above
    // kept is 3 + 4 = 7, and the range [12, 14) moves to [10, 12) in "7- … cc dd".
    const std::size_t kept = textStart + kLeftOut.size();
    for (const TextRange& range : matched) {
        if (range.begin >= from) row.matched.push_back({range.begin - from + kept, range.end - from + kept});
    }
    return row;
}

namespace {

// ColouredMarkup looks for this exact string in what MatchMarkup wrote, so both must use the same
// constant.
constexpr std::string_view kBoldOpen = "<span weight=\"bold\">";

// Arabic and most translations have nothing to escape, and copy faster so.
void AppendEscaped(std::string& markup, std::string_view part) {
    if (part.find_first_of("<>&'\"") == std::string_view::npos) {
        markup.append(part);
        return;
    }
    // The length is passed because a string_view need not end in a NUL; the new string GLib
    // returns is released with g_free.
    const std::unique_ptr<gchar, decltype(&g_free)> escaped(
        g_markup_escape_text(part.data(), static_cast<gssize>(part.size())), g_free);
    markup.append(escaped.get());
}

}  // namespace

std::string MatchMarkup(std::string_view text, const std::vector<TextRange>& matched) {
    std::string markup;
    markup.reserve(text.size() + matched.size() * (kBoldOpen.size() + 7));
    std::size_t at = 0;
    for (const TextRange& range : matched) {
        // A range that is empty, runs past the end or starts before the last one's end is passed
        // over; its text is still copied, without bold of its own.
        if (range.begin < at || range.end > text.size() || range.begin >= range.end) continue;
        AppendEscaped(markup, text.substr(at, range.begin - at));
        markup.append(kBoldOpen);
        AppendEscaped(markup, text.substr(range.begin, range.end - range.begin));
        markup.append("</span>");
        at = range.end;
    }
    // With no ranges this escapes the whole text, so the result is markup even when nothing
    // matched.
    AppendEscaped(markup, text.substr(at));
    return markup;
}

// Recolours finished markup without matching again. Text that looks like the bold tag is not
// touched, since escaping has already changed its angle brackets. The colour goes in as given, so
// it must be one that Pango's foreground attribute takes.
std::string ColouredMarkup(std::string_view markup, std::string_view colour) {
    std::string coloured(markup);
    const std::string open = "<span weight=\"bold\" foreground=\"" + std::string(colour) + "\">";
    for (std::size_t at = coloured.find(kBoldOpen); at != std::string::npos;
         at = coloured.find(kBoldOpen, at + open.size())) {
        coloured.replace(at, kBoldOpen.size(), open);
    }
    return coloured;
}

}  // namespace velmora
