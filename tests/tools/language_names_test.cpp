// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/language_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::corpus_gen {
namespace {

// Checks that ParseNativeNames maps codes to native names out of JavaScript source, in either
// quote style, and that LanguageNames turns such a map into the ordered table.
TEST(LanguageNames, ParsesTheDataModulesEntries) {
    const auto names = ParseNativeNames(R"(const LANGUAGES_LIST = {
  aa: {
    name: 'Afar',
    nativeName: 'Afaraf',
  },
  gn: {
    name: 'Guaraní',
    nativeName: "Avañe'ẽ",
  },
  ar: { name: 'Arabic', nativeName: 'العربية' },
};)");
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at("aa"), "Afaraf");
    EXPECT_EQ(names.at("gn"), "Avañe'ẽ");
    EXPECT_EQ(names.at("ar"), "العربية");
}

TEST(LanguageNames, FollowTheTableOrderWithOurOwnCorrections) {
    std::map<std::string, std::string> names;
    for (const std::string& code : LanguageCodes()) names[code] = "name of " + code;
    names["ie"] = "Interlingue";
    // These two codes may be missing from the map: the table still comes out with 185 names.
    names.erase("bh");
    names.erase("vk");
    const std::vector<std::string> table = LanguageNames(names);
    ASSERT_EQ(table.size(), 185u);
    EXPECT_EQ(table.front(), "name of ab");
    EXPECT_EQ(table[68], "Interlingua") << "ie is listed as Interlingua";
    EXPECT_EQ(table[19], "भोजपुरी");

    // A code without a name of its own to fall back on must throw, not leave a gap.
    names.erase("en");
    EXPECT_THROW(LanguageNames(names), std::runtime_error);
}

}  // namespace
}  // namespace velmora::corpus_gen
