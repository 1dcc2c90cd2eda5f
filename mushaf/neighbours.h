// SPDX-License-Identifier: GPL-3.0-or-later
// Where the neighbouring page and ayah lie, for the keys and the media
// controls that move by one.
#pragma once

#include <optional>

namespace velmora {

// The page one page on (step 1) or back (step -1), or none past either end.
std::optional<int> NeighbourPage(int page, int step);

// The AyahIndex one ayah on or back from the marked one, or none past either
// end of the Quran. While a surah's basmala is marked, its ayah 1 is the
// next one.
std::optional<int> NeighbourAyah(int ayahIndex, bool basmalaMarked, int step);

}  // namespace velmora
