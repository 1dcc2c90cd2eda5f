// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_logic.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

constexpr std::string_view kFarsiYeh = "\xDB\x8C";   // U+06CC
constexpr std::string_view kArabicYeh = "\xD9\x8A";  // U+064A
constexpr std::string_view kKeheh = "\xDA\xA9";      // U+06A9
constexpr std::string_view kArabicKaf = "\xD9\x83";  // U+0643
constexpr char kArabicLead = '\xD9';                 // first byte of U+0640 to U+067F
constexpr char kMaksuraLast = '\x89';                // U+0649 alef maksura is D9 89
constexpr char kYehLast = '\x8A';                    // U+064A yeh is D9 8A
constexpr std::string_view kFoldedLastBytes = "\x89\x8A";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself replaced again.
    // from must not be empty: an empty string is found at every position and the loop would not
    // end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

constexpr std::string_view kNodeSeparator = "- ";

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// Alef maksura and yeh differ only in their last byte (D9 89, D9 8A): the
// byte after D9 is read as 8A where it is 89.
char FoldedByte(std::string_view text, std::size_t i) {
    // The lead byte is checked because 89 can also end other characters: D9 89 reads as D9 8A,
    // while D8 89 stays as it is.
    return text[i] == kMaksuraLast && i > 0 && text[i - 1] == kArabicLead ? kYehLast : text[i];
}

}  // namespace

std::size_t FindQuery(std::string_view text, std::string_view query, std::size_t from) {
    if (query.empty() || query.size() > text.size()) return std::string_view::npos;
    // Only the last bytes of alef maksura and yeh ever compare folded: a
    // query with neither compares byte for byte, which the library's search
    // does many times faster than a byte-by-byte loop.
    if (query.find_first_of(kFoldedLastBytes) == std::string_view::npos) return text.find(query, from);
    const bool leadExact = kFoldedLastBytes.find(query.front()) == std::string_view::npos;
    for (std::size_t at = from; at + query.size() <= text.size(); ++at) {
        if (leadExact) {
            // A first byte that is neither compares as itself: jump to where it is.
            at = text.find(query.front(), at);
            if (at == std::string_view::npos || at + query.size() > text.size()) break;
        }
        std::size_t k = 0;
        while (k < query.size() && FoldedByte(text, at + k) == FoldedByte(query, k)) ++k;
        if (k == query.size()) return at;
    }
    return std::string_view::npos;
}

std::string NormaliseQuery(std::string_view query) {
    std::string normalised(query);
    ReplaceAll(normalised, kFarsiYeh, kArabicYeh);
    ReplaceAll(normalised, kKeheh, kArabicKaf);
    return normalised;
}

bool ContainsQuery(std::string_view searchText, std::string_view query) {
    return FindQuery(searchText, query, 0) != std::string_view::npos;
}

int CountMatches(std::string_view text, std::string_view query) {
    int count = 0;
    for (std::size_t at = FindQuery(text, query, 0); at != std::string_view::npos;
         at = FindQuery(text, query, at + 1))
        ++count;
    return count;
}

SearchResults Search(const CorpusTables& tables, const std::vector<std::string>& surahItems,
                     std::string_view query) {
    SearchResults results;
    int lastSurah = 0;
    const std::size_t ayahs = std::min(tables.TXTAYANO.size(), tables.TXTAYASEARCH.size());
    for (std::size_t i = 0; i < ayahs; ++i) {
        // One pass over the line: the first occurrence says whether it is a
        // hit, and the count goes on from there.
        const std::string_view line = tables.TXTAYASEARCH[i];
        std::size_t at = FindQuery(line, query, 0);
        if (at == std::string_view::npos) continue;
        int count = 0;
        for (; at != std::string_view::npos; at = FindQuery(line, query, at + 1)) ++count;
        const int surah = LineNumber(tables.TXTSORANO[i]);
        if (surah != lastSurah || results.groups.empty())
            results.groups.push_back({SurahNodeText(surahItems, surah), {}});
        ++results.ayahCount;
        results.occurrences += count;
        results.groups.back().children.push_back(AyahNodeText(tables.TXTAYANO[i], tables.TXTAYATEXT[i]));
        lastSurah = surah;
    }
    return results;
}

std::string SearchResultsTitle(const SearchResults& results) {
    return std::string(kSearchTitle) + " - " + std::to_string(results.occurrences) + " Results in " +
           std::to_string(results.ayahCount) + " Ayas";
}

std::string SurahNodeText(const std::vector<std::string>& surahItems, int surah) {
    return std::to_string(surah).append(kNodeSeparator).append(SurahName(surahItems, surah));
}

std::string AyahNodeText(std::string_view ayahNumber, std::string_view ayahText) {
    std::string text;
    text.reserve(ayahNumber.size() + kNodeSeparator.size() + ayahText.size());
    return text.append(ayahNumber).append(kNodeSeparator).append(ayahText);
}

std::optional<int> NodeNumber(std::string_view nodeText) {
    // Without a hyphen find gives npos and the whole text is taken, so "12" reads as 12. A leading
    // hyphen leaves an empty part, so "-5" has no number.
    std::string_view number = nodeText.substr(0, nodeText.find('-'));
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    int value = 0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Parsing stops at the first character that is no digit, so "12a" is refused because stop
    // falls short of end; a number too large for int sets error.
    if (number.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string RenamedSurahNodeText(std::string_view nodeText, const std::vector<std::string>& surahItems) {
    if (!NodeNumber(nodeText)) return std::string(nodeText);
    // The part before the hyphen is kept as written and the separator puts the hyphen back, so "3-
    // Al Imran" keeps its "3" and changes its name alone.
    const std::string_view before = nodeText.substr(0, nodeText.find('-'));
    return std::string(before).append(kNodeSeparator).append(SurahName(surahItems, *NodeNumber(nodeText)));
}

SearchWindowSizes SearchWindowSizesFor(int windowWidth, int windowHeight, int treeTop, int btnSaveHeight,
                                       int btnSearchWidth, int btnClearWidth) {
    SearchWindowSizes sizes{};
    // Nothing is clamped here, so a very small window gives negative sizes and the caller must
    // bound them. A 439 by 180 window with a save button 26 high and treeTop 35 gives a tree of
    // 424 by 114 and btnSaveTop 151.
    sizes.treeWidth = windowWidth - 15;
    sizes.treeHeight = windowHeight - btnSaveHeight - 40;
    sizes.txtSearchWidth = sizes.treeWidth - btnSearchWidth - btnClearWidth - 10;
    sizes.btnSaveTop = treeTop + sizes.treeHeight + 2;
    sizes.btnSaveWidth = sizes.treeWidth;
    return sizes;
}

std::string ProposedSaveName(std::string_view windowTitle) {
    std::string name(windowTitle);
    std::erase(name, ':');
    return name + ".txt";
}

namespace {

// Bytes of a query or a scope's name in a proposed file name: with the rest,
// well below the 255 bytes a file name may have, in any script.
constexpr std::size_t kLongestNamePart = 80;

// A part of a file name: characters that a file name cannot hold or that
// would only confuse it dropped, blanks made one space, cut at a character.
std::string FileNamePart(std::string_view text) {
    std::string part;
    bool blank = false;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) break;
        const char* const next = g_utf8_next_char(at);
        if (g_unichar_isspace(c)) {
            blank = !part.empty();
        } else if (c != '/' && c != '\\' && c != ':' && !g_unichar_iscntrl(c)) {
            const std::size_t bytes = (blank ? 1 : 0) + static_cast<std::size_t>(next - at);
            if (part.size() + bytes > kLongestNamePart) {
                part += "…";
                break;
            }
            if (blank) part += ' ';
            blank = false;
            part.append(at, next);
        }
        at = next;
    }
    return part;
}

}  // namespace

std::string ProposedSaveNameFor(std::string_view query, std::string_view scopeName, int occurrences,
                                int ayahs) {
    std::string title(kSearchTitle);
    for (const std::string& part : {FileNamePart(query), FileNamePart(scopeName)}) {
        if (!part.empty()) title += " - " + part;
    }
    title += " - " + std::to_string(occurrences) + " Results in " + std::to_string(ayahs) + " Ayas";
    return ProposedSaveName(title);
}

std::string SaveTargetOf(std::string_view chosenPath) {
    std::string target(chosenPath);
    if (target.find('.') == std::string::npos) target += ".txt";
    return target;
}

bool SaveTargetExists(std::string_view chosenPath) {
    return g_file_test(SaveTargetOf(chosenPath).c_str(), G_FILE_TEST_EXISTS);
}

std::string SavedResultsText(const std::vector<ResultGroup>& groups) {
    std::string text;
    for (const ResultGroup& group : groups) {
        text.append(group.text).push_back('\n');
        for (const std::string& child : group.children) text.append("\t").append(child).push_back('\n');
    }
    return text;
}

std::optional<std::string> SaveResults(std::string_view chosenPath, const std::vector<ResultGroup>& groups) {
    const std::string target = SaveTargetOf(chosenPath);
    const std::string text = SavedResultsText(groups);
    GError* rawError = nullptr;
    // Written beside the target and renamed over it, so a failure part-way
    // leaves an existing file as it was.
    if (!g_file_set_contents(target.c_str(), text.data(), static_cast<gssize>(text.size()), &rawError)) {
        // Owns the GError until the message has been copied into the returned string.
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        return "The search results could not be saved to \"" + target + "\": " + error->message;
    }
    return std::nullopt;
}

}  // namespace velmora
