// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keyboard shortcuts: which key does what, and where the
// neighbouring page and ayah lie.
#pragma once

#include <optional>

namespace velmora {

enum class Shortcut {
    NextPage,
    PreviousPage,
    NextAyah,
    PreviousAyah,
    PlayStop,
    Search,
    FullScreen,
    ZoomIn,
    ZoomOut,
    ActualSize,
};

// The shortcut of a key (a GDK key value) pressed with the given modifier
// state, if it has one. The arrows follow the Mushaf's reading direction:
// left and down go forward, right and up go back.
std::optional<Shortcut> ShortcutForKey(unsigned keyval, unsigned modifiers);

// The page one page on (step 1) or back (step -1), or none past either end.
std::optional<int> NeighbourPage(int page, int step);

// The AyahIndex one ayah on or back from the marked one, or none past either
// end of the Quran. While a surah's basmala is marked, its ayah 1 is the
// next one.
std::optional<int> NeighbourAyah(int ayahIndex, bool basmalaMarked, int step);

}  // namespace velmora
