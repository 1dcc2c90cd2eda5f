// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/missed_words.h"

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {

// Ranks marked words, and the ayahs they add up to, by mistakes and then by hesitations. Both
// public functions sort with this shared comparison, and fall back to the place in the Mushaf when
// neither side is worse.
template <typename T>
bool MissedMore(const T& a, const T& b) {
    // Negating turns "less than" into "more first": 3 mistakes and 0 hesitations come before 2 and
    // 5.
    return std::tuple(-a.mistakes, -a.hesitations) < std::tuple(-b.mistakes, -b.hesitations);
}

}  // namespace

std::vector<WordMark> MostMissedWords(std::vector<WordMark> marks) {
    std::stable_sort(marks.begin(), marks.end(), [](const WordMark& a, const WordMark& b) {
        if (MissedMore(a, b) || MissedMore(b, a)) return MissedMore(a, b);
        return std::pair(a.ayahIndex, a.word) < std::pair(b.ayahIndex, b.word);
    });
    return marks;
}

std::vector<MissedAyah> MostMissedAyahs(const std::vector<WordMark>& marks) {
    std::vector<MissedAyah> ayahs;
    for (const WordMark& mark : marks) {
        auto found = std::find_if(ayahs.begin(), ayahs.end(),
                                  [&](const MissedAyah& a) { return a.ayahIndex == mark.ayahIndex; });
        // The first mark of an ayah adds an entry with zero totals, and insert returns its
        // position, so the sums below serve new and known ayahs alike.
        if (found == ayahs.end()) found = ayahs.insert(ayahs.end(), MissedAyah{mark.ayahIndex, 0, 0, 0});
        found->mistakes += mark.mistakes;
        found->hesitations += mark.hesitations;
        ++found->words;
    }
    std::stable_sort(ayahs.begin(), ayahs.end(), [](const MissedAyah& a, const MissedAyah& b) {
        if (MissedMore(a, b) || MissedMore(b, a)) return MissedMore(a, b);
        return a.ayahIndex < b.ayahIndex;
    });
    return ayahs;
}

}  // namespace velmora
