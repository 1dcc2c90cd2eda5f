// SPDX-License-Identifier: GPL-3.0-or-later
// The languages and translations laid out in the ready-to-run folder, read
// back through the program's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "tests/corpus_once.h"
#include "translation/interface_languages.h"
#include "translation/written_translation.h"

namespace velmora {
namespace {

// Loads the shipped language and translation folders through the program's own loaders and
// compares the results with the raw files and the built-in tables. The interface tests first read
// lang.txt and surah.txt line by line, then load the same folder and check that the loaded texts
// agree. The translation test walks from the language list to a language to its files, passing the
// folder and properties from one step to the next. The folder paths come from compile-time macros
// and get a "/" here, because file names are appended to the language path directly.
const std::string kLanguageDir = VELMORA_SHIPPED_LANGUAGE_DIR "/";
const std::string kTranslationDir = VELMORA_SHIPPED_TRANSLATION_DIR "/";

using test::Corpus;

// The menu caption of a language code: "&" and the language's own name.
std::string Caption(const std::string& code) {
    return std::string("&").append(LanguageNameOf(Corpus(), code).value());
}

TEST(ShippedLanguagesTest, EveryLanguageIsCompleteAndReadsInItsDirection) {
    // The first four captions are spelled out and pin the exact menu text. The last three come
    // from the corpus, so for them the test proves that menu and name table agree, not what the
    // name is.
    const struct {
        std::string code;
        std::string caption;
        std::string direction;
    } languages[] = {
        {"en", "&English", "ltr"},    {"ar", "&العربية", "rtl"},    {"fa", "&فارسی", "rtl"},
        {"ur", "&اردو", "rtl"},       {"fr", Caption("fr"), "ltr"}, {"id", Caption("id"), "ltr"},
        {"tr", Caption("tr"), "ltr"},
    };
    const std::vector<LanguageMenuItem> items = ScanInterfaceLanguages(Corpus(), kLanguageDir);
    // The rows are all different, so an equal count plus one find for each row means the menu
    // holds exactly these items, in whatever order the folders were listed.
    EXPECT_EQ(items.size(), std::size(languages));
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        EXPECT_NE(std::find(items.begin(), items.end(), LanguageMenuItem{language.caption, language.code}),
                  items.end());

        const LineList lang = SplitLines(*ReadWholeFile(kLanguageDir + language.code + "/lang.txt").value);
        EXPECT_EQ(lang.size(), kShippedLangLineCount);
        const LineList names = SplitLines(*ReadWholeFile(kLanguageDir + language.code + "/surah.txt").value);
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kSurahCount));
        // The count above would still be right if a name in the middle were blank.
        EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }));

        const Outcome<InterfaceLanguageFiles> loaded = LoadInterfaceLanguage(kLanguageDir, language.code);
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value->texts.TranslateText("ltr"), language.direction);
        EXPECT_EQ(loaded.value->surahItems.front(), "1- " + names.front());
        EXPECT_EQ(loaded.value->surahItems.back(), "114- " + names.back());
        EXPECT_TRUE(loaded.value->texts.TranslateText(kMainWindowTitle).starts_with("Velmora 1.0.1 - "));
    }
}

TEST(ShippedLanguagesTest, EnglishIsTheProgramsOwnTexts) {
    const LineList lang = SplitLines(*ReadWholeFile(kLanguageDir + "en/lang.txt").value);
    ASSERT_EQ(lang.size(), kShippedLangLineCount);
    for (std::size_t k = 0; k < kShippedLangLineCount; ++k) EXPECT_EQ(lang[k], EnglishShippedLine(k)) << k;
    EXPECT_EQ(lang[43], "&File") << "the menus keep their designed access keys";
    const Outcome<InterfaceLanguageFiles> english = LoadInterfaceLanguage(kLanguageDir, "en");
    ASSERT_TRUE(english) << english.error;
    EXPECT_EQ(english.value->surahItems, SurahItems());
}

TEST(ShippedTranslationsTest, EveryTranslationHasALineForEveryAyah) {
    const std::vector<std::string> languages = TranslationLanguageTexts(Corpus(), kTranslationDir);
    EXPECT_EQ(languages.size(), 10u);
    for (const std::string& text : languages) {
        SCOPED_TRACE(text);
        const Outcome<TranslationLanguage> language =
            LoadTranslationLanguage(Corpus(), kTranslationDir, text);
        ASSERT_TRUE(language) << language.error;
        // Only the folder "ur" is expected to read right to left. Shipping another translation of
        // that direction means extending this condition.
        EXPECT_EQ(language.value->direction,
                  language.value->folder == "ur" ? TextDirection::RightToLeft : TextDirection::LeftToRight);
        // With no names the loop below would check nothing and still pass.
        ASSERT_FALSE(language.value->names.empty());
        for (const std::string& name : language.value->names) {
            const Outcome<TranslationFile> file = LoadTranslationFile(kTranslationDir, language.value->folder,
                                                                      language.value->properties, name);
            ASSERT_TRUE(file) << file.error;
            EXPECT_EQ(file.value->notice, std::nullopt) << name;
            const LineList& lines = file.value->lines;
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(kAyahCount)) << name;
            EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.empty();
            })) << name;
        }
    }
}

}  // namespace
}  // namespace velmora
