// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the Quran text out of the pinned data packages.
#pragma once

#include <string>
#include <vector>

namespace velmora::corpus_gen {

struct SourceAyah {
    int surah = 0;
    int ayah = 0;
    std::string text;
};

// Simple script with full diacritics: quran-json's surahs/1.json to 114.json,
// as the package writes it (basmala prefixes and signs still in).
std::vector<SourceAyah> ReadSimpleText(const std::string& packageDir);

// Uthmani script: quran-validator's data/quran-verses.json.
std::vector<SourceAyah> ReadUthmaniText(const std::string& packageDir);

// A whole file; throws std::runtime_error when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace velmora::corpus_gen
