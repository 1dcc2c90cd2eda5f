// SPDX-License-Identifier: GPL-3.0-or-later
#include "surah_facts.h"

#include "corpus/reference_tables.h"

namespace velmora {

// Builds the panel's fact lines and the heading from translated captions and plain values. The
// initialisers follow the field order of SurahFacts, so reordering one side alone would swap the
// labels' texts.
SurahFacts SurahFactsOf(const Translate& translate, int surah, std::string_view surahName, int ayahCount) {
    // Surahs count from 1 and the tables from 0, so surah 1 reads entry 0; 0 would wrap to a huge
    // index.
    const size_t item = static_cast<size_t>(surah - 1);
    return {
        translate("Aya Count:") + " " + std::to_string(ayahCount),
        translate("Descent:") + " " + translate(DescentItems()[item]),
        translate("Surah ID:") + " " + std::to_string(surah),
        translate("Surah name:") + " " + std::string(surahName),
        translate("Juz:") + " " + JuzzItems()[item],
        translate("Revelation order:") + " " + RevelationItems()[item],
    };
}

std::string HeadingText(const Translate& translate, std::string_view surahName, int ayah, int juz) {
    return translate("Surah") + " " + std::string(surahName) + ": " + std::to_string(ayah) + "\n" +
           translate("Juz'") + ": " + std::to_string(juz);
}

}  // namespace velmora
