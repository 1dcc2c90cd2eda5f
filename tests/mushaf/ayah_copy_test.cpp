// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/ayah_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// kKursi and kNext follow each other in surah 2, so together they give the reference 2:255-256,
// while kLast and kImran meet across a surah boundary. An empty last field is an ayah without a
// translation, and no line is expected for it.
const CopiedAyah kKursi{2, 255, "ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ", "Allah - there is no deity except Him"};
const CopiedAyah kNext{2, 256, "لَآ إِكْرَاهَ فِى ٱلدِّينِ", "There shall be no compulsion in religion"};
const CopiedAyah kLast{2, 286, "لَا يُكَلِّفُ ٱللَّهُ نَفْسًا", ""};
const CopiedAyah kImran{3, 1, "الٓمٓ", ""};

// Only surahs 2 and 3 occur in the cases, so everything but 2 can answer with the name of surah 3.
std::string English(int surah) {
    return surah == 2 ? "Al-Baqara" : "Al Imran";
}
std::string Arabic(int surah) {
    return surah == 2 ? "البقرة" : "آل عمران";
}

TEST(AyahCopy, TextReferenceAndTranslationInTwoLanguages) {
    struct Case {
        const char* what;
        std::vector<CopiedAyah> ayahs;
        std::string (*name)(int);
        bool withAyahEnd;
        std::string text;
    };
    // The expected order is the ayah texts, one reference line, then the translations, each line
    // with its own newline; an empty list gives an empty string without one. The sign, when asked
    // for, follows each ayah's text after a space, while the reference keeps its Western digits.
    const Case cases[] = {
        {"one ayah with its translation",
         {kKursi},
         English,
         false,
         "ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ\nAl-Baqara 2:255\nAllah - there is no deity except Him\n"},
        {"the Arabic interface's name",
         {kKursi},
         Arabic,
         false,
         "ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ\nالبقرة 2:255\nAllah - there is no deity except Him\n"},
        {"no translation shown", {kLast}, Arabic, false, "لَا يُكَلِّفُ ٱللَّهُ نَفْسًا\nالبقرة 2:286\n"},
        {"the ayah-end sign chosen",
         {kLast},
         English,
         true,
         "لَا يُكَلِّفُ ٱللَّهُ نَفْسًا ۝٢٨٦\nAl-Baqara 2:286\n"},
        {"a run within a surah",
         {kKursi, kNext},
         English,
         false,
         "ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ\nلَآ إِكْرَاهَ فِى ٱلدِّينِ\nAl-Baqara 2:255-256\n"
         "Allah - there is no deity except Him\nThere shall be no compulsion in religion\n"},
        {"a run across surahs",
         {kLast, kImran},
         Arabic,
         true,
         kLast.text + " ۝٢٨٦\n" + kImran.text + " ۝١\n" + "البقرة 2:286 - آل عمران 3:1\n"},
        {"nothing", {}, English, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AyahCopyText(c.ayahs, c.name, c.withAyahEnd), c.text) << c.what;
    }
}

TEST(AyahCopy, AyahEndSignsInArabicIndicDigits) {
    EXPECT_EQ(AyahEndSign(1), "۝١");
    EXPECT_EQ(AyahEndSign(109), "۝١٠٩");
    EXPECT_EQ(AyahEndSign(286), "۝٢٨٦");
}

}  // namespace
}  // namespace velmora
