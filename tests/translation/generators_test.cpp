// SPDX-License-Identifier: GPL-3.0-or-later
// The build's checks on the shipped languages and translations: each breach
// must stop the build with a message that says where it is.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "tests/temp_folder.h"
#include "tools/languages/shipped_languages.h"
#include "tools/translations/shipped_translations.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

using language_gen::LangProblems;
using language_gen::ShippedLanguageFor;
using language_gen::SurahProblems;
using test::TempFolder;

// Tests the generators that check and write the shipped languages and translations. The helpers
// build a sound file, a case spoils one thing in it, and the problem texts or the exception must
// name the place. The language checks return a list of problems, while reading a translation
// throws on a breach. Files are read and written in temporary folders, so the source tree is not
// touched.
std::string Lines(std::vector<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The index is the line number used in the problem texts, which count from 0.
std::vector<std::string> EnglishLines() {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < kShippedLangLineCount; ++k) lines.emplace_back(EnglishShippedLine(k));
    return lines;
}

std::vector<std::string> SurahNames() {
    std::vector<std::string> names;
    for (int surah = 1; surah <= kSurahCount; ++surah) names.push_back(SurahName(SurahItems(), surah));
    return names;
}

// Looks for part of a message in the whole list, because one change can break several rules and
// the order of the problems does not matter here.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& problem : problems) {
        if (problem.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(LanguageChecksTest, TheEnglishFilesPass) {
    EXPECT_TRUE(LangProblems(language_gen::EnglishLangText(), ShippedLanguageFor("en")).empty());
    EXPECT_TRUE(SurahProblems(language_gen::EnglishSurahText(), ShippedLanguageFor("en")).empty());
}

TEST(LanguageChecksTest, EachBreachOfLangTxtIsReported) {
    // Returns the English file with one line replaced, so the rest still keeps the rules.
    const auto with = [](std::size_t line, std::string text) {
        std::vector<std::string> lines = EnglishLines();
        lines[line] = std::move(text);
        return Lines(lines);
    };
    std::vector<std::string> short1 = EnglishLines();
    short1.pop_back();
    const struct {
        std::string bytes;
        std::string code;
        std::string problem;
    } cases[] = {
        {Lines(short1), "en",
         std::to_string(kShippedLangLineCount - 1) + " lines instead of " +
             std::to_string(kShippedLangLineCount)},
        {with(0, "rtl"), "en", "line 0"},
        {with(0, "ltr"), "fa", "line 0"},
        {with(7, "Play"), "en", "line 7 has 0 \"&\""},
        {with(47, "Search"), "en", "line 47 has 0 \"&\" where English has 1"},
        {with(44, "&Fenêtre"), "en", "line 43 and lang.txt line 44 share the access key \"f\""},
        {with(3, "&Stop for now"), "en", "line 5 and lang.txt line 3 share the access key \"s\""},
        {with(5, "Stop&"), "en", "line 5 has \"&\" before no letter"},
        {with(30, ""), "en", "line 30 is empty"},
        {with(30, "Repeat: "), "en", "line 30 has blanks"},
        {with(55, "Velmora 2"), "en", "line 55"},
        {with(65, "Velmora 1.0.1 - "), "en", "line 65"},
        {with(47, "یافتن"), "ar", "U+06CC"},
        {with(47, "بحث كامل"), "fa", "U+0643"},
        {with(47, "تلاش ه"), "ur", "U+0647"},
        {"\xEF\xBB\xBF" + Lines(EnglishLines()), "en", "byte-order mark"},
        {with(1, "Res&ume\r"), "en", "CR line ends"},
        {Lines(EnglishLines()).substr(0, Lines(EnglishLines()).size() - 1), "en",
         "does not end with a line end"},
        {"ltr\n\xFF\n", "en", "not UTF-8"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = LangProblems(c.bytes, ShippedLanguageFor(c.code));
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem << "\n" << ::testing::PrintToString(problems);
    }
}

TEST(LanguageChecksTest, EachBreachOfSurahTxtIsReported) {
    // The index counts from 0 but the messages count surahs from 1, so index 2 is reported as
    // surah 3.
    const auto with = [](std::size_t index, std::string name) {
        std::vector<std::string> names = SurahNames();
        names[index] = std::move(name);
        return Lines(names);
    };
    std::vector<std::string> short113 = SurahNames();
    short113.pop_back();
    const struct {
        std::string bytes;
        std::string code;
        std::string problem;
    } cases[] = {
        {Lines(short113), "en", "113 names instead of 114"},
        {with(0, "Al-Fatiha?"), "en", "contains \"?\""},
        {with(2, ""), "en", "surah 3) is empty"},
        {with(3, "Al-Baqara"), "en", "repeats the name"},
        {with(36, "یس"), "ar", "U+06CC"},
        {with(17, "الكهف"), "fa", "U+0643"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = SurahProblems(c.bytes, ShippedLanguageFor(c.code));
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem << "\n" << ::testing::PrintToString(problems);
    }
}

TEST(LanguageChecksTest, NothingIsWrittenWhenALanguageFails) {
    const TempFolder dir;
    dir.Write("src/fr/lang.txt", Lines(EnglishLines()));
    // One name too many makes the French files fail, although English comes first in the list and
    // is sound.
    dir.Write("src/fr/surah.txt", Lines(SurahNames()) + "extra\n");
    EXPECT_THROW(language_gen::WriteShippedLanguages(dir.Path("src"), dir.Path("out"), {"en", "fr"}),
                 std::runtime_error);
    // The languages are all checked before the first write. Without that order, a failed run would
    // leave the English files behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out")));

    dir.Write("src/fr/surah.txt", Lines(SurahNames()));
    language_gen::WriteShippedLanguages(dir.Path("src"), dir.Path("out"), {"en", "fr"});
    EXPECT_EQ(dir.Read("out/fr/surah.txt"), Lines(SurahNames()));
    // No English files were put into "src": English comes from the program's own texts.
    EXPECT_EQ(dir.Read("out/en/lang.txt"), Lines(EnglishLines()));
}

// A quran_xx.json in the package's shape, one translation per ayah.
std::string PackageJson(int dropSurah = 0, const std::string& translation = "text") {
    // A dropSurah of 0 matches no surah, so nothing is left out. The translation is put into ayah
    // 2:5 unescaped and may therefore hold JSON escapes.
    std::string json = "[";
    for (int surah = 1; surah <= kSurahCount; ++surah) {
        // The lowered count goes into both "total_verses" and the verses themselves. The file
        // agrees with itself, and the shortfall shows only against the reference tables.
        const int count = SurahAyahCountOf(surah) - (surah == dropSurah ? 1 : 0);
        json += std::string(surah > 1 ? "," : "") + "{\"id\":" + std::to_string(surah) +
                ",\"total_verses\":" + std::to_string(count) + ",\"verses\":[";
        for (int ayah = 1; ayah <= count; ++ayah) {
            json += std::string(ayah > 1 ? "," : "") + "{\"id\":" + std::to_string(ayah) +
                    ",\"translation\":\"" + (surah == 2 && ayah == 5 ? translation : "text") + "\"}";
        }
        json += "]}";
    }
    return json + "]";
}

TEST(TranslationChecksTest, AWholeTranslationGivesOneLinePerAyah) {
    const TempFolder dir;
    dir.Write("quran_xx.json", PackageJson());
    const std::vector<std::string> lines = translation_gen::ReadTranslationLines(dir.Path("quran_xx.json"));
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kAyahCount));
}

TEST(TranslationChecksTest, GarbledReferencesBecomeTheLettersTheyName) {
    const struct {
        std::string text;
        std::string repaired;
    } cases[] = {
        // As the Bengali translation has them: "&#" become one character,
        // or "&" alone with "#" kept.
        {"খজ্জ\uA9A32497;র", "খজ্জুর"},
        {"সম্প্র\u07A6#2470;ায়ের", "সম্প্রদায়ের"},
        {"\uA9A32404;", "\u0964"},
        {"এক\uA9A32453; দুই \uA9A32503;", "একক দুই ে"},
        // Left as they are: a reference outside the two blocks, the number
        // after a Bengali letter or after ASCII, too few digits, no ";".
        {"\uA9A30065;", "\uA9A30065;"},
        {"ক2453;", "ক2453;"},
        {"&#2453;", "&#2453;"},
        {"x2453;", "x2453;"},
        {"\uA9A3245;", "\uA9A3245;"},
        {"\uA9A32453", "\uA9A32453"},
        {"\uA9A3#", "\uA9A3#"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translation_gen::RepairGarbledReferences(c.text), c.repaired) << c.text;
    }
    // And the file read puts them right.
    const TempFolder dir;
    // The same repair has to happen when a file is read, not just when the function is called
    // directly.
    dir.Write("quran_xx.json", PackageJson(0, "খজ্জ\uA9A32497;র"));
    const std::vector<std::string> lines = translation_gen::ReadTranslationLines(dir.Path("quran_xx.json"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kAyahCount));
    // Ayah 2:5 comes after the 7 ayahs of surah 1, and the list starts at 0, so it is at 7 + 5 - 1
    // = 11.
    EXPECT_EQ(lines[7 + 5 - 1], "খজ্জুর");
}

TEST(TranslationChecksTest, BreachesStopTheBuildNamingThePlace) {
    // The doubled backslash leaves \n as a JSON escape, which becomes a real line end once parsed.
    // An unclosed array has no surah to name, so its message must give the file name.
    const struct {
        std::string json;
        std::string where;
    } cases[] = {
        {PackageJson(7), "surah 7 has"},
        {PackageJson(0, "two\\nlines"), "surah 2 ayah 5 contains a line end"},
        {PackageJson(0, "  "), "surah 2 ayah 5 is empty"},
        {"[]", "0 surahs"},
        {"{\"x\": 1}", "not an array"},
        {"[", "quran_xx.json"},
    };
    for (const auto& c : cases) {
        const TempFolder dir;
        dir.Write("quran_xx.json", c.json);
        // EXPECT_THROW would check the type alone; the catch is needed to look for the place in
        // the message.
        try {
            translation_gen::ReadTranslationLines(dir.Path("quran_xx.json"));
            ADD_FAILURE() << "accepted: " << c.where;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
        }
    }
}

TEST(TranslationChecksTest, PropertiesNameTheTranslationWhereTheProgramFindsIt) {
    for (const translation_gen::ShippedTranslation& shipped : translation_gen::ShippedTranslations()) {
        const std::vector<std::string> lines = translation_gen::PropertiesLines(shipped);
        ASSERT_EQ(lines.size(), 4u);
        // Urdu is the one shipped translation expected to run from right to left.
        EXPECT_EQ(lines[1], shipped.code == "ur" ? "rtl" : "ltr") << shipped.code;
        EXPECT_EQ(lines[2], shipped.name);
        EXPECT_EQ(lines[3], shipped.fileName);
    }
    translation_gen::ShippedTranslation clash = translation_gen::ShippedTranslationFor("en");
    // A name that reads as a text direction is refused, even in capitals, since the direction has
    // a line of its own in the same file.
    clash.name = "LTR";
    EXPECT_THROW(translation_gen::PropertiesLines(clash), std::runtime_error);
    // Starts again from the sound entry, so that the bad file name is the one fault left.
    clash = translation_gen::ShippedTranslationFor("en");
    // The file name must not lead out of its folder.
    clash.fileName = "../x.txt";
    EXPECT_THROW(translation_gen::PropertiesLines(clash), std::runtime_error);
    // An unknown code throws and does not fall back to another translation.
    EXPECT_THROW(translation_gen::ShippedTranslationFor("xx"), std::runtime_error);
}

}  // namespace
}  // namespace velmora
