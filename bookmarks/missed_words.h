// SPDX-License-Identifier: GPL-3.0-or-later
// The words and the ayahs a memoriser stumbles on most, for the list that
// takes them back there.
#pragma once

#include <vector>

#include "bookmarks/user_store.h"

namespace velmora {

struct MissedAyah {
    int ayahIndex = 0;
    int mistakes = 0;  // of all its words
    int hesitations = 0;
    int words = 0;  // words marked
    friend bool operator==(const MissedAyah&, const MissedAyah&) = default;
};

// The most missed first: more mistakes, then more hesitations, then the
// earlier in the Mushaf.
std::vector<WordMark> MostMissedWords(std::vector<WordMark> marks);
std::vector<MissedAyah> MostMissedAyahs(const std::vector<WordMark>& marks);

}  // namespace velmora
