// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/typed_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// Feeds TypedNumber digits with chosen times and 604 as the largest number, and checks what each
// key returns, so a sequence is tested at every step.
TEST(TypedNumber, DigitsMakeANumberUntilAPauseOrThePastTheLargest) {
    struct Key {
        int digit;
        std::int64_t atMs;
        std::optional<int> number;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
    };
    // 6, 0, 5 would make 605, over 604, so the third key gives 5 alone. A gap of exactly kPauseMs
    // still joins the digits; one millisecond more starts anew.
    const Case cases[] = {
        {"one digit", {{7, 0, 7}}},
        {"three digits", {{6, 0, 6}, {0, 100, 60}, {4, 200, 604}}},
        {"a pause starts anew", {{5, 0, 5}, {0, 100, 50}, {3, 100 + TypedNumber::kPauseMs + 1, 3}}},
        {"just within the pause", {{5, 0, 5}, {1, TypedNumber::kPauseMs, 51}}},
        {"past the largest starts anew with the digit", {{6, 0, 6}, {0, 10, 60}, {5, 20, 5}}},
        {"a lone 0 is no number", {{0, 0, std::nullopt}, {4, 10, 4}}},
        {"0 after a number past the largest", {{6, 0, 6}, {1, 10, 61}, {0, 20, std::nullopt}, {2, 30, 2}}},
        {"not a digit", {{10, 0, std::nullopt}, {-1, 10, std::nullopt}}},
    };
    for (const Case& c : cases) {
        TypedNumber typed;
        for (const Key& key : c.keys) {
            EXPECT_EQ(typed.Type(key.digit, key.atMs, 604), key.number) << c.what << ", digit " << key.digit;
        }
    }
    TypedNumber typed;
    typed.Type(4, 0, 604);
    EXPECT_TRUE(typed.Typing());
    // Without the reset the 2, only 1 ms after the 4, would make 42.
    typed.Reset();
    EXPECT_FALSE(typed.Typing());
    EXPECT_EQ(typed.Type(2, 1, 604), 2) << "a reset starts anew";
}

}  // namespace
}  // namespace velmora
