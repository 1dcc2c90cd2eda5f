// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/ayah_copy.h"

#include <algorithm>

namespace velmora {

// Builds the text that goes out when ayahs are copied. The main function joins the texts line by
// line, with an end sign on request, then adds one reference made from the first and last ayah
// alone, then the translations. The caller therefore has to pass a run in order and without gaps.
std::string AyahReference(const std::function<std::string(int surah)>& surahName, const CopiedAyah& first,
                          const CopiedAyah& last) {
    const auto place = [&surahName](const CopiedAyah& a) {
        std::string text = surahName(a.surah);
        text += ' ';
        text += std::to_string(a.surah);
        text += ':';
        text += std::to_string(a.ayah);
        return text;
    };
    std::string reference = place(first);
    if (last.surah != first.surah) {
        reference += " - ";
        reference += place(last);
    } else if (last.ayah != first.ayah) {
        reference += '-';
        reference += std::to_string(last.ayah);
    }
    return reference;
}

std::string AyahEndSign(int ayah) {
    // The number must not be negative: each character is turned into a digit by its distance from
    // '0', so '5' gives the bytes D9 A5.
    std::string digits = std::to_string(ayah);
    std::string sign = "\u06DD";
    // Arabic-Indic digits are U+0660 to U+0669: 0xD9 0xA0 to 0xD9 0xA9.
    for (const char d : digits) sign += {'\xD9', static_cast<char>('\xA0' + (d - '0'))};
    return sign;
}

std::string AyahCopyText(std::span<const CopiedAyah> ayahs,
                         const std::function<std::string(int surah)>& surahName, bool withAyahEnd) {
    if (ayahs.empty()) return {};
    std::string text;
    for (const CopiedAyah& a : ayahs) {
        text += a.text;
        if (withAyahEnd) {
            text += ' ';
            text += AyahEndSign(a.ayah);
        }
        text += '\n';
    }
    text += AyahReference(surahName, ayahs.front(), ayahs.back());
    text += '\n';
    const bool translated =
        std::any_of(ayahs.begin(), ayahs.end(), [](const CopiedAyah& a) { return !a.translation.empty(); });
    if (translated) {
        // Once one ayah has a translation, each gets a line, empty if it has none, so the lines
        // keep step with the texts above.
        for (const CopiedAyah& a : ayahs) {
            text += a.translation;
            text += '\n';
        }
    }
    return text;
}

}  // namespace velmora
