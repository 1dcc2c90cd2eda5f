// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/ayah_tables.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <regex>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// Checks the corpus tables as they are loaded: parallel lists in which the same line of each ayah
// table belongs to the same ayah. Ayahs are counted from 1 to 6236 through the whole corpus, while
// the lists count from 0, so an index is lowered by one before a line is read. One loaded set is
// shared by the fixture's tests, which only read it. The tests go from the shape of the lines to
// the order of surahs and pages, then to the lookups built on them, and last to the display and
// search texts.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

// The data writes shadda before the vowel; what is typed here may not.
std::string Nfc(std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte. Bytes that are not
    // valid UTF-8 give null, which becomes an empty string.
    gchar* normal = g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFC);
    std::string out = normal ? normal : "";
    g_free(normal);
    return out;
}

class AyahTables : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the large tables are not read again for
    // each test.
    static void SetUpTestSuite() { tables_ = new CorpusTables(LoadCorpusTables()); }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // The const reference keeps one test from changing what the next one sees; a test that fills
    // tables loads its own set.
    static const CorpusTables& T() { return *tables_; }

    // Takes the ayah's number in the corpus, from 1: index 8 reads table[7], which is 2:1. Index 0
    // would reach outside the list.
    static int Number(const LineList& table, int index) { return LineNumber(table[index - 1]); }

    // The ayahs whose search text holds the query.
    static std::vector<std::string> Found(const std::string& query) {
        // The query is compared byte for byte, without any folding, so it must be spelled with the
        // letters the search text uses. The references come in mushaf order, one for each matching
        // ayah even if it holds the query twice, so front() is the earliest match.
        std::vector<std::string> refs;
        for (size_t i = 0; i < T().TXTAYASEARCH.size(); ++i) {
            if (T().TXTAYASEARCH[i].find(query) != std::string::npos) {
                refs.push_back(T().TXTSORANO[i] + ":" + T().TXTAYANO[i]);
            }
        }
        return refs;
    }

private:
    static inline CorpusTables* tables_ = nullptr;
};

TEST_F(AyahTables, HaveTheirLineCountsAndByteOrderMarks) {
    struct Table {
        const char* name;
        const LineList& lines;
        size_t count;
        bool marked;
    };
    // The byte order mark stays in the first line of the tables marked true. Code that reads that
    // line as text has to cut it off, as the text tests below do.
    const Table tables[] = {
        {"txtSoraNo", T().TXTSORANO, 6236, false},        {"txtAyaNo", T().TXTAYANO, 6236, false},
        {"txtPageNo", T().TXTPAGENO, 6236, false},        {"txtFirstLine", T().TXTFIRSTLINE, 6236, false},
        {"txtLastLine", T().TXTLASTLINE, 6236, false},    {"txtFirstX", T().TXTFIRSTX, 6236, false},
        {"txtLastX", T().TXTLASTX, 6236, false},          {"txtAyaText", T().TXTAYATEXT, 6236, true},
        {"txtAyaUthmani", T().TXTAYAUTHMANI, 6236, true}, {"txtAyaSearch", T().TXTAYASEARCH, 6236, true},
        {"txtLangCodes", T().TXTLANGCODES, 185, false},   {"txtLangNames", T().TXTLANGNAMES, 185, true},
    };
    for (const Table& t : tables) {
        // The count is asserted first because back() and front() need a list that is not empty.
        ASSERT_EQ(t.lines.size(), t.count) << t.name;
        // An empty last line would mean that the file's closing line break was counted as a line
        // of its own.
        EXPECT_FALSE(t.lines.back().empty()) << t.name;
        EXPECT_EQ(t.lines.front().starts_with(kMark), t.marked) << t.name;
        for (size_t i = 1; i < t.lines.size(); ++i) {
            ASSERT_FALSE(t.lines[i].starts_with(kMark)) << t.name << " line " << i + 1;
        }
    }
}

// Start-up reads the tables without the ayah texts and adds them on first
// need: the two steps give exactly the whole set.
TEST_F(AyahTables, TheAyahTextsAddedLaterCompleteTheSameTables) {
    // A set of its own, since AddAyahTexts changes the tables it is given.
    CorpusTables tables = LoadCorpusTablesWithoutAyahTexts();
    EXPECT_TRUE(tables.TXTAYATEXT.empty() && tables.TXTAYAUTHMANI.empty() && tables.TXTAYASEARCH.empty());
    EXPECT_EQ(tables.TXTPAGENO, T().TXTPAGENO);
    AddAyahTexts(tables);
    EXPECT_EQ(tables.TXTAYATEXT, T().TXTAYATEXT);
    EXPECT_EQ(tables.TXTAYAUTHMANI, T().TXTAYAUTHMANI);
    EXPECT_EQ(tables.TXTAYASEARCH, T().TXTAYASEARCH);
    // Compared after the second step, to show that adding the texts leaves the other tables whole.
    EXPECT_EQ(tables.TXTLANGNAMES, T().TXTLANGNAMES);
}

TEST_F(AyahTables, NumericLinesAreBareDecimalsInRange) {
    // The whole line has to match: "0" and "10" pass, while "07", "+7", an empty line or one with
    // a stray space or carriage return fail. Zero is let through because the last x may be 0.
    const std::regex decimal("0|[1-9][0-9]*");
    struct Column {
        const char* name;
        const LineList& lines;
        int low, high;
    };
    // The order test below uses surah and page numbers directly as positions in its lists of 115
    // and 605 entries, so it relies on these bounds.
    for (const Column c : {Column{"surah", T().TXTSORANO, 1, 114},
                           {"ayah", T().TXTAYANO, 1, 286},
                           {"page", T().TXTPAGENO, 1, 604},
                           {"first line", T().TXTFIRSTLINE, 1, 15},
                           {"last line", T().TXTLASTLINE, 1, 15},
                           {"first x", T().TXTFIRSTX, 21, 510},
                           {"last x", T().TXTLASTX, 0, 476}}) {
        for (size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_TRUE(std::regex_match(c.lines[i], decimal)) << c.name << " line " << i + 1;
            const int value = LineNumber(c.lines[i]);
            ASSERT_TRUE(value >= c.low && value <= c.high) << c.name << " line " << i + 1 << " = " << value;
        }
    }
}

TEST_F(AyahTables, KeepTheMushafOrderAndPageInvariants) {
    // One entry more than there are surahs and pages, so that a number is its own position and
    // entry 0 stays unused.
    std::vector<int> perSurah(115, 0);
    std::vector<bool> pageSeen(605, false);
    for (int i = 1; i <= kAyahCount; ++i) {
        const int surah = Number(T().TXTSORANO, i), ayah = Number(T().TXTAYANO, i);
        const int page = Number(T().TXTPAGENO, i);
        ++perSurah[surah];
        pageSeen[page] = true;
        if (i > 1) {
            const int previousSurah = Number(T().TXTSORANO, i - 1);
            // Either the surah stays and the ayah goes up by one, or the next surah begins at ayah
            // 1: after 1:7 only 2:1 will do.
            ASSERT_TRUE(surah == previousSurah ? ayah == Number(T().TXTAYANO, i - 1) + 1
                                               : surah == previousSurah + 1 && ayah == 1)
                << "AyahIndex " << i;
            const int step = page - Number(T().TXTPAGENO, i - 1);
            // The page stays or moves on by one, so pages never run backwards and none is skipped
            // between two ayahs.
            ASSERT_TRUE(step == 0 || step == 1) << "AyahIndex " << i;
        }
        ASSERT_LE(Number(T().TXTFIRSTLINE, i), Number(T().TXTLASTLINE, i)) << "AyahIndex " << i;
        if (Number(T().TXTFIRSTLINE, i) == Number(T().TXTLASTLINE, i)) {
            // The script runs from right to left, so an ayah within one line starts at a larger x
            // than it ends. Across several lines the two x values belong to different lines and
            // say nothing about each other.
            ASSERT_GT(Number(T().TXTFIRSTX, i), Number(T().TXTLASTX, i)) << "AyahIndex " << i;
        }
        if (ayah == 1) {
            ASSERT_GT(Number(T().TXTFIRSTLINE, i), 1) << "surah " << surah;
        }
    }
    // The counts gathered from the ayah lines must agree with the separate reference table of
    // surah lengths.
    for (int s = 1; s <= kSurahCount; ++s) EXPECT_EQ(perSurah[s], SurahAyahCountOf(s)) << "surah " << s;
    for (int p = 1; p <= 604; ++p) EXPECT_TRUE(pageSeen[p]) << "page " << p;
}

TEST_F(AyahTables, PlaceTheTellingAyahsWhereThePrintedMushafHasThem) {
    struct Row {
        int index, surah, ayah, page, firstLine, lastLine;
    };
    for (const Row r : {Row{1, 1, 1, 1, 2, 2},
                        {4, 1, 4, 1, 4, 4},
                        {7, 1, 7, 1, 6, 8},
                        {8, 2, 1, 2, 3, 3},
                        {293, 2, 286, 49, 10, 15},
                        {294, 3, 1, 50, 3, 3},
                        {6236, 114, 6, 604, 15, 15}}) {
        EXPECT_EQ(Number(T().TXTSORANO, r.index), r.surah) << r.index;
        EXPECT_EQ(Number(T().TXTAYANO, r.index), r.ayah) << r.index;
        EXPECT_EQ(Number(T().TXTPAGENO, r.index), r.page) << r.index;
        EXPECT_EQ(Number(T().TXTFIRSTLINE, r.index), r.firstLine) << r.index;
        EXPECT_EQ(Number(T().TXTLASTLINE, r.index), r.lastLine) << r.index;
    }
    const int ayah5_55 = *AyahIndexOf(T(), 5, 55);
    EXPECT_EQ(Number(T().TXTPAGENO, ayah5_55), 117);
    EXPECT_EQ(Number(T().TXTFIRSTLINE, ayah5_55), 11);
    EXPECT_EQ(Number(T().TXTLASTLINE, ayah5_55), 12);
    // The answer is an index into the whole corpus, not an ayah number within the surah, hence the
    // lookup of 5:3 on the other side.
    EXPECT_EQ(FirstAyahOfPage(T(), 107), AyahIndexOf(T(), 5, 3));
}

TEST_F(AyahTables, AyahIndexOfFindsExistingAyahsOnly) {
    EXPECT_EQ(AyahIndexOf(T(), 1, 1), 1);
    EXPECT_EQ(AyahIndexOf(T(), 2, 1), 8);
    EXPECT_EQ(AyahIndexOf(T(), 3, 1), 294);
    EXPECT_EQ(AyahIndexOf(T(), 114, 6), 6236);
    // Surah 1 ends at ayah 7, and counting on would land on index 8, which is 2:1. An ayah 0 would
    // in the same way slip back into the surah before, so both must give nothing.
    EXPECT_EQ(AyahIndexOf(T(), 1, 8), std::nullopt);
    EXPECT_EQ(AyahIndexOf(T(), 5, 0), std::nullopt);
    EXPECT_EQ(AyahIndexOf(T(), 115, 1), std::nullopt);
}

TEST_F(AyahTables, FirstAyahOfPage) {
    EXPECT_EQ(FirstAyahOfPage(T(), 1), 1);
    EXPECT_EQ(FirstAyahOfPage(T(), 2), 8);
    EXPECT_EQ(FirstAyahOfPage(T(), 50), 294);
    // Pages run from 1 to 604; a number just outside either end has no first ayah.
    EXPECT_EQ(FirstAyahOfPage(T(), 605), std::nullopt);
    EXPECT_EQ(FirstAyahOfPage(T(), 0), std::nullopt);
}

TEST_F(AyahTables, LanguageLookupsIgnoreCaseAndStopAtTheFirstMatch) {
    EXPECT_EQ(LanguageNameOf(T(), "en"), "English");
    EXPECT_EQ(LanguageNameOf(T(), "EN"), "English");
    EXPECT_EQ(LanguageNameOf(T(), "ar"), "العربية");
    EXPECT_EQ(LanguageNameOf(T(), "fa"), "فارسی");
    EXPECT_EQ(LanguageNameOf(T(), "ur"), "اردو");
    EXPECT_EQ(LanguageNameOf(T(), "ie"), "Interlingua");
    EXPECT_EQ(LanguageNameOf(T(), "nr"), "isiNdebele");
    EXPECT_EQ(LanguageNameOf(T(), "xx"), std::nullopt);
    EXPECT_EQ(LanguageNameOf(T(), ""), std::nullopt);
    EXPECT_EQ(LanguageCodeOf(T(), "english"), "en");
    // Interlingua is the name of both ia and ie, and a lookup by name answers with the first line
    // that matches. Going from ie to its name and back therefore gives ia; nr and nd share
    // isiNdebele in the same way.
    EXPECT_EQ(LanguageCodeOf(T(), "Interlingua"), "ia");
    EXPECT_EQ(LanguageCodeOf(T(), "isiNdebele"), "nd");
    EXPECT_EQ(LanguageCodeOf(T(), "Klingon"), std::nullopt);
    // Letters beyond ASCII fold too, on either side.
    EXPECT_EQ(LanguageCodeOf(T(), "FRANÇAIS"), "fr");
    EXPECT_EQ(LanguageCodeOf(T(), "ελληνικά"), "el");
    EXPECT_EQ(LanguageCodeOf(T(), "TÜRKÇE"), "tr");
    // Lowering ASCII letters alone would miss this: the sign is a character of its own that only
    // Unicode case folding turns into k, making the code "kg".
    EXPECT_EQ(LanguageNameOf(T(), "\u212Ag"), "Kikongo") << "the Kelvin sign folds to k";
    EXPECT_EQ(T().TXTLANGCODES.front(), "ab");
    EXPECT_EQ(T().TXTLANGCODES.back(), "zu");
}

TEST_F(AyahTables, TextTablesHoldTheAyahAlone) {
    // Without the cut the mark would be part of the basmala, which would then neither equal the
    // typed text nor be found inside 27:30.
    const std::string basmala = T().TXTAYATEXT[0].substr(kMark.size());
    EXPECT_EQ(Nfc(basmala), Nfc("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ"));
    // Surah 1 is left out because there the basmala is the first ayah itself.
    for (int s = 2; s <= kSurahCount; ++s) {
        const std::string& first = T().TXTAYATEXT[*AyahIndexOf(T(), s, 1) - 1];
        EXPECT_FALSE(first.starts_with("بِسْمِ ")) << "surah " << s << " kept the basmala";
    }
    EXPECT_EQ(Nfc(T().TXTAYATEXT[*AyahIndexOf(T(), 2, 2) - 1]), Nfc("ذَٰلِكَ الْكِتَابُ لَا رَيْبَ ۛ فِيهِ ۛ هُدًى لِلْمُتَّقِينَ"));
    // 27:30 holds the basmala inside the ayah: it stays.
    EXPECT_NE(T().TXTAYATEXT[*AyahIndexOf(T(), 27, 30) - 1].find(basmala), std::string::npos);

    // These count ayahs that hold the sign, not the signs, as a line adds at most one. The rub
    // sign must be absent from the texts, while the sajdah sign stays in 15 ayahs.
    int rub = 0, sajdah = 0;
    for (const std::string& line : T().TXTAYATEXT) {
        rub += line.find("\u06DE") != std::string::npos;
        sajdah += line.find("\u06E9") != std::string::npos;
        // A sign taken out from between two words could leave both of its spaces behind.
        ASSERT_EQ(line.find("  "), std::string::npos) << line;
    }
    EXPECT_EQ(rub, 0);
    EXPECT_EQ(sajdah, 15);
}

TEST_F(AyahTables, SearchTextHoldsOnlyLettersAndSingleSpaces) {
    for (size_t i = 0; i < T().TXTAYASEARCH.size(); ++i) {
        // The mark is neither a letter nor a space, so the first line would fail the character
        // check with it.
        const std::string line = i == 0 ? T().TXTAYASEARCH[i].substr(kMark.size()) : T().TXTAYASEARCH[i];
        ASSERT_FALSE(line.empty());
        ASSERT_NE(line.front(), ' ') << "AyahIndex " << i + 1;
        ASSERT_NE(line.back(), ' ') << "AyahIndex " << i + 1;
        ASSERT_EQ(line.find("  "), std::string::npos) << "AyahIndex " << i + 1;
        // Arabic letters take two bytes in UTF-8, so the walk goes by character; single bytes
        // could not be compared with the code points below.
        for (const char* p = line.c_str(); *p; p = g_utf8_next_char(p)) {
            const gunichar c = g_utf8_get_char(p);
            // The gaps matter: U+0622, U+0623 and U+0625, the alefs with madda or hamza, are
            // refused, and so are the lengthening stroke U+0640 and the vowel signs from U+064B
            // on. Hamza on waw or yeh, U+0624 and U+0626, is kept.
            const bool letter = c == 0x0621 || c == 0x0624 || c == 0x0626 || (c >= 0x0627 && c <= 0x063A) ||
                                (c >= 0x0641 && c <= 0x064A);
            ASSERT_TRUE(c == ' ' || letter) << "AyahIndex " << i + 1 << " holds U+" << std::hex << c;
        }
    }
}

TEST_F(AyahTables, SearchTextFindsOrdinarySpelling) {
    const std::vector<std::string> praise = Found("الحمد لله رب العالمين");
    ASSERT_FALSE(praise.empty());
    EXPECT_EQ(praise.front(), "1:2");
    // The phrase is only a part of these ayahs, and in 37:182 it follows an attached waw, so a
    // match may begin in the middle of a word.
    for (const char* ref : {"10:10", "37:182", "39:75", "40:65", "6:45"}) {
        EXPECT_NE(std::find(praise.begin(), praise.end(), ref), praise.end()) << ref;
    }

    const std::vector<std::string> prayer = Found("الصلاة");
    EXPECT_NE(std::find(prayer.begin(), prayer.end(), "2:3"), prayer.end());
    EXPECT_NE(std::find(prayer.begin(), prayer.end(), "2:43"), prayer.end());
    // A lower bound and not the exact number; it shows that the everyday spelling with alef is
    // found throughout the text.
    EXPECT_GT(prayer.size(), 40u);

    const std::vector<std::string> believe = Found("يؤمنون");
    // The query holds a waw with hamza, one of the two seated forms the search text keeps, so it
    // has to be typed that way.
    for (const char* ref : {"2:3", "2:4", "2:6"}) {
        EXPECT_NE(std::find(believe.begin(), believe.end(), ref), believe.end()) << ref;
    }
    // Hamza-seated alefs are searched as plain alef.
    const std::vector<std::string> sent = Found("انزل اليك");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "2:4"), sent.end());
    // The first line still carries the byte order mark, which does no harm here because the query
    // may stand anywhere in the line.
    EXPECT_EQ(Found("الرحمن الرحيم").front(), "1:1");
}

}  // namespace
}  // namespace velmora
