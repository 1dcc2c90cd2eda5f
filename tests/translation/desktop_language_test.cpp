// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/desktop_language.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks how the desktop's LANGUAGE and LANG values choose a language folder, and how a locale is
// cut to its language part. The names in LANGUAGE are tried in order before LANG; for each, a
// folder of exactly that name wins over one for its language part. If nothing matches, LANG comes
// back unchanged, encoding included. The functions get these values as arguments, so the tests do
// not touch the environment.
TEST(DesktopLanguage, TheSessionsLocaleNamesTheFolder) {
    const std::vector<std::string> shipped = {"ar", "en", "fa", "fr", "id", "tr", "ur"};
    // There is no plain "pt" folder, so pt_PT.UTF-8 finds nothing although pt_BR.UTF-8 exists:
    // another territory's folder is not used instead.
    const std::vector<std::string> withTerritory = {"en", "fr", "fr_CA", "pt_BR.UTF-8", "sr@latin", "sr"};
    struct Case {
        const char* name;
        // Null means no folders at all.
        const std::vector<std::string>* folders;
        const char* languageList;
        const char* lang;
        const char* expected;
    };
    // In "de_DE:pt:tr_TR:ar" the first two names match no shipped folder and tr_TR is cut to "tr",
    // which does, so "ar" is not reached. Empty names between colons are passed over.
    const Case cases[] = {
        {"a bare code matches as it always did", &shipped, "", "fr", "fr"},
        {"territory and encoding", &shipped, "", "fr_FR.UTF-8", "fr"},
        {"Arabic session", &shipped, "", "ar_SA.UTF-8", "ar"},
        {"Persian session", &shipped, "", "fa_IR.UTF-8", "fa"},
        {"territory without encoding", &shipped, "", "tr_TR", "tr"},
        {"encoding without territory", &shipped, "", "id.UTF-8", "id"},
        {"a modifier", &shipped, "", "ur_PK@saaki", "ur"},
        {"an exact folder wins over its language part", &withTerritory, "", "fr_CA", "fr_CA"},
        {"an exact folder with its encoding", &withTerritory, "", "pt_BR.UTF-8", "pt_BR.UTF-8"},
        {"an exact folder with a modifier", &withTerritory, "", "sr@latin", "sr@latin"},
        {"another territory falls to the language", &withTerritory, "", "fr_BE.UTF-8", "fr"},
        {"no folder of the language part: LANG as it was", &withTerritory, "", "pt_PT.UTF-8", "pt_PT.UTF-8"},
        {"an unknown language: LANG as it was", &shipped, "", "de_DE.UTF-8", "de_DE.UTF-8"},
        {"the C locale", &shipped, "", "C.UTF-8", "C.UTF-8"},
        {"nothing set", &shipped, "", "", ""},
        {"LANGUAGE comes before LANG", &shipped, "fa", "fr_FR.UTF-8", "fa"},
        {"the first of LANGUAGE that matches", &shipped, "de_DE:pt:tr_TR:ar", "fr_FR.UTF-8", "tr"},
        {"LANGUAGE matching nothing leaves LANG", &shipped, "de:nl_NL", "ar_EG.UTF-8", "ar"},
        {"empty names in LANGUAGE", &shipped, "::id:", "", "id"},
        {"LANGUAGE alone", &shipped, "ur_PK", "", "ur"},
        {"LANGUAGE matching nothing and no LANG", &shipped, "de", "", ""},
        {"case is kept: no folder FR", &shipped, "", "FR_fr", "FR_fr"},
        {"no folders at all", nullptr, "fr", "fr_FR.UTF-8", "fr_FR.UTF-8"},
    };
    const std::vector<std::string> none;
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopLanguage(c.folders ? *c.folders : none, c.languageList, c.lang), c.expected)
            << c.name;
    }
}

TEST(DesktopLanguage, TheLanguagePartOfALocale) {
    // The cut is at the first underscore, dot or at sign. A locale that starts with one has an
    // empty language part.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"},   {"sr@latin", "sr"}, {"ar", "ar"},
        {"de.ISO-8859-1", "de"}, {"_FR", ""},        {"", ""},
    };
    for (const auto& [locale, part] : cases) EXPECT_EQ(LocaleLanguagePart(locale), part) << locale;
}

}  // namespace
}  // namespace velmora
