// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/where_tables.h"

#include <algorithm>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// The number (from 1) of the last start at or before the ayah.
template <size_t N>
int StartHolding(const std::array<int, N>& starts, int ayahIndex) {
    // The offset of the first start after the ayah counts the starts at or before it, which is the
    // number wanted: with starts 1, 10 and 20, ayah 10 gives 2. The starts must rise for the
    // search to work.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), ayahIndex) - starts.begin());
}

bool IsAyah(int ayahIndex) {
    return ayahIndex >= 1 && ayahIndex <= kAyahCount;
}

}  // namespace

QuarterPlace QuarterOfAyah(int ayahIndex) {
    if (!IsAyah(ayahIndex)) return {};
    const int quarter = StartHolding(kQuarterStarts, ayahIndex);
    // Quarters count from 1, so one is taken off before dividing: quarter 6 is the second quarter
    // of hizb 2.
    return {quarter, (quarter - 1) / kQuartersPerHizb + 1, (quarter - 1) % kQuartersPerHizb + 1};
}

int QuarterStart(int quarter) {
    return quarter >= 1 && quarter <= kQuarterCount ? kQuarterStarts[quarter - 1] : 0;
}

int HizbStart(int hizb) {
    // Hizb 3 begins at quarter 9.
    return hizb >= 1 && hizb <= kHizbCount ? QuarterStart((hizb - 1) * kQuartersPerHizb + 1) : 0;
}

int ManzilOfAyah(int ayahIndex) {
    return IsAyah(ayahIndex) ? StartHolding(kManzilStarts, ayahIndex) : 0;
}

bool IsSajdah(int ayahIndex) {
    return std::binary_search(kSajdahAyahs.begin(), kSajdahAyahs.end(), ayahIndex);
}

}  // namespace velmora
