// SPDX-License-Identifier: GPL-3.0-or-later
// The state that the main window shares with the player, the translations and
// the search: where the reader is and what is chosen.
#pragma once

#include <cstdint>
#include <string>

#include "corpus/line_list.h"

namespace velmora {

struct MainState {
    // Start-up and folders; each folder path ends with "/".
    bool FirstActivation = false;
    std::string LanguageDir;
    std::string AudioDir;
    std::string TranslationDir;

    // The marked ayah and the shown page.
    int CurrentSurah = 0;
    int CurrentAyah = 0;
    int CurrentAyahIndex = 0;
    int CurrentPage = 0;
    int PanelSurah = 0;
    std::string CurrentSurahName;
    int SurahAyahCount = 0;

    // The recitation.
    bool IsPlaying = false;
    bool IsPaused = false;
    int RepeatCount = 1;
    int RepeatIndex = 0;
    int IntervalLevel = 0;
    bool InTranslationAudio = false;
    bool BasmalaStarted = false;
    std::string CurrentAudioFile;
    std::uint32_t StreamHandle = 0;
    std::uint64_t ItemLengthBytes = 0;
    double ItemLengthSeconds = 0;
    int PositionMs = 0;
    bool BarFollowsPlayback = false;
    std::string ReciterName;
    std::string AudioFileExt;
    std::string SoundTranslationName = "0";
    // Seconds of a recitation heard per second, 0.5 to 2.0; the spoken
    // translation keeps its own pace.
    double Speed = 1.0;

    // Written translation and interface language.
    LineList TranslationList;
    LineList TranslationProperties;
    std::string LayoutDirection;
};

}  // namespace velmora
