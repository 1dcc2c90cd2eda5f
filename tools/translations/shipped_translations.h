// SPDX-License-Identifier: GPL-3.0-or-later
// The written translations the program ships, made from the pinned
// quran-json 3.1.2 package: one folder per language with its properties.txt
// and one file of 6236 lines, line i translating AyahIndex i.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::translation_gen {

struct ShippedTranslation {
    std::string_view code;        // the language folder, a code of the language table
    std::string_view name;        // as txtTrans lists it
    std::string_view fileName;    // inside the language folder
    std::string_view direction;   // "ltr" or "rtl"
    std::string_view language;    // English name of the language, for the description
    std::string_view translator;  // for the description
    std::string_view origin;      // where the package took the text from
};

// Every translation the package carries, by language code.
const std::vector<ShippedTranslation>& ShippedTranslations();

// The entry for code; throws std::runtime_error when the package's
// translation for that code is not described here.
const ShippedTranslation& ShippedTranslationFor(std::string_view code);

// The translation lines in Mushaf order, read from the package's
// dist/quran_<code>.json. Throws std::runtime_error naming the file and the
// place when the structure or the counts differ from the Quran's: 114
// chapters in order, each with its ayahs numbered 1 to its ayah count, 6236
// in all, every translation a non-empty single line.
std::vector<std::string> ReadTranslationLines(const std::string& jsonPath);

// The text with its garbled numeric character references put right. In the
// package's Bengali translation some letters are written as "&#NNNN;" whose
// "&#" (or only its "&") has become one unrelated character, shown as a box
// followed by the number; each such reference to a letter of the Devanagari
// or Bengali blocks (U+0900 to U+09FF) after a character outside them is
// replaced by the letter. Everything else is left as it is.
std::string RepairGarbledReferences(std::string_view text);

// The lines of properties.txt: the description, the direction, then the name
// and the file name. Throws std::runtime_error when the name would be found on
// an earlier line (names are looked up case-insensitively from the top) or
// the file name is not a plain name inside the folder.
std::vector<std::string> PropertiesLines(const ShippedTranslation& translation);

// Lines joined by LF, the last one ending with LF too.
std::string JoinLines(const std::vector<std::string>& lines);

// The two-letter codes of the package's dist/quran_<code>.json files, sorted.
std::vector<std::string> PackageTranslationCodes(const std::string& distFolder);

// Writes the language folder outDir/<code>/ for each code; throws
// std::runtime_error on any breach. Every translation is read and checked
// before the first file is written, and each file is replaced atomically.
void WriteShippedTranslations(const std::string& packageDir, const std::string& outDir,
                              const std::vector<std::string>& codes);

}  // namespace velmora::translation_gen
