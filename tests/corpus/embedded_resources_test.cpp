// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/embedded_resources.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks that a resource is found by type and name in any letter case, always as the same stored
// bytes, and that an unknown pair gives none.
TEST(FindResource, MatchesTypeAndNameWithoutRegardToCase) {
    const auto stored = FindResource("TEXTS", "TXTSORANO");
    ASSERT_TRUE(stored);
    for (const auto& [type, name] : {std::pair{"Texts", "txtSoraNo"}, {"texts", "TxTsOrAnO"}}) {
        const auto found = FindResource(type, name);
        ASSERT_TRUE(found) << type << "/" << name;
        EXPECT_EQ(found->View().data(), stored->View().data()) << "the same bytes, not a copy";
    }
}

TEST(FindResource, GivesNoneForWhatIsNotThere) {
    EXPECT_FALSE(FindResource("Texts", "txtNothing"));
    EXPECT_FALSE(FindResource("Sounds", "txtSoraNo"));
    // The name is compared as a whole and not resolved like a path, so this finds nothing.
    EXPECT_FALSE(FindResource("Texts", "../TEXTS/TXTSORANO"));
    EXPECT_FALSE(FindResource("", ""));
}

}  // namespace
}  // namespace velmora
