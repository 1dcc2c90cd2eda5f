// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/kashida.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

constexpr const char* kTatweel = "\u0640";

// The word with a marker where each place is, to compare whole pictures of a word.
std::string Places(const std::string& word) {
    std::string out = word;
    const std::vector<KashidaPoint> points = KashidaPoints(word);
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        std::string mark(1, '|');
        mark += std::to_string(p->rank);
        out.insert(p->offset, mark);
    }
    return out;
}

TEST(Kashida, FindsPlacesBetweenJoinedLettersAfterTheirMarks) {
    struct Case {
        const char* word;
        const char* places;
    };
    for (const Case c : {
             Case{"بِسۡمِ", "بِ|4سۡ|0مِ"},  // after seen is best
             {"كِتَٰبَ", "كِ|4تَٰ|4بَ"},      // the marks stay on their letter
             {"قَالَ", "قَ|2الَ"},        // before a final alef
             {"رَحۡمَةٗ", "رَحۡ|4مَ|1ةٗ"},    // before a final teh marbuta
             {"دَارٌ", "دَارٌ"},          // no letter joins the next
             {"لَا", "لَا"},            // lam-alef stays whole
             {"ٱلۡأَرۡضِ", "ٱلۡأَرۡضِ"},      // also with hamza and marks
             {"ٱللَّهِ", "ٱللَّهِ"},        // nor the name of Allah
             {"لِلَّهِ", "لِلَّهِ"},
             {"ٱلۡـَٔاخِرَةِ", "ٱلۡـَٔاخِ|4رَةِ"},  // nothing beside a tatweel already there
         }) {
        EXPECT_EQ(Places(c.word), c.places) << c.word;
    }
}

TEST(Kashida, LengthensWithOneStrokeAtTheBestPlace) {
    EXPECT_EQ(Lengthened("بِسۡمِ", 2), std::string("بِسۡ") + kTatweel + kTatweel + "مِ");
    EXPECT_EQ(Lengthened("بِسۡمِ", 0), "بِسۡمِ");
    EXPECT_EQ(Lengthened("دَارٌ", 3), "دَارٌ") << "a word without a place stays as it is";

    // Of equal ranks the place nearest the end of the word is best.
    EXPECT_EQ(BestKashidaPoint("كِتَٰبَ")->offset, std::string("كِتَٰ").size());

    // However long, a word takes one stroke.
    std::string expected = "بِسۡ";
    for (int i = 0; i < kLongestStroke + 2; ++i) expected += kTatweel;
    EXPECT_EQ(Lengthened("بِسۡمِ", kLongestStroke + 2), expected + "مِ");
}

TEST(Kashida, CountsLettersButNotMarks) {
    EXPECT_EQ(LetterCount("بِسۡمِ"), 3);
    EXPECT_EQ(LetterCount("ٱلۡـَٔاخِرَةِ"), 6);
    EXPECT_EQ(LetterCount(""), 0);
}

}  // namespace
}  // namespace velmora::render
