// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/text_lookup.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class TextLookupTest : public ::testing::Test {
protected:
    void WriteLang(const std::string& name, const std::string& bytes) const {
        languages_.Write(name + "/lang.txt", bytes);
    }

    // Loads a lang.txt that has the given lines, the loader's failure being a test failure.
    InterfaceTexts LoadLines(const std::vector<std::string>& lines, const std::string& lineEnd = "\n") const {
        // The last line gets a line end too, and an empty list writes an empty file.
        std::string bytes;
        for (const std::string& line : lines) bytes += line + lineEnd;
        // Each call overwrites the same test/lang.txt. A test that holds two results at once, such
        // as older and current, therefore needs each InterfaceTexts to keep what it read.
        WriteLang("test", bytes);
        InterfaceTexts texts;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_EQ(texts.LoadLanguage(languageDir_, "test"), std::nullopt);
        return texts;
    }

    // Has to be declared before languageDir_: members are initialised in the order of declaration,
    // and the path is taken from this folder.
    const test::TempFolder languages_;
    const std::string languageDir_ = languages_.Dir();
};

std::string Marked(std::size_t line) {
    return std::string("L").append(std::to_string(line));
}

// A full lang.txt whose line k reads "L<k>", with some lines replaced.
std::vector<std::string> MarkedLines(const std::map<std::size_t, std::string>& replaced = {}) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < kLangLineCount; ++k) {
        const auto it = replaced.find(k);
        lines.push_back(it != replaced.end() ? it->second : Marked(k));
    }
    return lines;
}

// Every text the lookup answers for: the single keys and the two pairs.
std::vector<std::string_view> AllKeys() {
    std::vector<std::string_view> keys;
    for (std::size_t k = 0; k <= 60; ++k) keys.push_back(kEnglishLangLines[k]);
    keys.push_back(kTranslatorCredit);
    keys.push_back(kAboutNotice);
    keys.push_back(kEnglishLangLines[65]);
    return keys;
}

// The position counts from 1, so 1 means the whole text.
struct CopyFromCase {
    std::string text;
    int position;
    std::string expected;
};

TEST(CopyFrom, CountsBytesFromOneAndTakesTheWholeTextBelowOne) {
    // Positions past the end give an empty text, and 0 or less gives the whole. The last case
    // shows that bytes are counted and not characters: the byte order mark is one character but
    // three bytes, so "rtl" begins at 4.
    const CopyFromCase cases[] = {
        {"abc", 1, "abc"}, {"abc", 2, "bc"},   {"abc", 3, "c"}, {"abc", 4, ""}, {"abc", 100, ""},
        {"abc", 0, "abc"}, {"abc", -5, "abc"}, {"", 1, ""},     {"", 0, ""},    {"\xEF\xBB\xBFrtl", 4, "rtl"},
    };
    for (const CopyFromCase& c : cases) {
        EXPECT_EQ(CopyFrom(c.text, c.position), c.expected)
            << "text: " << c.text << " position: " << c.position;
    }
}

TEST(Filled, PutsEachValueInPlaceOfItsMarkAndLeavesTheRest) {
    // The number in a mark selects the value, so a translation may turn the order round: "%2 من
    // %1" with 3 and 9 puts the 9 first. A "%" without a digit is plain text, which is how "(%1%)"
    // becomes "(125%)", and a mark with no value stays visible.
    const struct {
        std::string_view text;
        std::initializer_list<std::string_view> values;
        std::string filled;
    } cases[] = {
        {"%1 of %2 files", {"3", "9"}, "3 of 9 files"},
        {"%2 من %1", {"3", "9"}, "9 من 3"},
        {"(%1%)", {"125"}, "(125%)"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%2 without its value", {"x"}, "%2 without its value"},
        {"100% %", {"x"}, "100% %"},
        {"ends with %", {}, "ends with %"},
    };
    for (const auto& c : cases) EXPECT_EQ(Filled(c.text, c.values), c.filled) << c.text;
}

TEST(KeyTable, HoldsTheDesignTextsAndItsPairsJoinToTheirKeys) {
    // The place in the table is the line number in lang.txt. A text inserted or removed in the
    // middle would shift the translations after it, and the samples below catch such a shift.
    EXPECT_EQ(kEnglishLangLines.size(), 66u);
    EXPECT_EQ(kEnglishLangLines[1], "Res&ume");
    EXPECT_EQ(kEnglishLangLines[34], "No interval");
    EXPECT_EQ(kEnglishLangLines[55], "Velmora 1.0.1");
    EXPECT_EQ(kEnglishLangLines[60], "In the name of Allah");
    EXPECT_EQ(kEnglishLangLines[61], "Translated by:");
    // The halves are joined by "\r\n", whatever line end a lang.txt uses. If a half changed in the
    // table but not in the joined constant, the lookup would no longer match the text the program
    // asks for.
    EXPECT_EQ(std::string(kEnglishLangLines[61]) + "\r\n" + std::string(kEnglishLangLines[62]),
              kTranslatorCredit);
    EXPECT_EQ(std::string(kEnglishLangLines[63]) + "\r\n" + std::string(kEnglishLangLines[64]), kAboutNotice);
    EXPECT_EQ(kEnglishLangLines[65], kMainWindowTitle);
    EXPECT_TRUE(kMainWindowTitle.starts_with(std::string(kProductTitle) + " - "));
}

TEST_F(TextLookupTest, AnEnglishLangTxtMadeFromTheTableGivesEveryKeyBack) {
    // A round trip: each key must find the line it came from, so a wrong index would bring back a
    // different English text.
    const InterfaceTexts texts =
        LoadLines(std::vector<std::string>(kEnglishLangLines.begin(), kEnglishLangLines.end()));
    for (const std::string_view key : AllKeys()) EXPECT_EQ(texts.TranslateText(key), key);
}

TEST_F(TextLookupTest, BeforeAnyLoadEveryTextComesBackUnchanged) {
    const InterfaceTexts texts;
    EXPECT_FALSE(texts.HasLanguage());
    EXPECT_EQ(texts.CurrentLanguage(), "");
    for (const std::string_view key : AllKeys()) EXPECT_EQ(texts.TranslateText(key), key);
    // Texts outside the table pass through as well, so callers may look up a text without first
    // asking whether it has a translation.
    EXPECT_EQ(texts.TranslateText("Error initializing audio!"), "Error initializing audio!");
    EXPECT_EQ(texts.TranslateText("(Error code: "), "(Error code: ");
}

TEST_F(TextLookupTest, EachKeyGivesItsLineWhateverTheLineEnds) {
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        const InterfaceTexts texts = LoadLines(MarkedLines({{0, "rtl"}}), lineEnd);
        EXPECT_EQ(texts.CurrentLanguage(), "test");
        EXPECT_EQ(texts.TranslateText("ltr"), "rtl");
        for (std::size_t k = 1; k <= 60; ++k) {
            EXPECT_EQ(texts.TranslateText(kEnglishLangLines[k]), Marked(k)) << "line " << k;
        }
        // The pair keeps "\r\n" between its halves even when the file ends its lines with "\n" or
        // "\r" alone.
        EXPECT_EQ(texts.TranslateText(kTranslatorCredit), "L61\r\nL62");
        EXPECT_EQ(texts.TranslateText(kAboutNotice), "L63\r\nL64");
        EXPECT_EQ(texts.TranslateText(kMainWindowTitle), "L65");
    }
}

TEST_F(TextLookupTest, AddedTextsReadTheLinesAfterTheFirstTableAndAreEnglishInAnOlderFile) {
    // Holds just the first kLangLineCount lines, like a file written before the added texts; those
    // then have no line and stay English.
    const InterfaceTexts older = LoadLines(MarkedLines());
    std::vector<std::string> full = MarkedLines();
    // Added text number k - kLangLineCount belongs to line k, so the first one follows directly
    // after the window title.
    for (std::size_t k = kLangLineCount; k < kShippedLangLineCount; ++k) full.push_back(Marked(k));
    const InterfaceTexts current = LoadLines(full);
    for (std::size_t k = kLangLineCount; k < kShippedLangLineCount; ++k) {
        EXPECT_EQ(older.TranslateText(kAddedLangLines[k - kLangLineCount]),
                  kAddedLangLines[k - kLangLineCount]);
        EXPECT_EQ(current.TranslateText(kAddedLangLines[k - kLangLineCount]), Marked(k)) << "line " << k;
    }
    EXPECT_EQ(current.TranslateText(kMainWindowTitle), "L65");
}

TEST_F(TextLookupTest, KeysAreComparedExactly) {
    const InterfaceTexts texts = LoadLines(MarkedLines());
    // A change of case, an extra blank, half of a pair, or a pair joined by "\n" in place of
    // "\r\n" is enough to miss the key. The text must then come back as it was given.
    for (const std::string text :
         {"pause", "Pause ", " Pause", "PAUSE", "Translated by:", "the Velmora translators",
          "Translated by:\nthe Velmora translators", "(Error code: ", ")", "", "LTR", "ltr "}) {
        EXPECT_EQ(texts.TranslateText(text), text);
    }
    // Shows that the table is in force; without this the loop above would also pass if nothing had
    // been loaded.
    EXPECT_EQ(texts.TranslateText("Pause"), "L4");
}

TEST_F(TextLookupTest, EmptyLinesShowEnglishButJoinedPairsStayJoined) {
    // An empty single line falls back to English, but an empty half of a pair stays empty. With
    // both halves empty only the joining "\r\n" is left, not the English credit.
    const InterfaceTexts both =
        LoadLines(MarkedLines({{4, ""}, {60, ""}, {61, ""}, {62, ""}, {63, ""}, {64, ""}, {65, ""}}));
    EXPECT_EQ(both.TranslateText("Pause"), "Pause");
    EXPECT_EQ(both.TranslateText("In the name of Allah"), "In the name of Allah");
    EXPECT_EQ(both.TranslateText(kMainWindowTitle), kMainWindowTitle);
    EXPECT_EQ(both.TranslateText(kTranslatorCredit), "\r\n");
    EXPECT_EQ(both.TranslateText(kAboutNotice), "\r\n");

    // One half filled shows that the join keeps the order and does not drop the line end: "X" and
    // "" give "X\r\n", "" and "Y" give "\r\nY".
    const InterfaceTexts half = LoadLines(MarkedLines({{61, "X"}, {62, ""}, {63, ""}, {64, "Y"}}));
    EXPECT_EQ(half.TranslateText(kTranslatorCredit), "X\r\n");
    EXPECT_EQ(half.TranslateText(kAboutNotice), "\r\nY");
}

// The whole first line of the file, and the direction expected from it.
struct DirectionCase {
    std::string line0;
    std::string expected;
};

TEST_F(TextLookupTest, TheDirectionIsTheLastThreeBytesOfTheFirstLine) {
    // Taking the end of the line drops a byte order mark without looking for it: six bytes are
    // read and the last three are "rtl". A line shorter than three bytes is taken whole, and an
    // empty one falls back to English, which for this key is "ltr".
    const DirectionCase cases[] = {
        {"rtl", "rtl"}, {"\xEF\xBB\xBFrtl", "rtl"}, {"", "ltr"},
        {"ltr", "ltr"}, {"direction rtl", "rtl"},   {"rt", "rt"},
        {"r", "r"},
    };
    for (const DirectionCase& c : cases) {
        const InterfaceTexts texts = LoadLines(MarkedLines({{0, c.line0}}));
        EXPECT_EQ(texts.TranslateText("ltr"), c.expected) << "line 0: " << c.line0;
    }
}

TEST_F(TextLookupTest, AShortLangTxtShowsEnglishWhereItsLinesEnd) {
    const InterfaceTexts shortFile = LoadLines({"rtl", "R1", "R2"});
    EXPECT_EQ(shortFile.TranslateText("Res&ume"), "R1");
    EXPECT_EQ(shortFile.TranslateText("Resume"), "R2");
    EXPECT_EQ(shortFile.TranslateText("Pause"), "Pause");
    EXPECT_EQ(shortFile.TranslateText(kMainWindowTitle), kMainWindowTitle);
    EXPECT_EQ(shortFile.TranslateText(kTranslatorCredit), "\r\n");

    const InterfaceTexts empty = LoadLines({});
    // An empty file is still a successful load, so a language is in force although each text shown
    // is English.
    EXPECT_TRUE(empty.HasLanguage());
    EXPECT_EQ(empty.TranslateText("ltr"), "ltr");
    EXPECT_EQ(empty.TranslateText("Play"), "Play");
}

TEST_F(TextLookupTest, EachLoadReplacesTheTextsOfThePreviousLanguage) {
    InterfaceTexts texts;
    WriteLang("ar", "rtl\nR1\nR2\nR3\nR4\n");
    WriteLang("fr", "ltr\nF1\n");
    ASSERT_EQ(texts.LoadLanguage(languageDir_, "ar"), std::nullopt);
    EXPECT_EQ(texts.TranslateText("Pause"), "R4");
    // Also without the "/" the folder path normally ends with.
    ASSERT_EQ(texts.LoadLanguage(languageDir_.substr(0, languageDir_.size() - 1), "fr"), std::nullopt);
    EXPECT_EQ(texts.CurrentLanguage(), "fr");
    EXPECT_EQ(texts.TranslateText("Res&ume"), "F1");
    EXPECT_EQ(texts.TranslateText("Pause"), "Pause");
    EXPECT_EQ(texts.TranslateText("ltr"), "ltr");
}

TEST_F(TextLookupTest, AFailedLoadNamesTheFileAndKeepsTheLanguageInForce) {
    WriteLang("ar", "rtl\nR1\nR2\nR3\nR4\n");
    // A folder stands where the file should be, so the path exists and the load fails at a later
    // point than for a missing name.
    fs::create_directories(languageDir_ + "folder/lang.txt");  // exists, but cannot be read as a file

    InterfaceTexts texts;
    const std::optional<std::string> before = texts.LoadLanguage(languageDir_, "missing");
    ASSERT_TRUE(before.has_value());
    // A failure before any successful load must leave the object as it was built, with no language
    // in force.
    EXPECT_FALSE(texts.HasLanguage());
    EXPECT_EQ(texts.TranslateText("Pause"), "Pause");

    ASSERT_EQ(texts.LoadLanguage(languageDir_, "ar"), std::nullopt);
    // The empty name looks for a lang.txt directly in the language folder, where there is none.
    // Its path has two slashes, because languageDir_ already ends with one, and the message must
    // contain it in just that form.
    for (const std::string name : {"missing", "folder", ""}) {
        const std::optional<std::string> failure = texts.LoadLanguage(languageDir_, name);
        ASSERT_TRUE(failure.has_value()) << name;
        EXPECT_NE(failure->find(languageDir_ + name + "/lang.txt"), std::string::npos) << *failure;
        // Name, captions and direction are checked together, so a load that replaced some of them
        // before failing would be noticed.
        EXPECT_EQ(texts.CurrentLanguage(), "ar");
        EXPECT_EQ(texts.TranslateText("Pause"), "R4");
        EXPECT_EQ(texts.TranslateText("ltr"), "rtl");
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The notice of a build set in the King Fahd Complex's font is the first
// line of the usual notice and the line that names that font, each as the
// language translates it; a language without that line shows it in English.
TEST(TextLookup, TranslatesTheNoticeOfEitherPageFont) {
    test::TempFolder dir;
    const auto name = [](std::size_t k) {
        std::string line = "L";
        line += std::to_string(k);
        return line;
    };
    // The line that names the font, wherever the added texts put it; a short
    // file ends before it.
    std::size_t fontLine = 0;
    // Zero can mean "not found" because the search starts at kLangLineCount, well above it. The
    // assertion below stops the test before the partial file would come out empty.
    for (std::size_t k = kLangLineCount; k < kShippedLangLineCount; ++k)
        if (EnglishLangLine(k) == kHafsPagesText) fontLine = k;
    ASSERT_GT(fontLine, 0u);
    std::string full, partial;
    for (std::size_t k = 0; k < kShippedLangLineCount; ++k) {
        const std::string line = k == 0 ? "ltr" : name(k);
        full += line + "\n";
        if (k < fontLine) partial += line + "\n";
    }
    dir.Write("full/lang.txt", full);
    dir.Write("partial/lang.txt", partial);
    const std::string last = name(fontLine);
    const struct {
        const char* language;
        std::string_view notice;
        std::string shown;
    } cases[] = {
        {"full", kAboutNotice, "L63\r\nL64"},
        {"full", kHafsAboutNotice, std::string("L63\r\n").append(last)},
        {"partial", kHafsAboutNotice, std::string("L63\r\n").append(kHafsPagesText)},
    };
    for (const auto& c : cases) {
        InterfaceTexts texts;
        ASSERT_EQ(texts.LoadLanguage(dir.Dir(), c.language), std::nullopt) << c.language;
        EXPECT_EQ(texts.TranslateText(c.notice), c.shown) << c.language;
    }
    // Which of the two notices applies depends on the build, so either is accepted here.
    EXPECT_TRUE(AboutNoticeOfThisBuild() == kAboutNotice || AboutNoticeOfThisBuild() == kHafsAboutNotice);
}

}  // namespace
}  // namespace velmora
