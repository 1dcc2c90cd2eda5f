// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the surah information panel and of the heading above the selectors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The interface-language lookup: an English text in, the text to show out.
using Translate = std::function<std::string(std::string_view)>;

// The six labels of the surah facts, each a translated caption, a space and a value.
struct SurahFacts {
    std::string ayaCount;    // lblAyaCount
    std::string descent;     // lblDescent
    std::string surahId;     // lblSurahID
    std::string surahName;   // lblSurahName
    std::string surahJuz;    // lblSurahJuz
    std::string revelation;  // lblRevelation
};

SurahFacts SurahFactsOf(const Translate& translate, int surah, std::string_view surahName, int ayahCount);

// "Surah <name>: <ayah>", a line feed, "Juz': <juz>"; numbers always in the digits 0 to 9.
std::string HeadingText(const Translate& translate, std::string_view surahName, int ayah, int juz);

}  // namespace velmora
