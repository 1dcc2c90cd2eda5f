// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/text_scale.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Pins the text scale worked out from a desktop's DPI or scale string, the rounding of scaled
// lengths and the family name cut from a font description.
TEST(TextScale, TheDesktopsResolutionScalesTheDesignNeverBelowItself) {
    struct Case {
        double dpi;
        const char* dpiScale;
        double expected;
    };
    // A usable DPI is divided by 96 and beats the string, so 144 with "2" gives 1.5; 1000 / 96 is
    // about 10.4 and is held to 4.
    const Case cases[] = {
        {96, "", 1},   {120, "", 1.25}, {144, "", 1.5},   {72, "", 1},    {192, "", 2},
        {-1, "", 1},   {0, "", 1},      {-1, "1.5", 1.5}, {-1, "0.5", 1}, {-1, "garbage", 1},
        {-1, "-2", 1}, {144, "2", 1.5}, {1000, "", 4},    {-1, "inf", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextScaleOf(c.dpi, c.dpiScale), c.expected) << c.dpi << " " << c.dpiScale;
    EXPECT_EQ(Scaled(212, 1.5), 318);
    // 13.75 becomes 14, where truncation would give 13.
    EXPECT_EQ(Scaled(11, 1.25), 14);
    EXPECT_EQ(Scaled(531, 1), 531);
}

TEST(TextScale, TheFamilyOfTheDesktopsFont) {
    const std::pair<const char*, const char*> cases[] = {
        {"Cantarell 11", "Cantarell"},
        {"DejaVu Sans Bold 10", "DejaVu Sans"},
        {"Noto Sans Italic 12", "Noto Sans"},
        {"Sans 10", "Sans"},
        {"", "Sans"},
        {"13", "Sans"},
    };
    for (const auto& [name, family] : cases) EXPECT_EQ(FontFamilyOf(name), family) << name;
}

}  // namespace
}  // namespace velmora
