// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_logic.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "search/search_row.h"
#include "tests/corpus_once.h"
#include "tests/temp_folder.h"

namespace velmora {
namespace {

using test::TempFolder;

using test::Corpus;

// --- The query --------------------------------------------------------------

TEST(SearchQueryTest, FarsiYehAndKehehBecomeArabicAndNothingElseChanges) {
    // Only the two letters are replaced. Spaces at the ends stay, as do hamza forms, so the result
    // can differ from what was typed in no other way.
    const struct {
        std::string typed;
        std::string searched;
    } cases[] = {
        {"کتاب", "كتاب"}, {"یوم", "يوم"},   {"یک", "يك"}, {" ی ک ", " ي ك "},  // no trimming
        {"الله", "الله"}, {"أحمد", "أحمد"},                                    // other letters stay
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseQuery(c.typed), c.searched) << c.typed;
}

TEST(SearchQueryTest, CountMatchesCountsOverlappingOccurrences) {
    // After a match the search goes on one place further, not after its end: "aa" is in "aaaa" at
    // 0, 1 and 2. An empty query counts 0, although a plain string search would find it
    // everywhere.
    const struct {
        std::string text;
        std::string query;
        int count;
    } cases[] = {
        {"aaaa", "aa", 3}, {"ababa", "aba", 2}, {"abcabc", "abc", 2}, {"abc", "abcd", 0},
        {"abc", "", 0},    {"", "a", 0},        {"للل", "لل", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountMatches(c.text, c.query), c.count) << c.text << " / " << c.query;
}

// Each search starts at the byte asked for, whether the query compares byte
// for byte or has a letter that alef maksura and yeh share.
TEST(SearchQueryTest, FindQueryStartsAtTheByteGivenAndFoldsOnlyMaksuraAndYeh) {
    const std::string text = "على الله وعلي الله";  // «على» 0, «الله» 7, «علي» 18, «الله» 25
    // Positions are bytes, two to an Arabic letter: «على» and its space take 7, so «الله» starts
    // at 7, and the waw of «وعلي» is at 16. In UTF-8 alef maksura is D9 89 and yeh D9 8A, so only
    // the second byte differs, and folding changes no position.
    const struct {
        std::string query;
        std::size_t from;
        std::size_t found;
    } cases[] = {
        {"الله", 0, 7},
        {"الله", 7, 7},
        {"الله", 8, 25},
        {"الله", 26, std::string::npos},
        {"علي", 0, 0},   // the yeh finds the maksura
        {"علي", 1, 18},  // and the yeh itself
        {"على", 1, 18},
        {"لي", 0, 2},
        {"\x8A", 0, 5},                  // a lone last byte: the text's folds after its lead,
        {"\x89", 0, std::string::npos},  // the query's, with no lead, does not
        {"وعلي الله", 0, 16},
        {"عل", 30, std::string::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindQuery(text, c.query, c.from), c.found) << c.query << " from " << c.from;
}

// The second query has a shadda and a fatha that the text lacks, and marks are bytes like any
// others. An empty query is nowhere, not even in an empty text, where std::string::find would
// return 0.
TEST(SearchQueryTest, ContainmentIsByteExactAndAnEmptyQueryIsNowhere) {
    EXPECT_TRUE(ContainsQuery("بسم الله الرحمن الرحيم", "الله"));
    EXPECT_FALSE(ContainsQuery("بسم الله الرحمن الرحيم", "اللَّه"));
    EXPECT_FALSE(ContainsQuery("بسم الله", ""));
    EXPECT_FALSE(ContainsQuery("", ""));
}

// --- Results on a small corpus ---------------------------------------------

CorpusTables SmallCorpus() {
    // The columns run in parallel: the same index in each gives one ayah. Row 4 is surah 2, ayah
    // 3, searched as "aba" and shown as T5. A new row needs an entry in all four columns.
    CorpusTables tables;
    tables.TXTSORANO = {"1", "1", "2", "2", "2", "3"};
    tables.TXTAYANO = {"1", "2", "1", "2", "3", "1"};
    tables.TXTAYASEARCH = {"ab ab", "cd", "ab", "xx", "aba", "ab"};
    tables.TXTAYATEXT = {"T1", "T2", "T3", "T4", "T5", "T6"};
    return tables;
}

TEST(SearchResultsTest, HitsAreGroupedBySurahWithTheirCounts) {
    const SearchResults results = Search(SmallCorpus(), SurahItems(), "ab");
    // "ab" is found in rows 0, 2, 4 and 5, which belong to surahs 1, 2, 2 and 3. Rows without a
    // match leave no trace: ayah 2 of surah 2 is missing from its group.
    ASSERT_EQ(results.groups.size(), 3u);
    EXPECT_EQ(results.groups[0].text, "1- Al-Fatiha");
    // The search runs over TXTAYASEARCH but the node shows TXTAYATEXT, so the child reads T1 and
    // not "ab ab".
    EXPECT_EQ(results.groups[0].children, (std::vector<std::string>{"1- T1"}));
    EXPECT_EQ(results.groups[1].text, "2- Al-Baqara");
    EXPECT_EQ(results.groups[1].children, (std::vector<std::string>{"1- T3", "3- T5"}));
    EXPECT_EQ(results.groups[2].text, "3- Al Imran");
    // "ab ab" counts twice but is one ayah.
    EXPECT_EQ(results.occurrences, 5);
    EXPECT_EQ(results.ayahCount, 4);
    EXPECT_EQ(SearchResultsTitle(results), "Search - 5 Results in 4 Ayas");
}

TEST(SearchResultsTest, EmptyQueryGivesAnEmptyTree) {
    const SearchResults results = Search(SmallCorpus(), SurahItems(), "");
    EXPECT_TRUE(results.groups.empty());
    // The title is still written, with both counts at 0.
    EXPECT_EQ(SearchResultsTitle(results), "Search - 0 Results in 0 Ayas");
}

TEST(SearchResultsTest, SurahNamesComeFromTheInterfaceLanguage) {
    std::vector<std::string> items = SurahItems();
    // The list starts at 0 and surahs at 1, so index 1 names surah 2. That is the only surah where
    // "aba" occurs, which makes it the first group.
    items[1] = "2- البقرة";
    EXPECT_EQ(Search(SmallCorpus(), items, "aba").groups.at(0).text, "2- البقرة");
}

// --- Results on the whole corpus -------------------------------------------

TEST(CorpusSearchTest, FarsiLettersFindWhatArabicLettersFind) {
    const std::string arabic = "عليكم";
    const std::string typed = "علیکم";
    const SearchResults expected = Search(Corpus(), SurahItems(), arabic);
    const SearchResults found = Search(Corpus(), SurahItems(), NormaliseQuery(typed));
    // Without this check two empty results would have equal titles and the test would prove
    // nothing.
    EXPECT_GT(expected.ayahCount, 0);
    EXPECT_EQ(SearchResultsTitle(found), SearchResultsTitle(expected));
    // The query as typed finds nothing, so the Farsi letters are turned into Arabic ones by
    // NormaliseQuery and not by Search. Whoever calls Search has to normalise first.
    EXPECT_EQ(Search(Corpus(), SurahItems(), typed).ayahCount, 0);
}

// What a query finds when alef maksura and yeh are one letter, counted here
// without the code under test: both spellings folded to yeh, then counted.
SearchResults FoldedByHand(std::string_view query) {
    const auto folded = [](std::string text) {
        // Alef maksura, D9 89, becomes yeh, D9 8A, by changing its second byte in place, so the
        // length stays the same. Searching again from the same position still moves on, because
        // the pair just changed no longer matches.
        for (std::size_t at = text.find("\xD9\x89"); at != std::string::npos; at = text.find("\xD9\x89", at))
            text[at + 1] = '\x8A';
        return text;
    };
    const std::string q = folded(std::string(query));
    SearchResults results;
    // Only the two counts are filled in; the groups stay empty, so callers may compare nothing
    // else.
    for (const std::string& line : Corpus().TXTAYASEARCH) {
        const std::string text = folded(line);
        int count = 0;
        // Steps on by one byte after a match, so that overlapping matches are counted as
        // CountMatches counts them.
        for (std::size_t at = text.find(q); at != std::string::npos; at = text.find(q, at + 1)) ++count;
        results.occurrences += count;
        results.ayahCount += count > 0 ? 1 : 0;
    }
    return results;
}

TEST(CorpusSearchTest, AlefMaksuraAndYehAreOneLetterInQueryAndText) {
    // The Persian spelling takes two steps: NormaliseQuery turns its last letter into an Arabic
    // yeh, and the search then lets that yeh match the alef maksura of the text. The lower bounds
    // keep the comparison with FoldedByHand from passing on two zeros.
    const struct {
        std::string typed;  // as a person types it
        int ayahs;          // at least this many
    } cases[] = {
        {"موسی", 131},  // Persian keyboard: final yeh for alef maksura
        {"موسى", 131},  // Arabic spelling
        {"عیسی", 1},   {"علي", 1}, {"على", 1}, {"الله", 1},
    };
    for (const auto& c : cases) {
        const std::string query = NormaliseQuery(c.typed);
        const SearchResults found = Search(Corpus(), SurahItems(), query);
        const SearchResults expected = FoldedByHand(query);
        EXPECT_EQ(found.ayahCount, expected.ayahCount) << c.typed;
        EXPECT_EQ(found.occurrences, expected.occurrences) << c.typed;
        EXPECT_GE(found.ayahCount, c.ayahs) << c.typed;
    }
    EXPECT_EQ(Search(Corpus(), SurahItems(), NormaliseQuery("موسی")).occurrences, 136);
    // The folding works both ways, from query to text and from text to query. A plain alef in the
    // same place is still a different letter.
    EXPECT_TRUE(ContainsQuery("موسى", "موسي"));
    EXPECT_TRUE(ContainsQuery("موسي", "موسى"));
    EXPECT_FALSE(ContainsQuery("موسا", "موسى"));
}

TEST(CorpusSearchTest, DiacriticsAndHamzaOnAlefFindNothing) {
    // The query is not stripped of marks or hamza, and the text searched has no such spellings, so
    // these find nothing. Making the query more lenient would change this result.
    for (const char* query : {"اللَّه", "أن", "إن", "آمن"}) {
        EXPECT_EQ(Search(Corpus(), SurahItems(), query).ayahCount, 0) << query;
    }
}

TEST(CorpusSearchTest, AyahNodesShowTheFullTextAndCountsAgree) {
    const SearchResults results = Search(Corpus(), SurahItems(), "الحمد لله رب العالمين");
    ASSERT_FALSE(results.groups.empty());
    EXPECT_EQ(results.groups[0].text, "1- Al-Fatiha");
    // Row 1 of the corpus is ayah 2 of surah 1, so the node's number and the index of its text
    // differ by one.
    EXPECT_EQ(results.groups[0].children.at(0), "2- " + Corpus().TXTAYATEXT[1]);

    const SearchResults allah = Search(Corpus(), SurahItems(), "الله");
    std::size_t children = 0;
    // Starts below the first surah, so that surah 1 passes the strict comparison; a surah that
    // came twice or out of order would not.
    int lastSurah = 0;
    for (const ResultGroup& group : allah.groups) {
        children += group.children.size();
        // value() throws if a group's text has no number in front, which fails the test.
        const int surah = NodeNumber(group.text).value();
        EXPECT_GT(surah, lastSurah) << group.text;  // one node per surah, in order
        lastSurah = surah;
    }
    // Each ayah found is one child however often the query occurs in it, so the children add up to
    // ayahCount, while occurrences can be higher.
    EXPECT_EQ(children, static_cast<std::size_t>(allah.ayahCount));
    EXPECT_GE(allah.occurrences, allah.ayahCount);
    EXPECT_GT(allah.ayahCount, 1000);
}

// --- Node texts ---------------------------------------------------------------

TEST(NodeTextTest, NumbersAreReadBackFromTheTextBeforeTheFirstDash) {
    // The part before the first dash must be a whole number, with spaces around it allowed;
    // without a dash the whole text is taken. "12a" is refused outright and not read as 12.
    const struct {
        std::string text;
        std::optional<int> number;
    } cases[] = {
        {"3- Al Imran", 3},
        {"114- An-Nas", 114},
        {"2- Al-Baqara", 2},
        {" 7 - text", 7},
        {"7", 7},
        {"Al-Fatiha", std::nullopt},
        {"- x", std::nullopt},
        {"", std::nullopt},
        {"12a- x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeNumber(c.text), c.number) << c.text;
    // The surah is counted from 1, so 3 takes the item at index 2.
    EXPECT_EQ(SurahNodeText(SurahItems(), 3), "3- Al Imran");
    EXPECT_EQ(AyahNodeText("7", "نص"), "7- نص");
}

TEST(NodeTextTest, SurahNodesAreRenamedForANewLanguage) {
    std::vector<std::string> arabic = SurahItems();
    arabic[1] = "2- البقرة";
    // The node is matched by the number in its text and not by its old name, so it doesn't matter
    // which language it was in. Text without a number comes back unchanged.
    EXPECT_EQ(RenamedSurahNodeText("2- Al-Baqara", arabic), "2- البقرة");
    EXPECT_EQ(RenamedSurahNodeText("not a node", arabic), "not a node");
}

TEST(SearchWindowTest, ResizeKeepsTheDesignedMargins) {
    // With a client width of 439, the tree and the Save button get 424, which leaves out margins
    // of 8 and 7. The search box gets 281: the same 424 less buttons of 72 and 61 and two gaps of
    // 5.
    const SearchWindowSizes sizes = SearchWindowSizesFor(439, 180, 35, 26, 72, 61);
    EXPECT_EQ(sizes.treeWidth, 424);
    EXPECT_EQ(sizes.treeHeight, 114);
    EXPECT_EQ(sizes.txtSearchWidth, 281);
    EXPECT_EQ(sizes.btnSaveTop, 151);
    EXPECT_EQ(sizes.btnSaveWidth, 424);
}

// --- Saving -------------------------------------------------------------------

TEST(SearchWindowTest, TheTopRowRunsBetweenTheMarginsAndMirrorsInRightToLeftLanguages) {
    // Scope 100, check box 190, Search 72, Clear 61 in a 720-pixel client area.
    const SearchTopRow ltr = SearchTopRowFor(false, 720, 100, 190, 72, 61);
    // The margins are 8 on the left and 7 on the right, with four gaps of 5 between the five
    // controls. The text box takes what is left, here 262, which puts the scope at 275, the check
    // box at 380, Search at 575 and Clear at 652.
    EXPECT_EQ(ltr.txtSearch.left, 8);
    EXPECT_EQ(ltr.txtSearch.width, 720 - 15 - 100 - 190 - 72 - 61 - 20);
    EXPECT_EQ(ltr.scope.left, 8 + ltr.txtSearch.width + 5);
    EXPECT_EQ(ltr.letterForms.left, ltr.scope.left + 105);
    EXPECT_EQ(ltr.btnSearch.left, ltr.letterForms.left + 195);
    EXPECT_EQ(ltr.btnClear.left, 720 - 7 - 61);

    const SearchTopRow rtl = SearchTopRowFor(true, 720, 100, 190, 72, 61);
    // The order is reversed but the margins are not: the left one is still 8 and the right one 7.
    // Clear starts at 8, Search at 74, the check box at 151, the scope at 346 and the text box at
    // 451, ending at 713.
    EXPECT_EQ(rtl.btnClear.left, 8);
    EXPECT_EQ(rtl.btnSearch.left, 8 + 61 + 5);
    EXPECT_EQ(rtl.letterForms.left, rtl.btnSearch.left + 77);
    EXPECT_EQ(rtl.scope.left, rtl.letterForms.left + 195);
    EXPECT_EQ(rtl.txtSearch.left, rtl.scope.left + 105);
    EXPECT_EQ(rtl.txtSearch.left + rtl.txtSearch.width, 720 - 7);

    // The fixed parts need 458 pixels, so a width of 100 would leave -358 for the text box.
    EXPECT_EQ(SearchTopRowFor(false, 100, 100, 190, 72, 61).txtSearch.width, 1) << "never below one pixel";
    // The reverse calculation: a text box of 279 and the fixed 458 need a window 737 wide.
    EXPECT_EQ(SearchTopRowWidthFor(279, 100, 190, 72, 61), 8 + 279 + 100 + 190 + 72 + 61 + 20 + 7);
}

TEST(SaveNameTest, ProposedNameIsTheTitleWithoutColons) {
    // The ending is added by the function itself, so the title is passed without one.
    EXPECT_EQ(ProposedSaveName("Search - 5 Results in 3 Ayas"), "Search - 5 Results in 3 Ayas.txt");
    EXPECT_EQ(ProposedSaveName("a:b:c"), "abc.txt");
    EXPECT_EQ(ProposedSaveName("بحث"), "بحث.txt");
}

TEST(SaveNameTest, TheProposedNameSaysWhatWasSearchedAndWhereAndIsSafe) {
    // Slashes, backslashes, colons, control characters and invalid UTF-8 are dropped, and runs of
    // white space become one space, with none left at the ends. A part with nothing left is
    // omitted together with its dash, as "///" and ":" show. Two dots may stay, since inside a
    // longer name they don't mean the parent folder.
    const struct {
        std::string query;
        std::string scope;
        std::string name;
    } cases[] = {
        {"ابراهيم", "Arabic text", "Search - ابراهيم - Arabic text - 7 Results in 5 Ayas.txt"},
        {"forgiving", "Translation: Saheeh International",
         "Search - forgiving - Translation Saheeh International - 7 Results in 5 Ayas.txt"},
        {"a/b\\c:d", "", "Search - abcd - 7 Results in 5 Ayas.txt"},
        {"  two\tlines\nhere\r ", "Arabic text",
         "Search - two lines here - Arabic text - 7 Results in 5 Ayas.txt"},
        {"bell\x07 \x1b[1m", "x\x7f", "Search - bell [1m - x - 7 Results in 5 Ayas.txt"},
        {"///", ":", "Search - 7 Results in 5 Ayas.txt"},
        {"\xff\xfe", "Arabic text", "Search - Arabic text - 7 Results in 5 Ayas.txt"},
        {"..", "", "Search - .. - 7 Results in 5 Ayas.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ProposedSaveNameFor(c.query, c.scope, 7, 5), c.name);
    }
}

TEST(SaveNameTest, ALongQueryIsCutAtACharacterAndTheNameFitsAFileSystem) {
    // The three queries take 1400, 400 and 1000 bytes, in letters of two, four and one byte. Each
    // is passed as the scope as well, so both parts are too long and shortening just one would not
    // be enough.
    std::string arabic;
    for (int i = 0; i < 200; ++i) arabic += "بسم ";
    std::string emoji;
    for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x93\x96";
    for (const std::string& query : {arabic, emoji, std::string(1000, 'a')}) {
        const std::string name = ProposedSaveNameFor(query, query, 12345, 6236);
        // Linux file systems commonly limit a name to 255 bytes, not characters, so the size is
        // measured in bytes.
        EXPECT_LE(name.size(), 255u);
        // A cut in the middle of a character would leave invalid UTF-8 and fail here.
        EXPECT_TRUE(g_utf8_validate(name.c_str(), static_cast<gssize>(name.size()), nullptr));
        EXPECT_EQ(name.rfind("Search - " + query.substr(0, 8), 0), 0u);
        // An ellipsis marks the place of the cut, before the dash that opens the next part.
        EXPECT_NE(name.find("… - "), std::string::npos) << name;
        // The counts and the ending are never shortened; the query and the scope give way to them.
        EXPECT_TRUE(name.ends_with(" - 12345 Results in 6236 Ayas.txt")) << name;
    }
}

TEST(SaveNameTest, TxtIsAppendedOnlyWhenThePathHasNoDot) {
    // The dot is looked for in the whole path, so one in a folder's name, or at the very end, also
    // keeps .txt from being added.
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {
        {"/home/u/results", "/home/u/results.txt"},
        {"/home/u/results.csv", "/home/u/results.csv"},
        {"/home/u/my.folder/results", "/home/u/my.folder/results"},
        {"/home/u/results.", "/home/u/results."},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveTargetOf(c.chosen), c.written) << c.chosen;
}

// One surah with two ayahs and one with a single ayah, so the saved text shows both a repeated
// child line and the change to the next group.
const std::vector<ResultGroup> kTree = {
    {"1- Al-Fatiha", {"2- الحمد", "3- الرحمن"}},
    {"2- Al-Baqara", {"255- الله"}},
};

TEST(SaveResultsTest, FileHoldsTabIndentedAyahsWithLfLineEnds) {
    const TempFolder dir;
    // SaveResults returns a message when it fails and nothing when it succeeds.
    ASSERT_EQ(SaveResults(dir.Path("results"), kTree), std::nullopt);
    EXPECT_EQ(dir.Read("results.txt"), "1- Al-Fatiha\n\t2- الحمد\n\t3- الرحمن\n2- Al-Baqara\n\t255- الله\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("results")));
}

TEST(SaveResultsTest, OverwriteQuestionConcernsTheFileActuallyWritten) {
    const TempFolder dir;
    dir.Write("results.txt", "kept until the user agrees");
    // The name chosen has no dot; the file written would be results.txt.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("results")));
    // The question has to be asked about the path that SaveTargetOf gives. Looking for the name as
    // chosen would find nothing, and the old file would be replaced without a question.
    EXPECT_TRUE(SaveTargetExists(dir.Path("results")));
    EXPECT_FALSE(SaveTargetExists(dir.Path("other")));

    // SaveResults replaces an existing file without asking, so the caller must ask first.
    ASSERT_EQ(SaveResults(dir.Path("results"), kTree), std::nullopt);
    EXPECT_EQ(dir.Read("results.txt"), SavedResultsText(kTree));
}

TEST(SaveResultsTest, FailureNamesTheFileAndChangesNothing) {
    const TempFolder dir;
    // value_or turns an unexpected success into an empty message, so the check below fails cleanly
    // instead of reading an empty optional.
    std::string message = SaveResults(dir.Path("missing/results"), kTree).value_or("");
    EXPECT_NE(message.find(dir.Path("missing/results.txt")), std::string::npos) << message;
    // A missing folder is an error to report; it is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("missing")));

    // A folder where the file would go cannot be replaced.
    dir.MakeFolder("taken.txt");
    message = SaveResults(dir.Path("taken.txt"), kTree).value_or("");
    EXPECT_NE(message.find(dir.Path("taken.txt")), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("taken.txt")));

    if (geteuid() != 0) {  // permissions do not stop root
        dir.Write("locked/results.txt", "the old results");
        // Without write permission on the folder no entry in it can be made or replaced, though
        // the old file itself can still be read and written. The save has to fail here, so writing
        // straight into the old file would break this test.
        std::filesystem::permissions(dir.Path("locked"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        message = SaveResults(dir.Path("locked/results"), kTree).value_or("");
        // The permissions come back before anything is checked, so that the folder can be removed
        // afterwards even when a check fails.
        std::filesystem::permissions(dir.Path("locked"), std::filesystem::perms::owner_all);
        EXPECT_NE(message.find(dir.Path("locked/results.txt")), std::string::npos) << message;
        EXPECT_EQ(dir.Read("locked/results.txt"), "the old results");
    }
}

}  // namespace
}  // namespace velmora
