// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/go_to.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "corpus/reference_tables.h"
#include "corpus/where_lists.h"

namespace velmora {
namespace {

// The shipped language's surah names, one a line after a byte-order mark.
std::vector<std::string> ShippedSurahNames(const std::string& code) {
    const std::string path = std::string(VELMORA_SHIPPED_LANGUAGE_DIR) + "/" + code + "/surah.txt";
    gchar* contents = nullptr;
    gsize length = 0;
    // A file that cannot be read gives an empty list. The test over the shipped languages catches
    // this by comparing the size with kSurahCount.
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return {};
    const std::unique_ptr<gchar, decltype(&g_free)> owned(contents, g_free);
    std::string text(contents, length);
    // Left in place, the mark's three bytes would become part of the first surah's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> names;
    size_t begin = 0;
    while (begin < text.size()) {
        // Either CR or LF ends a name, and the search below skips the whole run of them, so CRLF
        // counts once and blank lines between names vanish. In "A\r\nB\n" the first name ends at
        // 1, the next begins at 3, and after "B" nothing but line ends is left, which ends the
        // loop.
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        names.push_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of("\r\n", end);
        if (begin == std::string::npos) break;
    }
    return names;
}

std::vector<std::string> BuiltInNames() {
    std::vector<std::string> names;
    // Surahs count from 1 and the list from 0, so surah n stands at n - 1, the same layout as the
    // shipped and the Arabic lists.
    for (int n = 1; n <= kSurahCount; ++n) names.push_back(SurahName(SurahItems(), n));
    return names;
}

// The interface language's words for page, juz and hizb, as the main window
// takes them from its captions.
struct LanguageWords {
    std::string page, juz, hizb;
};

// The words as the main window gives them: the interface language's names,
// the built-in ones, the Arabic ones, and its words for page, juz and hizb.
GoToWords WordsOf(const std::string& code, const LanguageWords& language) {
    GoToWords words;
    // For English no file is read, and the built-in names come first in the list.
    if (code != "en") words.surahNames.push_back(ShippedSurahNames(code));
    words.surahNames.push_back(BuiltInNames());
    // The Arabic names are added for every language, which is what lets "البقرة ٢٥٥" be understood
    // with an English interface.
    words.surahNames.emplace_back(kArabicSurahNames.begin(), kArabicSurahNames.end());
    words.pageWords = {language.page};
    words.juzWords = {language.juz};
    words.hizbWords = {language.hizb};
    return words;
}

// A row names the interface language, the text as typed and the expected place. Surah and ayah are
// 0 in a place that is a page, and the page is 0 in a place that is an ayah.
struct Case {
    const char* language;
    const char* typed;
    std::optional<GoToPlace> place;  // none: the text names no place
};

std::optional<GoToPlace> AyahAt(int surah, int ayah) {
    return GoToPlace{surah, ayah, 0};
}
std::optional<GoToPlace> PageAt(int page) {
    return GoToPlace{0, 0, page};
}

TEST(GoTo, WhatIsTypedInEachLanguage) {
    // Each language used in the rows below needs an entry here, because the lookup with at()
    // throws for an unknown code.
    const std::map<std::string, LanguageWords> languageWords = {
        {"en", {"Page", "Juz", "Hizb"}}, {"ar", {"الصفحة", "الجزء", "الحزب"}},
        {"fa", {"صفحه", "جزء", "حزب"}},  {"ur", {"صفحہ", "پارہ", "حزب"}},
        {"fr", {"Page", "Juz", "Hizb"}}, {"id", {"Halaman", "Juz", "Hizb"}},
        {"tr", {"Sayfa", "Cüz", "Hizb"}}};
    // The rows fix how readings are told apart. A number alone is a page, two numbers are surah
    // and ayah, and a name alone means its first ayah. A name followed by a full reference must
    // agree with it: "Al-Baqara 2:255" is accepted and "Al-Baqara 3:255" is not. Juz and hizb lead
    // to the ayah they begin with, so "Juz 16" gives 18:75. The letter that stands for page
    // follows the language: p in French, h in Indonesian, s in Turkish. Numbers past the end, such
    // as page 605 or hizb 61, name no place.
    const Case cases[] = {
        {"en", "2:255", AyahAt(2, 255)},
        {"en", " 2 255 ", AyahAt(2, 255)},
        {"en", "2.255", AyahAt(2, 255)},
        {"en", "114:6", AyahAt(114, 6)},
        {"en", "2:287", std::nullopt},  // Al-Baqara has 286 ayahs
        {"en", "115:1", std::nullopt},
        {"en", "0:1", std::nullopt},
        {"en", "2:0", std::nullopt},
        {"en", "50", PageAt(50)},
        {"en", "p 50", PageAt(50)},
        {"en", "p50", PageAt(50)},
        {"en", "Page 604", PageAt(604)},
        {"en", "p 605", std::nullopt},
        {"en", "0", std::nullopt},
        {"en", "baq", AyahAt(2, 1)},
        {"en", "Al-Baqara", AyahAt(2, 1)},
        {"en", "al baqara 255", AyahAt(2, 255)},
        {"en", "Al-Baqara 2:255", AyahAt(2, 255)},  // a copied reference
        {"en", "Al-Baqara 3:255", std::nullopt},
        {"en", "imran 7", AyahAt(3, 7)},
        {"en", "nas", AyahAt(114, 1)},
        {"en", "البقرة ٢٥٥", AyahAt(2, 255)},
        {"en", "zzz", std::nullopt},
        {"en", "1 2 3", std::nullopt},
        {"en", "", std::nullopt},
        {"en", "99999:1", std::nullopt},
        {"en", "juz 30", AyahAt(78, 1)},
        {"en", "Juz 16", AyahAt(18, 75)},
        {"en", "juz 31", std::nullopt},
        {"en", "hizb 5", AyahAt(2, 253)},
        {"en", "hizb 60", AyahAt(87, 1)},
        {"en", "hizb 61", std::nullopt},
        {"en", "jinn 3",
         AyahAt(72, 3)},  // a surah, not a juz: only "page" stands for itself by its first letter
        {"ar", "٢:٢٥٥", AyahAt(2, 255)},
        {"ar", "٢ ٢٥٥", AyahAt(2, 255)},
        {"ar", "البقرة", AyahAt(2, 1)},
        {"ar", "بقر", AyahAt(2, 1)},
        {"ar", "البقره ٢٨٦", AyahAt(2, 286)},
        {"ar", "عمران", AyahAt(3, 1)},
        {"ar", "الصفحة ٥٠", PageAt(50)},
        {"ar", "صفحة ٥٠", PageAt(50)},
        {"ar", "ص ٥٠", PageAt(50)},
        {"ar", "٥٠", PageAt(50)},
        {"ar", "baq", AyahAt(2, 1)},
        {"ar", "الجزء ٣٠", AyahAt(78, 1)},
        {"ar", "جزء ٢", AyahAt(2, 142)},
        {"ar", "حزب ٥", AyahAt(2, 253)},
        {"fa", "۲:۲۵۵", AyahAt(2, 255)},  // Persian digits
        {"fa", "صفحه ۵۰", PageAt(50)},
        {"fa", "یس", AyahAt(36, 1)},  // Persian yeh in Ya-Sin
        {"ur", "صفحہ ۱۰", PageAt(10)},
        {"ur", "پارہ 2", AyahAt(2, 142)},
        {"fr", "Âl-‘Imrân 2", AyahAt(3, 2)},
        {"fr", "imran", AyahAt(3, 1)},
        {"fr", "p 50", PageAt(50)},
        {"id", "Halaman 3", PageAt(3)},
        {"id", "h 3", PageAt(3)},
        {"tr", "Bakara 255", AyahAt(2, 255)},
        {"tr", "bak", AyahAt(2, 1)},
        {"tr", "al-i imran 5", AyahAt(3, 5)},  // "Âl-i İmrân" without its marks
        {"tr", "sayfa 50", PageAt(50)},
        {"tr", "s 50", PageAt(50)},
        {"tr", "cüz 16", AyahAt(18, 75)},
    };
    for (const Case& c : cases) {
        const std::optional<GoToPlace> got =
            ParseGoTo(c.typed, WordsOf(c.language, languageWords.at(c.language)));
        const std::string what = std::string(c.language) + " \"" + c.typed + "\"";
        // Must stop the test on a mismatch, since both optionals are dereferenced below. When both
        // are empty, the agreement itself is the result and the row is done.
        ASSERT_EQ(got.has_value(), c.place.has_value()) << what;
        if (!got) continue;
        EXPECT_EQ(got->surah, c.place->surah) << what;
        EXPECT_EQ(got->ayah, c.place->ayah) << what;
        // Comparing the page in every row also makes sure that an ayah result carries no page, and
        // the other way round.
        EXPECT_EQ(got->page, c.place->page) << what;
    }
}

TEST(GoTo, EveryNameOfEveryShippedLanguageFindsItsSurah) {
    for (const std::string code : {"ar", "fa", "ur", "fr", "id", "tr"}) {
        const std::vector<std::string> names = ShippedSurahNames(code);
        // Guards the indexing by n - 1 below, and fails plainly when the file is missing or has a
        // name too many or too few.
        ASSERT_EQ(names.size(), static_cast<size_t>(kSurahCount)) << code;
        for (int n = 1; n <= kSurahCount; ++n) {
            // Part of a name is enough to find a surah, so a complete name has to win over others
            // that contain it. The one-letter Arabic name of surah 38, for example, also occurs
            // inside longer names.
            const std::optional<GoToPlace> got = ParseGoTo(names[n - 1], WordsOf(code, {"x", "y", "z"}));
            ASSERT_TRUE(got.has_value()) << code << " " << names[n - 1];
            EXPECT_EQ(got->surah, n) << code << " " << names[n - 1];
        }
    }
    // The same demand for the Arabic names under an English interface, where they come from the
    // list that WordsOf adds last.
    for (int n = 1; n <= kSurahCount; ++n) {
        const std::optional<GoToPlace> got =
            ParseGoTo(kArabicSurahNames[n - 1], WordsOf("en", {"Page", "Juz", "Hizb"}));
        ASSERT_TRUE(got.has_value()) << kArabicSurahNames[n - 1];
        EXPECT_EQ(got->surah, n) << kArabicSurahNames[n - 1];
    }
}

TEST(GoTo, DigitsOfEveryScriptAndFoldedNames) {
    // Arabic, Persian and Devanagari digits are mapped one by one, and the spaces between them
    // stay.
    EXPECT_EQ(WithAsciiDigits("٠١٢٣٤٥٦٧٨٩ ۰۱۲۳۴۵۶۷۸۹ १२"), "0123456789 0123456789 12");
    // Folding drops case, hyphens, spaces and vowel marks and reduces an alef with madda to a
    // plain alef, so different spellings of a name compare equal.
    EXPECT_EQ(FoldedName("Al-Baqara"), "albaqara");
    EXPECT_EQ(FoldedName("آل عِمْرَان"), "العمران");
    // A byte that is not valid UTF-8 folds to an empty name.
    EXPECT_EQ(FoldedName("\xFF"), "");
}

}  // namespace
}  // namespace velmora
