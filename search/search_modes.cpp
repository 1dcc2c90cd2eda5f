// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_modes.h"

#include <glib.h>

#include <algorithm>
#include <memory>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

constexpr std::string_view kArabicScopeValue = "arabic";
constexpr std::string_view kTranslationScopeValue = "translation";
constexpr std::string_view kNodeSeparator = "- ";

// One ayah's part in a search: how often the query occurs, and where it
// matched in the text its node shows.
struct AyahHit {
    int occurrences = 0;
    std::vector<TextRange> shown;
};

// A matched range widened to the words it touches.
TextRange WholeWords(std::string_view text, TextRange range) {
    const std::size_t space = range.begin == 0 ? std::string_view::npos : text.rfind(' ', range.begin - 1);
    range.begin = space == std::string_view::npos ? 0 : space + 1;
    range.end = std::min(text.find(' ', range.end), text.size());
    return range;
}

// Sorted, with overlapping and touching ranges joined.
std::vector<TextRange> Joined(std::vector<TextRange> ranges) {
    std::sort(ranges.begin(), ranges.end(), [](const TextRange& a, const TextRange& b) { return a.begin < b.begin; });
    std::vector<TextRange> joined;
    for (const TextRange& range : ranges) {
        if (!joined.empty() && range.begin <= joined.back().end)
            joined.back().end = std::max(joined.back().end, range.end);
        else
            joined.push_back(range);
    }
    return joined;
}

// The display ranges of folded matches, widened to words for Arabic.
std::vector<TextRange> ShownRanges(const FoldedText& folded, std::string_view source,
                                   const std::vector<std::pair<std::size_t, std::size_t>>& matches, bool wholeWords) {
    std::vector<TextRange> ranges;
    for (const auto& [begin, end] : matches) {
        const auto [from, to] = folded.SourceRange(begin, end);
        ranges.push_back(wholeWords ? WholeWords(source, {from, to}) : TextRange{from, to});
    }
    return Joined(std::move(ranges));
}

// Every occurrence of query in text, overlapping ones included, found by find.
template <typename Find>
std::vector<std::pair<std::size_t, std::size_t>> AllMatches(std::string_view text, std::string_view query, Find find) {
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    for (std::size_t at = find(text, query, 0); at != std::string_view::npos; at = find(text, query, at + 1))
        matches.emplace_back(at, at + query.size());
    return matches;
}

// The tree as Search builds it, from a test of each ayah: hitOf(i) gives the
// hit of line i, or no occurrences; shownOf(i) the text its node shows.
template <typename HitOf, typename ShownOf>
SearchResults Collect(const CorpusTables& tables, const std::vector<std::string>& surahItems, std::size_t lines,
                      HitOf hitOf, ShownOf shownOf) {
    SearchResults results;
    int lastSurah = 0;
    lines = std::min({lines, tables.TXTAYANO.size(), tables.TXTSORANO.size()});
    for (std::size_t i = 0; i < lines; ++i) {
        const AyahHit hit = hitOf(i);
        if (hit.occurrences == 0) continue;
        const int surah = LineNumber(tables.TXTSORANO[i]);
        if (surah != lastSurah || results.groups.empty())
            results.groups.push_back({SurahNodeText(surahItems, surah), {}, {}});
        ++results.ayahCount;
        results.occurrences += hit.occurrences;
        ResultGroup& group = results.groups.back();
        group.children.push_back(AyahNodeText(tables.TXTAYANO[i], shownOf(i)));
        // The node text starts with the ayah number and the separator.
        const std::size_t offset = tables.TXTAYANO[i].size() + kNodeSeparator.size();
        std::vector<TextRange>& matched = group.matched.emplace_back();
        for (const TextRange& range : hit.shown) matched.push_back({range.begin + offset, range.end + offset});
        lastSurah = surah;
    }
    return results;
}

}  // namespace

std::string_view ScopeSettingValue(SearchScope scope) {
    return scope == SearchScope::Translation ? kTranslationScopeValue : kArabicScopeValue;
}

SearchScope ScopeOfSettingValue(std::string_view value) {
    return value == kTranslationScopeValue ? SearchScope::Translation : SearchScope::ArabicText;
}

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
    const LineList& shownArabic = tables_.TXTAYATEXT;
    const auto arabicShown = [&shownArabic](std::size_t i) -> std::string_view { return shownArabic[i]; };

    if (options.scope == SearchScope::Translation) {
        const std::string folded = FoldCaseAndAccents(query).text;
        const auto find = [](std::string_view text, std::string_view q, std::size_t from) { return text.find(q, from); };
        return Collect(
            tables_, surahItems, translation.size(),
            [&](std::size_t i) {
                const FoldedText line = FoldCaseAndAccents(translation[i]);
                const auto matches = AllMatches(line.text, folded, find);
                return AyahHit{static_cast<int>(matches.size()), ShownRanges(line, translation[i], matches, false)};
            },
            [&translation](std::size_t i) -> std::string_view { return translation[i]; });
    }

    if (options.ignoreLetterForms) {
        const std::vector<FoldedText>& table = LetterFormTable();
        const std::string folded = FoldQueryLetterForms(query);
        if (folded.empty()) return {};
        return Collect(
            tables_, surahItems, table.size(),
            [&](std::size_t i) {
                const auto matches = LetterFormMatches(table[i].text, folded);
                return AyahHit{static_cast<int>(matches.size()), ShownRanges(table[i], shownArabic[i], matches, true)};
            },
            arabicShown);
    }

    // The plain search reads the search table; the shown text folds to the
    // very same line, which places its matches in the shown text.
    return Collect(
        tables_, surahItems, tables_.TXTAYASEARCH.size(),
        [&](std::size_t i) {
            AyahHit hit;
            hit.occurrences = CountMatches(tables_.TXTAYASEARCH[i], query);
            if (hit.occurrences > 0) {
                const FoldedText line = FoldArabic(shownArabic[i], ArabicFold::SearchTable);
                hit.shown = ShownRanges(line, shownArabic[i], AllMatches(line.text, query, FindQuery), true);
            }
            return hit;
        },
        arabicShown);
}

std::string MatchMarkup(std::string_view text, const std::vector<TextRange>& matched, std::string_view colour) {
    const auto escaped = [](std::string_view part) {
        const std::unique_ptr<gchar, decltype(&g_free)> markup(
            g_markup_escape_text(part.data(), static_cast<gssize>(part.size())), g_free);
        return std::string(markup.get());
    };
    std::string open = "<span weight=\"bold\"";
    if (!colour.empty()) open.append(" foreground=\"").append(colour).append("\"");
    open.append(">");
    std::string markup;
    std::size_t at = 0;
    for (const TextRange& range : matched) {
        if (range.begin < at || range.end > text.size() || range.begin >= range.end) continue;
        markup += escaped(text.substr(at, range.begin - at));
        markup += open + escaped(text.substr(range.begin, range.end - range.begin)) + "</span>";
        at = range.end;
    }
    return markup + escaped(text.substr(at));
}

}  // namespace velmora
