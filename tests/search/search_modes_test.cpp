// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_modes.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corpus/line_list.h"
#include "corpus/reference_tables.h"
#include "search/search_folding.h"
#include "tests/corpus_once.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

using test::Corpus;

const std::vector<std::string>& NoSurahNames() {
    // Static, so that the returned reference stays valid. The list may be empty because these
    // tests compare counts and ayah nodes, not the titles of the groups.
    static const std::vector<std::string> items;
    return items;
}

struct Counts {
    int occurrences;
    int ayahs;
    // Compares both numbers, so one EXPECT_EQ covers occurrences and ayahs together.
    bool operator==(const Counts&) const = default;
};

// GoogleTest uses this operator to print a failed comparison, for example as "136 in 131 ayahs".
std::ostream& operator<<(std::ostream& out, const Counts& counts) {
    return out << counts.occurrences << " in " << counts.ayahs << " ayahs";
}

Counts CountsOf(const SearchResults& results) {
    return {results.occurrences, results.ayahCount};
}

void Replace(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the letter it
    // replaces is not changed again. The text to replace must not be empty, or the loop would
    // never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Occurrences of the query in the lines, each line and the query passed
// through fold first; worked out by plain finds, without the search code.
template <typename Fold>
Counts CountsIn(const std::vector<std::string>& lines, const std::string& query, Fold fold) {
    // The query goes through the same fold as the lines, so a test may pass any spelling that the
    // fold covers. It must not be empty after folding, because an empty string is found at every
    // position.
    const std::string q = fold(query);
    Counts counts{0, 0};
    for (const std::string& line : lines) {
        const std::string text = fold(line);
        int here = 0;
        // Moves on by one byte and not by the length of the query, so that overlapping occurrences
        // count, as they do in the search.
        for (std::size_t at = text.find(q); at != std::string::npos; at = text.find(q, at + 1)) ++here;
        counts.occurrences += here;
        counts.ayahs += here > 0 ? 1 : 0;
    }
    return counts;
}

// The search table with the seats of hamza and the yeh forms written as one
// letter, by plain replacement: what ignoring letter forms must find for a
// query that has no alef where the text may have a dagger alef.
Counts CountsInPlainLetters(const std::string& query) {
    // Covers only the letters named here. Keheh, marks and hamza on alef are left as they are, so
    // the query has to come in the table's own spelling: "كتاب" and not the Persian "کتاب".
    return CountsIn(Corpus().TXTAYASEARCH, query, [](std::string text) {
        Replace(text, "ؤ", "و");
        Replace(text, "ئ", "ي");
        Replace(text, "ى", "ي");
        return text;
    });
}

SearchResults SearchIn(SearchScope scope, bool ignoreLetterForms, std::string_view query,
                       const LineList& translation = {}) {
    static Searcher searcher(Corpus());
    return searcher.Run({scope, ignoreLetterForms}, NoSurahNames(), translation, query);
}

SearchResults IgnoringLetterForms(std::string_view query) {
    return SearchIn(SearchScope::ArabicText, true, query);
}

// --- Folding ----------------------------------------------------------------

TEST(SearchFoldingTest, EveryAyahsShownTextFoldsToItsSearchTableLine) {
    const CorpusTables& tables = Corpus();
    ASSERT_EQ(tables.TXTAYATEXT.size(), tables.TXTAYASEARCH.size());
    for (std::size_t i = 0; i < tables.TXTAYATEXT.size(); ++i) {
        const FoldedText folded = FoldArabic(tables.TXTAYATEXT[i], ArabicFold::SearchTable);
        // ASSERT stops at the first ayah that differs; otherwise one wrong rule could print
        // thousands of lines.
        ASSERT_EQ(folded.text, tables.TXTAYASEARCH[i]) << "line " << i;
        // There is an origin for each byte of the folded text and one more for its end, so that a
        // match reaching the last byte still has an end in the source.
        ASSERT_EQ(folded.origin.size(), folded.text.size() + 1);
    }
}

TEST(SearchFoldingTest, LetterFormsFoldSeatsYehsAndKafButKeepTehMarbutaAndHeh) {
    const struct {
        std::string text;
        std::string folded;
    } cases[] = {
        {"إِبْرَاهِيمَ", "ابراهيم"}, {"ٱلْمُؤْمِنُونَ", "المومنون"},
        {"سَيِّئَةً", "سيية"},       {"مُوسَىٰ", "موسي\xD9\xB0"},  // the dagger alef stays for the matcher
        {"یک کتاب", "يك كتاب"}, {"رَحْمَةٌ وَهُدًى", "رحمة وهدي"},
        {"شَيْءٍ", "شيء"},         {"ذَٰلِكَ ۛ فِيهِ", "ذ\xD9\xB0لك فيه"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldArabic(c.text, ArabicFold::LetterForms).text, c.folded) << c.text;
    EXPECT_EQ(FoldQueryLetterForms("الرحمٰن "), "الرحمان ")
        << "a typed dagger alef is an alef; the end space stays";
}

TEST(SearchFoldingTest, TheDaggerAlefMatchesAnAlefOrNothingAndEachOccurrenceOnce) {
    const std::string text = FoldArabic("الرَّحْمَٰنِ هَٰذَا", ArabicFold::LetterForms).text;
    const struct {
        std::string query;
        std::size_t matches;
    } cases[] = {
        {"الرحمن", 1},   {"الرحمان", 1}, {"رحمن ه", 1}, {"هذا", 1},
        {"هاذا", 1},     {"ن هاذ", 1},   {"ا", 4},  // two alefs, and each dagger alef read as one
        {"الرحمانن", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        const std::string query = FoldQueryLetterForms(c.query);
        EXPECT_EQ(LetterFormMatches(text, query).size(), c.matches) << c.query;
    }
}

TEST(SearchFoldingTest, CaseAndAccentsFoldAwayAndOriginsPointIntoTheSource) {
    const FoldedText folded = FoldCaseAndAccents("Élan MOSES straße");
    EXPECT_EQ(folded.text, "elan moses strasse");
    EXPECT_EQ(folded.SourceRange(0, 4),
              std::make_pair(std::size_t{0}, std::size_t{5}));  // "Élan": É is two bytes
    EXPECT_EQ(FoldCaseAndAccents("Ça va\xFF").text, "ca va\xFF") << "bytes that are not UTF-8 stay";
}

// --- Ignoring letter forms on the whole corpus ---------------------------------

TEST(LetterFormSearchTest, EverySpellingOfAWordFindsTheSameAyahs) {
    // Each row lists spellings that must all give one result. That result is counted without the
    // search code, from the spelling the table itself uses, so the spellings are checked against
    // the corpus and not just against each other.
    const struct {
        std::vector<std::string> spellings;
        Counts expected;
    } cases[] = {
        // Persian keyboards: final yeh, keheh.
        {{"موسی", "موسي", "موسى"}, CountsInPlainLetters("موسي")},
        {{"کتاب", "كتاب"}, CountsInPlainLetters("كتاب")},
        // Hamza on the alef, or none.
        {{"اسماعيل", "إسماعيل"}, CountsInPlainLetters("اسماعيل")},
        {{"ابراهيم", "إبراهيم", "إِبْرَاهِيمَ"}, CountsInPlainLetters("ابراهيم")},
        // Hamza on waw and yeh, and a query typed with marks.
        {{"مؤمنين", "مومنين", "مُؤْمِنِينَ"}, CountsInPlainLetters("مومنين")},
        {{"بِسْمِ", "بسم"}, CountsInPlainLetters("بسم")},
        // The dagger alef: typed, left out, or written as a full alef.
        {{"الرحمن", "الرحمٰن", "الرحمان", "ٱلرَّحْمَٰنِ"}, CountsInPlainLetters("الرحمن")},
    };
    for (const auto& c : cases) {
        for (const std::string& query : c.spellings) {
            EXPECT_EQ(CountsOf(IgnoringLetterForms(query)), c.expected) << query;
        }
    }
    // Fixed numbers guard against a mistake that the search and the plain count might have in
    // common. They agree with the 136 occurrences that the plain search finds for this name.
    EXPECT_EQ(CountsOf(IgnoringLetterForms("موسی")), (Counts{136, 131}));
    EXPECT_EQ(CountsOf(IgnoringLetterForms("اسماعيل")).ayahs, 12);
}

TEST(LetterFormSearchTest, TehMarbutaAndHehStayApart) {
    const Counts withTeh = CountsOf(IgnoringLetterForms("رحمة"));
    const Counts withHeh = CountsOf(IgnoringLetterForms("رحمه"));
    EXPECT_EQ(withTeh, CountsInPlainLetters("رحمة"));
    EXPECT_EQ(withHeh, CountsInPlainLetters("رحمه"));
    // Without this check the test could also pass if both words gave the same counts, which is
    // what folding the two letters together would do.
    EXPECT_NE(withTeh, withHeh);
}

// --- The plain search and where hits are marked --------------------------------

std::string Part(std::string_view node, const TextRange& range) {
    // A range counts bytes of the node's text, number included, and its end is the first byte
    // after the part.
    return std::string(node.substr(range.begin, range.end - range.begin));
}

TEST(SearchHighlightTest, ThePlainSearchFindsWhatTheTableSearchFindsAndMarksWholeWords) {
    for (const std::string query : {"الله", "موسي", "ربك", "ا"}) {
        const SearchResults plain = Search(Corpus(), NoSurahNames(), query);
        const SearchResults run = SearchIn(SearchScope::ArabicText, false, query);
        EXPECT_EQ(CountsOf(run), CountsOf(plain)) << query;
        // The loop below uses one index for both lists, so it must not start when their lengths
        // differ.
        ASSERT_EQ(run.groups.size(), plain.groups.size());
        for (std::size_t g = 0; g < plain.groups.size(); ++g) {
            EXPECT_EQ(run.groups[g].children, plain.groups[g].children);
            // A node is listed because its line in the search table matched, but the marks are
            // placed in the shown text. Each hit must be found again there, or the user would see
            // a result with nothing marked in it.
            for (const std::string& node : run.groups[g].children)
                EXPECT_FALSE(MatchedParts({}, query, node).empty()) << node;
        }
    }
    // 1:3 is «الرحمٰن الرحيم» with its marks; a part of its second word marks the word.
    const std::string& ayah = Corpus().TXTAYATEXT[2];
    // The prefix takes three bytes, which is why the range for both words further down starts at
    // 3.
    const std::string node = "3- " + ayah;
    // Only three letters of the second word are asked for, yet the part runs from the first space
    // to the end of the ayah, because a mark is widened to the whole word.
    const std::vector<TextRange> parts = MatchedParts({}, "رحي", node);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(Part(node, parts[0]), ayah.substr(ayah.find(' ') + 1));
    // Both words, with every mark on them.
    EXPECT_EQ(MatchedParts({SearchScope::ArabicText, true}, "الرحمان الرحيم", node),
              (std::vector<TextRange>{{3, node.size()}}));
    // A query that does not occur in the node gives no parts, and not an error.
    EXPECT_TRUE(MatchedParts({}, "موسى", node).empty());
}

TEST(SearchHighlightTest, TwoMatchesInOneAyahAreTwoParts) {
    // The first ayah that names Allah twice.
    std::size_t line = 0;
    while (CountMatches(Corpus().TXTAYASEARCH.at(line), " الله ") < 2) ++line;
    const std::string node = "1- " + Corpus().TXTAYATEXT[line];
    // The spaces in the query keep longer words that contain the name from matching. They are not
    // marked themselves, as the loop below shows: each part folds to the bare word.
    const std::vector<TextRange> parts = MatchedParts({}, " الله ", node);
    ASSERT_GE(parts.size(), 2u);
    for (const TextRange& part : parts)
        EXPECT_EQ(FoldArabic(Part(node, part), ArabicFold::SearchTable).text, "الله") << Part(node, part);
}

// --- The translation ------------------------------------------------------------

const LineList& English() {
    // Read from disk once and kept for all tests. The folder and the file name are joined as
    // adjacent string literals, so the macro has to be a literal itself.
    static const LineList lines =
        SplitLines(*ReadWholeFile(VELMORA_SHIPPED_TRANSLATION_DIR "/en/saheeh_international.txt").value);
    return lines;
}

// Counted on the whole line folded by GLib, not character by character.
Counts CountsInEnglish(const std::string& query) {
    return CountsIn(English(), query, [](const std::string& text) {
        // GLib returns a newly allocated string that must be released with g_free, and the -1
        // tells it that the text ends with a null byte. The result is copied into a std::string
        // before the pointer frees it. This fold changes case but not accents, so it only suits
        // words written without them.
        const std::unique_ptr<gchar, decltype(&g_free)> lower(g_utf8_casefold(text.c_str(), -1), g_free);
        return std::string(lower.get());
    });
}

TEST(TranslationSearchTest, LetterCaseDoesNotCountAndHitsShowTheTranslationLine) {
    // One line for each ayah: the search pairs a line with an ayah by position, so a missing line
    // would shift all hits after it.
    ASSERT_EQ(English().size(), 6236u);
    const Counts expected = CountsInEnglish("moses");
    EXPECT_GT(expected.ayahs, 100);
    for (const std::string query : {"Moses", "MOSES", "moses"}) {
        EXPECT_EQ(CountsOf(SearchIn(SearchScope::Translation, false, query, English())), expected) << query;
    }
    const SearchResults results = SearchIn(SearchScope::Translation, false, "merciful", English());
    const std::string& first = results.groups.at(0).children.at(0);
    EXPECT_EQ(first, "1- " + English()[0]);
    // The query is in capitals and the text is not. The part is cut from the node as shown, so the
    // check below expects the translation's own "Merciful".
    const std::vector<TextRange> parts = MatchedParts({SearchScope::Translation, false}, "MERCIFUL", first);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(Part(first, parts[0]), "Merciful");
}

TEST(TranslationSearchTest, AccentsDoNotCountAndNoTranslationFindsNothing) {
    // A list shorter than the corpus is enough here; its lines belong to the first four ayahs.
    // Accents are ignored on both sides: "ELAN" finds the accented first line and the plain second
    // one, and "école" finds "Ecole".
    const LineList lines = {"Élan vital", "elan", "Ecole", "nothing"};
    EXPECT_EQ(CountsOf(SearchIn(SearchScope::Translation, false, "ELAN", lines)), (Counts{2, 2}));
    EXPECT_EQ(CountsOf(SearchIn(SearchScope::Translation, false, "école", lines)), (Counts{1, 1}));
    EXPECT_EQ(CountsOf(SearchIn(SearchScope::Translation, false, "elan", {})), (Counts{0, 0}));
}

TEST(SearchMarkupTest, MatchedPartsAreBoldAndTheRestIsEscaped) {
    // The prefix takes bytes 0 to 2. É has two bytes, so the first word runs from 3 to 8, and
    // after the comma and the space the second runs from 10 to 14.
    EXPECT_EQ(MatchedParts({SearchScope::Translation, false}, "élan", "1- Élan, ELAN"),
              (std::vector<TextRange>{{3, 8}, {10, 14}}));
    // The ranges refer to the text before escaping: c is at byte 6, although the markup in front
    // of it is much longer. Escaping the whole text first would shift every later range.
    EXPECT_EQ(MatchMarkup("a<b & c", {{0, 1}, {6, 7}}),
              "<span weight=\"bold\">a</span>&lt;b &amp; <span weight=\"bold\">c</span>");
    // The colour is added to markup that is already finished, and every bold span must get it, not
    // just the first.
    EXPECT_EQ(ColouredMarkup(MatchMarkup("abcb", {{1, 2}, {3, 4}}), "#3584e4"),
              "a<span weight=\"bold\" foreground=\"#3584e4\">b</span>c"
              "<span weight=\"bold\" foreground=\"#3584e4\">b</span>");
    EXPECT_EQ(MatchMarkup("abc", {{2, 9}}), "abc") << "a range past the end is left out";
}

// A word typed as the Mushaf spells it, with its hamza, vowels or dagger
// alef, finds nothing in the search table; the offer names what ignoring
// letter forms and marks finds, which is what the bare spelling finds there.
TEST(LetterFormOfferTest, ASpeltWordThatFindsNothingIsOfferedTheAyahsOfItsBareSpelling) {
    const struct {
        std::string typed;
        std::string bare;
    } spellings[] = {
        {"إبراهيم", "ابراهيم"},
        {"الرَّحْمَٰنِ", "الرحمن"},
        {"ٱلرَّحۡمَٰنِ", "الرحمن"},
        {"الرحمٰن", "الرحمن"},
    };
    Searcher searcher(Corpus());
    const SearchOptions plain{SearchScope::ArabicText, false};
    for (const auto& c : spellings) {
        SCOPED_TRACE(c.typed);
        const SearchResults found = searcher.Run(plain, NoSurahNames(), {}, c.typed);
        ASSERT_EQ(found.ayahCount, 0);
        const int bare = searcher.Run(plain, NoSurahNames(), {}, c.bare).ayahCount;
        EXPECT_GT(bare, 40);
        EXPECT_EQ(searcher.AyahsIgnoringLetterForms(plain, found, c.typed), bare);
    }
}

TEST(LetterFormOfferTest, NothingIsOfferedWhenTheSearchFoundSomethingOrHadNothingToGain) {
    Searcher searcher(Corpus());
    const struct {
        std::string why;
        SearchOptions options;
        std::string query;
    } cases[] = {
        {"found as typed", {SearchScope::ArabicText, false}, "ابراهيم"},
        {"ignored already", {SearchScope::ArabicText, true}, "xyz"},
        {"in no form at all", {SearchScope::ArabicText, false}, "قققق"},
        {"a translation", {SearchScope::Translation, false}, "إبراهيم"},
        {"nothing typed", {SearchScope::ArabicText, false}, ""},
        {"only marks typed", {SearchScope::ArabicText, false}, "َُِ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SearchResults found = searcher.Run(c.options, NoSurahNames(), {}, c.query);
        EXPECT_EQ(searcher.AyahsIgnoringLetterForms(c.options, found, c.query), 0);
    }
}

// The text of a row from its start to the end of its first matched part.
std::string UpToFirstMatch(const ShownRow& row) {
    return row.matched.empty() ? std::string() : row.text.substr(0, row.matched.front().end);
}

TEST(RowAroundHitTest, ALongRowShowsItsNumberThenTheWordsJustBeforeTheFirstHit) {
    const std::string longAyah =
        "31- Say if you should love Allah then follow me so Allah will love you and "
        "forgive you your sins and Allah is Forgiving and Merciful";
    const std::size_t forgiving = longAyah.find("Forgiving");
    const std::size_t merciful = longAyah.find("Merciful");
    const struct {
        std::string node;
        std::vector<TextRange> matched;
        int wordsBefore;
        ShownRow shown;
    } cases[] = {
        // Far from the start: three words before the hit, the second hit kept too.
        {longAyah,
         {{forgiving, forgiving + 9}, {merciful, merciful + 8}},
         3,
         {"31- … and Allah is Forgiving and Merciful", {{21, 30}, {35, 43}}}},
        // A hit in the middle of a word keeps its whole word.
        {"7- one two three four five sixty", {{29, 31}}, 2, {"7- … four five sixty", {{19, 21}}}},
        // Spaces in a row stay as the text has them after the cut.
        {"7- one  two   three four", {{20, 24}}, 1, {"7- … three four", {{13, 17}}}},
        // As many words before the hit as are kept: nothing to leave out.
        {"7- one two three four", {{17, 21}}, 3, {"7- one two three four", {{17, 21}}}},
        {"7- one two", {{3, 6}}, 3, {"7- one two", {{3, 6}}}},
        // No hit, or no node number: the text whole.
        {longAyah, {}, 3, {longAyah, {}}},
        {"no number here at all today", {{21, 26}}, 1, {"no number here at all today", {{21, 26}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        const ShownRow shown = RowAroundFirstMatch(c.node, c.matched, c.wordsBefore);
        EXPECT_EQ(shown.text, c.shown.text);
        EXPECT_EQ(shown.matched, c.shown.matched);
        // The marked parts are the very words that matched.
        for (std::size_t i = 0; i < shown.matched.size() && i < c.matched.size(); ++i) {
            EXPECT_EQ(
                shown.text.substr(shown.matched[i].begin, shown.matched[i].end - shown.matched[i].begin),
                c.node.substr(c.matched[i].begin, c.matched[i].end - c.matched[i].begin));
        }
    }
}

TEST(RowAroundHitTest, AnArabicRowCutsAtWordsAndKeepsTheWholeMatchedWordBold) {
    // 2:282, the longest ayah, with a hit near its end.
    const CorpusTables& t = Corpus();
    const std::size_t line = static_cast<std::size_t>(*AyahIndexOf(t, 2, 282)) - 1;
    const std::string node = AyahNodeText(t.TXTAYANO[line], t.TXTAYATEXT[line]);
    const SearchOptions options{SearchScope::ArabicText, true};
    const std::vector<TextRange> matched = MatchedParts(options, "عليم", node);
    ASSERT_FALSE(matched.empty());
    const ShownRow shown = RowAroundFirstMatch(node, matched, 3);
    EXPECT_EQ(shown.text.rfind("282- … ", 0), 0u) << shown.text;
    EXPECT_LT(g_utf8_strlen(UpToFirstMatch(shown).c_str(), -1), 80);
    EXPECT_TRUE(node.ends_with(shown.text.substr(std::string("282- … ").size())));
    EXPECT_EQ(shown.text.substr(shown.matched[0].begin, shown.matched[0].end - shown.matched[0].begin),
              node.substr(matched[0].begin, matched[0].end - matched[0].begin));
    EXPECT_TRUE(g_utf8_validate(shown.text.c_str(), -1, nullptr));
}

}  // namespace
}  // namespace velmora
