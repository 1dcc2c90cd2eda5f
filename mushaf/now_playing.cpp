// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/now_playing.h"

namespace velmora {

// Fills one snapshot for the media controls from the player's state. IsPlaying is tested before
// IsPaused, so a pause flag left set while stopped still reads as Stopped.
NowPlaying NowPlayingOf(const MainState& s, const std::string& basmalaTitle, double volume,
                        bool rangeRepeats) {
    NowPlaying now;
    now.status = !s.IsPlaying ? NowPlaying::Status::Stopped
                 : s.IsPaused ? NowPlaying::Status::Paused
                              : NowPlaying::Status::Playing;
    now.surah = s.CurrentSurah;
    now.ayah = s.CurrentAyah;
    now.surahName = s.CurrentSurahName;
    // Ayah 0 stands for the basmala, which has no number to show.
    now.title = s.CurrentAyah == 0 ? s.CurrentSurahName + " - " + basmalaTitle
                                   : s.CurrentSurahName + " " + std::to_string(s.CurrentSurah) + ":" +
                                         std::to_string(s.CurrentAyah);
    now.reciter = s.ReciterName;
    // The length is -1 unless something plays through an open stream.
    now.lengthSeconds = s.IsPlaying && s.StreamHandle != 0 ? s.ItemLengthSeconds : -1;
    now.positionMs = s.IsPlaying ? s.PositionMs : 0;
    now.volume = volume;
    now.rate = s.Speed;
    // A repeating range outranks the repeat count; otherwise any count but 1 reads as Track.
    now.loop = rangeRepeats         ? LoopStatus::Playlist
               : s.RepeatCount == 1 ? LoopStatus::None
                                    : LoopStatus::Track;
    return now;
}

}  // namespace velmora
