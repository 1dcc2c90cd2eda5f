// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/night_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "corpus/page_picture.h"

namespace velmora {
namespace {

// Thresholds of the accessibility guidance for text: 7:1 for body text at
// its strictest level, 4.5:1 at its usual one, and 3:1 for telling apart, by
// colour alone, a part of the text from the text around it.
TEST(NightPalette, KeepsTextAndMarkApartFromTheGroundAndEachOther) {
    struct Case {
        const char* pair;
        Colour a, b;
        double atLeast;
    };
    for (const Case c : {Case{"ink on the ground", kNightInk, kNightGround, 7.0},
                         {"mark on the ground", kNightMark, kNightGround, 4.5},
                         {"mark against the ink", kNightMark, kNightInk, 3.0}}) {
        EXPECT_GE(ContrastRatio(c.a, c.b), c.atLeast) << c.pair;
    }
    // The measure itself, at colours whose ratios are well known.
    struct Known {
        Colour a, b;
        double ratio;
    };
    for (const Known k : {Known{{0, 0, 0}, {255, 255, 255}, 21.0},
                          {{255, 255, 255}, {0, 0, 0}, 21.0},
                          {{119, 119, 119}, {255, 255, 255}, 4.48},
                          {{0, 0, 255}, {255, 255, 255}, 8.59},
                          {{90, 90, 57}, {90, 90, 57}, 1.0}}) {
        EXPECT_NEAR(ContrastRatio(k.a, k.b), k.ratio, 0.01)
            << int{k.a.red} << "," << int{k.a.green} << "," << int{k.a.blue};
    }
}

std::uint32_t WordAt(const PagePixels& pixels, int x, int y) {
    std::uint32_t word;
    std::memcpy(&word, pixels.Data() + static_cast<size_t>(y) * pixels.Stride() + x * 4, sizeof word);
    return word;
}

Colour ColourOf(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word)};
}

PixelView ViewOf(PagePixels& pixels) {
    return {pixels.Data(), pixels.Width(), pixels.Height(), pixels.Stride()};
}

std::vector<unsigned char> Bytes(const PagePixels& pixels) {
    return {pixels.Data(), pixels.Data() + static_cast<size_t>(pixels.Stride()) * pixels.Height()};
}

// Page 1 with the seventh ayah marked over three lines, and its night copies.
struct NightPage : ::testing::Test {
    void SetUp() override {
        day = LoadPagePixels(1);
        marked = LoadPagePixels(1);
        night = LoadPagePixels(1);
        markedNight = LoadPagePixels(1);
        ASSERT_TRUE(day && marked && night && markedNight);
        ColorLines(ViewOf(*marked), MarkedLines{6, 8, 254, 171});
        PaintNight(ViewOf(*day), ViewOf(*night));
        PaintNight(ViewOf(*marked), ViewOf(*markedNight));
    }
    std::optional<PagePixels> day, marked, night, markedNight;
};

TEST_F(NightPage, PaintsThePaperTheInkAndTheMarkInTheNightColours) {
    EXPECT_EQ(ColourOf(WordAt(*night, 1, 1)), kNightGround) << "the paper";
    // Each colour of the day picture by its lightness; the darkest is the full ink.
    std::map<int, Colour> byLightness;
    for (int y = 0; y < day->Height(); ++y) {
        for (int x = 0; x < day->Width(); ++x) {
            const Colour c = ColourOf(WordAt(*day, x, y));
            byLightness[c.red + c.green] = c;
            EXPECT_EQ(WordAt(*night, x, y) >> 24, 0xFFu) << x << "," << y;
        }
    }
    ASSERT_GE(byLightness.size(), 10u) << "the letters' soft edges";
    EXPECT_EQ(byLightness.begin()->second, kDayInk);
    EXPECT_EQ(byLightness.rbegin()->second, kDayPaper);
    // Find where each day colour stands, unmarked and marked.
    std::map<int, Colour> inkAt, markAt;
    for (int y = 0; y < day->Height(); ++y) {
        for (int x = 0; x < day->Width(); ++x) {
            const Colour d = ColourOf(WordAt(*day, x, y));
            inkAt[d.red + d.green] = ColourOf(WordAt(*night, x, y));
            if (WordAt(*marked, x, y) != WordAt(*day, x, y))
                markAt[d.red + d.green] = ColourOf(WordAt(*markedNight, x, y));
        }
    }
    EXPECT_EQ(inkAt.begin()->second, kNightInk);
    EXPECT_EQ(markAt.begin()->second, kNightMark);
    // From the thickest ink to the paper each shade is nearer the night
    // ground than the one before, so no two of the soft edges' shades fall together.
    for (const std::map<int, Colour>* ramp : {&inkAt, &markAt}) {
        std::optional<double> lighter;
        for (const auto& [lightness, colour] : *ramp) {
            const double contrast = ContrastRatio(colour, kNightGround);
            if (lighter) {
                EXPECT_LT(contrast, *lighter) << (ramp == &inkAt ? "ink" : "mark") << " " << lightness;
            }
            lighter = contrast;
        }
    }
}

TEST_F(NightPage, MarksExactlyWhereTheDayMarkIs) {
    int markedPixels = 0;
    for (int y = 0; y < day->Height(); ++y) {
        for (int x = 0; x < day->Width(); ++x) {
            const bool dayMarked = WordAt(*marked, x, y) != WordAt(*day, x, y);
            const bool nightMarked = WordAt(*markedNight, x, y) != WordAt(*night, x, y);
            ASSERT_EQ(nightMarked, dayMarked) << x << "," << y;
            markedPixels += dayMarked;
        }
    }
    EXPECT_GT(markedPixels, 1000);
}

TEST_F(NightPage, LeavesTheDayPixelsAsTheyWereAndPaintsInPlaceAlike) {
    const std::optional<PagePixels> fresh = LoadPagePixels(1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Bytes(*day), Bytes(*fresh)) << "painting a copy leaves the day page alone";
    PaintNight(ViewOf(*marked), ViewOf(*marked));
    EXPECT_EQ(Bytes(*marked), Bytes(*markedNight));
}

TEST(NightPalette, PaintsOnlyWhatBothViewsHold) {
    // Two rows of three pixels in rows of four: the spare pixel and a spare
    // row of the night view stay as they were.
    std::vector<std::uint32_t> dayWords(8, 0xFF000000u | 0x181612u);
    std::vector<std::uint32_t> nightWords(12, 0x12345678u);
    PaintNight({reinterpret_cast<std::uint8_t*>(dayWords.data()), 3, 2, 16},
               {reinterpret_cast<std::uint8_t*>(nightWords.data()), 4, 3, 16});
    for (size_t i = 0; i < nightWords.size(); ++i) {
        const bool painted = i < 8 && i % 4 < 3;
        EXPECT_EQ(nightWords[i] == 0x12345678u, !painted) << i;
    }
    PaintNight({}, {reinterpret_cast<std::uint8_t*>(nightWords.data()), 4, 3, 16});
}

}  // namespace
}  // namespace velmora
