// SPDX-License-Identifier: GPL-3.0-or-later
// The plain text an ayah, or a run of ayahs, is copied as: the Uthmani text,
// the reference in the interface language ("Al-Baqara 2:255") and, when one
// is shown, the written translation.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct CopiedAyah {
    int surah = 0;
    int ayah = 0;
    std::string text;         // the Uthmani text, without an ayah-end sign
    std::string translation;  // empty when no written translation is shown
};

// "Al-Baqara 2:255"; for a run "Al-Baqara 2:255-257", or across surahs
// "Al-Baqara 2:285 - Al Imran 3:2"; numbers in the digits 0 to 9.
std::string AyahReference(const std::function<std::string(int surah)>& surahName, const CopiedAyah& first,
                          const CopiedAyah& last);

// The ayah-end sign with the ayah's number in Arabic-Indic digits: "۝٢٥٥".
std::string AyahEndSign(int ayah);

// The ayahs' texts, one a line (each followed by its ayah-end sign when
// `withAyahEnd`), the reference, then the translations one a line if any
// ayah has one. Empty for no ayahs.
std::string AyahCopyText(std::span<const CopiedAyah> ayahs,
                         const std::function<std::string(int surah)>& surahName, bool withAyahEnd);

}  // namespace velmora
