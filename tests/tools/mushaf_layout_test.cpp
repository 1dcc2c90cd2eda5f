// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/mushaf_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::layout {
namespace {

const std::string kNbsp = "\u00A0";
const std::string kBasmala = "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ";

std::string Digits(int n) {
    std::string out;
    for (const char d : std::to_string(n)) {
        out += '\xD9';  // U+0660 to U+0669 are D9 A0 to D9 A9
        out += static_cast<char>(0xA0 + (d - '0'));
    }
    return out;
}

// A whole layout: two opening pages as given, the rest filled with one
// short ayah per line of the last surah.
std::vector<std::string> Fixture(std::vector<std::string> opening) {
    int ayah = 0;
    opening.push_back("سُورَةُ النَّاسِ");
    opening.push_back(kBasmala);
    while (static_cast<int>(opening.size()) < kTotalLines) opening.push_back("قُلۡ" + kNbsp + Digits(++ayah) + " ");
    return opening;
}

const std::vector<std::string> kOpening = {
    "سُورَةُ الفَاتِحَةِ",
    "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ" + kNbsp + "١",
    "ٱلۡحَمۡدُ لِلَّهِ" + kNbsp + "٢ ۞" + kNbsp + "إِيَّاكَ ",
    "نَعۡبُدُ ",
    "نَسۡتَعِينُ" + kNbsp + "٣",
    "",
    "",
    "",
    "سُورَةُ البَقَرَةِ",
    "بِّسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ",  // an extra shadda, as before two surahs
    "الٓمٓ" + kNbsp + "١",
};

TEST(MushafLayout, NumbersPagesAndLines) {
    struct Case {
        int position, page, line;
    };
    for (const Case c : {Case{0, 1, 1}, {7, 1, 8}, {8, 2, 1}, {15, 2, 8}, {16, 3, 1}, {30, 3, 15}, {31, 4, 1},
                         {kTotalLines - 1, 604, 15}}) {
        int page = 0, line = 0;
        PageAndLineOf(c.position, page, line);
        EXPECT_EQ(page, c.page) << c.position;
        EXPECT_EQ(line, c.line) << c.position;
    }
    EXPECT_EQ(ArabicIndicNumber("٢٨٦"), 286);
    EXPECT_EQ(ArabicIndicNumber("28"), -1);
    EXPECT_EQ(ArabicIndicNumber(""), -1);
}

TEST(MushafLayout, FollowsAyahsAcrossLinesAndKnowsHeadingsAndBasmalas) {
    std::vector<std::string> raw = kOpening;
    raw.resize(16, "");
    raw[11] = "ذَٰلِكَ" + kNbsp + "٢";
    const MushafLayout layout = ParseMushafLayout(Fixture(raw));

    EXPECT_EQ(layout.lines[0].kind, LineKind::Heading);
    EXPECT_EQ(layout.lines[1].kind, LineKind::Text) << "surah 1's basmala is its first ayah";
    EXPECT_EQ(layout.lines[9].kind, LineKind::Basmala);
    EXPECT_EQ(layout.lines[9].surah, 2);

    ASSERT_GE(layout.ayahs.size(), 5u);
    const auto expectSpan = [&](size_t i, int surah, int ayah, int page, int first, int last) {
        const AyahSpan& s = layout.ayahs[i];
        EXPECT_EQ(s.surah, surah) << i;
        EXPECT_EQ(s.ayah, ayah) << i;
        EXPECT_EQ(s.page, page) << i;
        EXPECT_EQ(s.firstLine, first) << i;
        EXPECT_EQ(s.lastLine, last) << i;
    };
    expectSpan(0, 1, 1, 1, 2, 2);
    expectSpan(1, 1, 2, 1, 3, 3);
    expectSpan(2, 1, 3, 1, 3, 5);  // begins after the rub-el-hizb on line 3
    expectSpan(3, 2, 1, 2, 3, 3);
    expectSpan(4, 2, 2, 2, 4, 4);

    const std::vector<Word>& words = layout.lines[2].words;
    ASSERT_EQ(words.size(), 3u);
    EXPECT_FALSE(words[0].endsAyah);
    EXPECT_TRUE(words[1].endsAyah);
    EXPECT_EQ(words[1].ayah, 2);
    EXPECT_EQ(words[2].ayah, 3) << "the sign belongs to the ayah it opens";
    EXPECT_FALSE(words[2].endsAyah);
}

TEST(MushafLayout, RejectsBrokenData) {
    EXPECT_THROW(ParseMushafLayout({"سُورَةُ الفَاتِحَةِ"}), std::runtime_error) << "too few lines";

    std::vector<std::string> skipped = kOpening;
    skipped[4] = "نَسۡتَعِينُ" + kNbsp + "٤";
    skipped.resize(16, "");
    EXPECT_THROW(ParseMushafLayout(Fixture(skipped)), std::runtime_error) << "ayah 3 missing";

    std::vector<std::string> open = kOpening;
    open.resize(16, "");
    open.back() = "كَلِمَة";  // ayah left open at the end of page 2
    EXPECT_THROW(ParseMushafLayout(Fixture(open)), std::runtime_error);
}

}  // namespace
}  // namespace velmora::layout
