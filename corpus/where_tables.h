// SPDX-License-Identifier: GPL-3.0-or-later
// Where an ayah stands in the Quran's divisions beyond surah and juz: its
// hizb and quarter, its manzil, whether it is a sajdah.
#pragma once

#include "corpus/where_lists.h"

namespace velmora {

struct QuarterPlace {
    int quarter = 0;  // 1 to 240 over the whole Quran
    int hizb = 0;     // 1 to 60
    int ofHizb = 0;   // 1 to 4: the quarter within its hizb
};

// The quarter holding AyahIndex `ayahIndex`; all 0 outside 1 to 6236.
QuarterPlace QuarterOfAyah(int ayahIndex);
// The AyahIndex that begins quarter 1 to 240, or hizb 1 to 60; 0 outside.
int QuarterStart(int quarter);
int HizbStart(int hizb);
// The manzil (1 to 7) holding the ayah; 0 outside 1 to 6236.
int ManzilOfAyah(int ayahIndex);
bool IsSajdah(int ayahIndex);

}  // namespace velmora
