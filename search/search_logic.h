// SPDX-License-Identifier: GPL-3.0-or-later
// The search window's logic: the query, the hits grouped by surah as the
// result tree shows them, the numbers read back from node texts, and saving
// the results. Nothing here touches a widget.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"

namespace velmora {

// The window's title before any search and after Clear, in English whatever
// the interface language.
inline constexpr std::string_view kSearchTitle = "Search";

// The query as the search table spells it: every Farsi yeh (U+06CC) becomes
// the Arabic yeh (U+064A), then every keheh (U+06A9) the Arabic kaf (U+0643).
// Nothing else changes. The window writes the result back into txtSearch.
std::string NormaliseQuery(std::string_view query);

// Substring test, byte for byte except that alef maksura (U+0649) and yeh
// (U+064A) compare as one letter, in the query and the text alike: a Persian
// keyboard's final yeh, written back as the Arabic yeh, stands for the alef
// maksura that ends words such as «موسى». An empty query is contained nowhere.
bool ContainsQuery(std::string_view searchText, std::string_view query);

// The first occurrence of query in text at or after the byte from, compared
// as ContainsQuery compares; npos when there is none.
std::size_t FindQuery(std::string_view text, std::string_view query, std::size_t from);

// Occurrences of query in text, compared as ContainsQuery compares, each
// search starting one byte after the start of the previous occurrence, so
// overlapping occurrences all count. An empty query occurs nowhere.
int CountMatches(std::string_view text, std::string_view query);

// Bytes [begin, end) of a text.
struct TextRange {
    std::size_t begin;
    std::size_t end;
    bool operator==(const TextRange&) const = default;
};

// A level-0 node with its level-1 nodes, texts as the tree shows them.
struct ResultGroup {
    std::string text;                   // "3- Al Imran"
    std::vector<std::string> children;  // "7- <the ayah's TXTAYATEXT line>"
};

struct SearchResults {
    std::vector<ResultGroup> groups;  // in surah order, each ayah in Mushaf order
    int occurrences = 0;
    int ayahCount = 0;
};

// btnSearchClick's steps 3 to 5 for an already normalised query: every ayah
// whose TXTAYASEARCH line contains the query, grouped by surah, with surah
// names from surahItems (the items of txtSurah in the interface language).
SearchResults Search(const CorpusTables& tables, const std::vector<std::string>& surahItems,
                     std::string_view query);

// "Search - <occurrences> Results in <ayahs> Ayas", in English.
std::string SearchResultsTitle(const SearchResults& results);

// "<surah>- <SurahName>".
std::string SurahNodeText(const std::vector<std::string>& surahItems, int surah);

// "<ayah number as TXTAYANO holds it>- <ayah text>".
std::string AyahNodeText(std::string_view ayahNumber, std::string_view ayahText);

// The number before the first "-" of a node text (blanks around it allowed);
// none when that part is not a whole number.
std::optional<int> NodeNumber(std::string_view nodeText);

// ChangeLanguage step 13: a level-0 node's text with the surah's name in the
// language of surahItems. A text whose number cannot be read stays as it is.
std::string RenamedSurahNodeText(std::string_view nodeText, const std::vector<std::string>& surahItems);

// FormResize of the search window, for its width and height.
struct SearchWindowSizes {
    int treeWidth;
    int treeHeight;
    int txtSearchWidth;
    int btnSaveTop;
    int btnSaveWidth;
};
SearchWindowSizes SearchWindowSizesFor(int windowWidth, int windowHeight, int treeTop, int btnSaveHeight,
                                       int btnSearchWidth, int btnClearWidth);

// --- Saving -----------------------------------------------------------------

// The file name the save dialog proposes: the title with every ":" removed, then ".txt".
std::string ProposedSaveName(std::string_view windowTitle);

// The file name proposed for the results of a search, so that the file says
// what was searched: "Search - <query> - <scope> - <occurrences> Results in
// <ayahs> Ayas.txt". The query and the scope's name keep no "/", "\\", ":"
// or control character, blanks run together as one space, and each is cut
// at a character, with "…", to a length every file system takes; a part left
// empty is left out with its " - ".
std::string ProposedSaveNameFor(std::string_view query, std::string_view scopeName, int occurrences,
                                int ayahs);

// The file that is actually written for the path chosen in the dialog: ".txt"
// is appended when the path has no "." anywhere (a dot in a folder name counts).
// Ask the overwrite question about this name, not about the chosen one.
std::string SaveTargetOf(std::string_view chosenPath);

// Whether something already exists under the name that will be written.
bool SaveTargetExists(std::string_view chosenPath);

// The bytes of the saved file: each group's text on a line, each child after a
// TAB on a line of its own, every line ending with LF; UTF-8, no byte-order mark.
std::string SavedResultsText(const std::vector<ResultGroup>& groups);

// Writes the results to SaveTargetOf(chosenPath), replacing any file there
// atomically: on failure nothing on disk changes. Returns a message naming the
// file on failure, nothing on success.
[[nodiscard]] std::optional<std::string> SaveResults(std::string_view chosenPath,
                                                     const std::vector<ResultGroup>& groups);

}  // namespace velmora
