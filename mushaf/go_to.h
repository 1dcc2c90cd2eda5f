// SPDX-License-Identifier: GPL-3.0-or-later
// What the go-to box understands: "2:255", "2 255", a surah's name or the
// start of it ("baq", "البقرة"), optionally with an ayah ("baqara 255"),
// "p 50" or a bare page number, "juz 30" or "hizb 5", in any script's digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct GoToPlace {
    int surah = 0;  // with the ayah, when the place is an ayah
    int ayah = 0;
    int page = 0;  // when the place is a page; surah and ayah are then 0
};
// A juz or a hizb is the ayah it begins with.

struct GoToWords {
    // Lists of the 114 surah names, item k naming surah k + 1, searched in
    // the order given: the interface language's first, so that its reader's
    // spelling wins where two lists' names begin alike.
    std::vector<std::vector<std::string>> surahNames;
    // Words that may stand before a page number besides "page", such as the
    // interface language's word for page; each also by its first letter, as
    // "p" stands for "page", and an Arabic one also without its article.
    std::vector<std::string> pageWords;
    // Words that may stand before a juz or a hizb number besides "juz" and
    // "hizb" (whole words only: "h" is a page in some languages).
    std::vector<std::string> juzWords;
    std::vector<std::string> hizbWords;
};

// The place the text names, or none when it names none (an ayah or page
// outside the Quran, an unknown name, other words).
std::optional<GoToPlace> ParseGoTo(std::string_view text, const GoToWords& words);

// The text with every decimal digit of any script (Arabic-Indic, Persian,
// Devanagari ...) as an ASCII digit.
std::string WithAsciiDigits(std::string_view text);

// A name as the search compares it: letter case, hyphens, apostrophes,
// spaces, Arabic vowel marks and the tatweel left out, alef and yeh forms
// and teh marbuta made one.
std::string FoldedName(std::string_view name);

}  // namespace velmora
