// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/quran_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::corpus_gen {
namespace {

// Tests the functions that prepare Quran text: they cut the basmala prefix, the rub-el-hizb and
// byte-order marks, fold text to its search form, and test characters against allowed sets. The
// functions take a string and return a result without shared state, so the cases are independent.
const std::string kBasmala = "بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ";

// The prefix has to be there, with a space and more text after it. Anything else throws, so a
// wrong source text is not passed on unchanged.
TEST(QuranText, RemovesTheBasmalaPrefixOnly) {
    EXPECT_EQ(WithoutBasmalaPrefix(kBasmala + " الم", kBasmala), "الم");
    EXPECT_THROW(WithoutBasmalaPrefix("الم", kBasmala), std::runtime_error);
    EXPECT_THROW(WithoutBasmalaPrefix(kBasmala, kBasmala), std::runtime_error) << "nothing after it";
    EXPECT_THROW(WithoutBasmalaPrefix(kBasmala + "x", kBasmala), std::runtime_error) << "no word break";
}

// One space goes with the sign, before or after it. In the middle of a verse that leaves one space
// between the words, and at either end it leaves none.
TEST(QuranText, DropsRubElHizbWithOneAdjacentSpace) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c :
         {Case{"۞ إِنَّ", "إِنَّ"}, {"قَالَ ۞ إِنَّ", "قَالَ إِنَّ"}, {"قَالَ ۞", "قَالَ"}, {"بلا علامة", "بلا علامة"}}) {
        EXPECT_EQ(WithoutRubElHizb(c.in), c.out) << c.in;
    }
}

TEST(QuranText, ByteOrderMarksGo) {
    EXPECT_EQ(WithoutByteOrderMarks("\uFEFFبِسْمِ"), "بِسْمِ");
}

// Vowel marks and pause signs go, alef forms become a plain alef, and blanks are trimmed and
// joined into one.
TEST(QuranText, SearchFormKeepsLettersAndSingleSpaces) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : {
             Case{"الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ", "الحمد لله رب العالمين"},
             {"أُنْزِلَ إِلَيْكَ", "انزل اليك"},              // hamza alefs
             {"الْآخِرَةِ", "الاخرة"},                    // madda alef
             {"ٱلرَّحْمَـٰنِ", "الرحمن"},                   // wasla, tatweel, superscript alef
             {"يُؤْمِنُونَ", "يؤمنون"},                    // seated hamza stays a letter
             {"لَا رَيْبَ ۛ فِيهِ ۛ هُدًى", "لا ريب فيه هدى"},  // pause signs and their spaces
             {" ۞ قَالَ  ", "قال"},
         }) {
        EXPECT_EQ(SearchForm(c.in), c.out) << c.in;
    }
}

// The result is the code point of the first character outside the set, or 0 if all are inside.
TEST(QuranText, CharacterSetsFollowTheTables) {
    EXPECT_EQ(FirstCharacterOutside("الْحَمْدُ ۖ", IsAyaTextCharacter), 0u);
    EXPECT_EQ(FirstCharacterOutside("الحمد ١", IsAyaTextCharacter), 0x0661u);
    EXPECT_EQ(FirstCharacterOutside("آمن", IsUthmaniCharacter), 0x0622u);
    EXPECT_EQ(FirstCharacterOutside("ٱلۡحَمۡدُ ۞", IsUthmaniCharacter), 0x06E1u) << "small high dotless head";
    EXPECT_EQ(FirstCharacterOutside("ال حمد", IsSearchCharacter), 0u);
    EXPECT_EQ(FirstCharacterOutside("أحمد", IsSearchCharacter), 0x0623u);
    EXPECT_EQ(CountCharacter("۩ سجدة ۩", 0x06E9), 2);
}

}  // namespace
}  // namespace velmora::corpus_gen
