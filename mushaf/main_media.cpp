// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_media.h"

#include "mushaf/main_window.h"
#include "mushaf/now_playing.h"
#include "widgets/error_report.h"

namespace velmora {

NowPlaying MainMediaHost::Now() const {
    NowPlaying now =
        NowPlayingOf(w_.State(), w_.TranslateText("In the name of Allah"), w_.TrackBar1.get_value() / 100);
    now.canPlay = w_.btnPlay.get_sensitive();
    return now;
}

void MainMediaHost::Command(MediaCommand command) {
    Guarded([this, command] {
        const MainState& s = w_.State();
        const bool canPause = s.IsPlaying && w_.btnPause.get_sensitive();
        const bool canPlay = w_.btnPlay.get_sensitive();
        switch (command) {
            case MediaCommand::Play:
                if (!s.IsPlaying) {
                    if (canPlay) w_.btnPlay.clicked();
                } else if (s.IsPaused && canPause) {
                    w_.btnPause.clicked();
                }
                break;
            case MediaCommand::Pause:
                if (!s.IsPaused && canPause) w_.btnPause.clicked();
                break;
            case MediaCommand::PlayPause:
                if (!s.IsPlaying) {
                    if (canPlay) w_.btnPlay.clicked();
                } else if (canPause) {
                    w_.btnPause.clicked();
                }
                break;
            case MediaCommand::Stop:
                if (s.IsPlaying) w_.btnPlay.clicked();
                break;
            case MediaCommand::Next:
                w_.NextAyahKey();
                break;
            case MediaCommand::Previous:
                w_.PreviousAyahKey();
                break;
            case MediaCommand::Raise:
                w_.present();
                break;
        }
    });
}

}  // namespace velmora
