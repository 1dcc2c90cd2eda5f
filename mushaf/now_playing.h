// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's media controls show of the recitation.
#pragma once

#include <string>

#include "common/main_state.h"
#include "player/media_controls.h"

namespace velmora {

// The recitation as the media controls see it: its state, the marked ayah
// ("Al-Baqarah 2:255", or the surah's name and `basmalaTitle` while its
// basmala plays), the reciter, and the volume from 0 to 1. `rangeRepeats`:
// a range of ayahs is set to be played more than once.
NowPlaying NowPlayingOf(const MainState& state, const std::string& basmalaTitle, double volume,
                        bool rangeRepeats = false);

}  // namespace velmora
