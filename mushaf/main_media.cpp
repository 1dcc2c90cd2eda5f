// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_media.h"

#include <cmath>
#include <string_view>

#include "mushaf/main_window.h"
#include "mushaf/now_playing.h"
#include "widgets/error_report.h"

namespace velmora {

NowPlaying MainMediaHost::Now() const {
    NowPlaying now =
        NowPlayingOf(w_.State(), w_.TranslateText("In the name of Allah"), w_.TrackBar1.get_value() / 100);
    now.canPlay = w_.btnPlay.get_sensitive();
    now.canSeek = w_.TrackBar2.get_sensitive();
    now.fullscreen = w_.FullScreen();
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
            case MediaCommand::Quit:
                // As the close button does: the sound stops, the settings are written.
                w_.close();
                break;
        }
    });
}

void MainMediaHost::SetVolume(double volume) {
    Guarded([&] { w_.TrackBar1.set_value(std::round(volume * 100)); });
}

void MainMediaHost::SetRate(double rate) {
    Guarded([&] { w_.SetSpeed(rate); });
}

bool MainMediaHost::SetLoopStatus(LoopStatus loop) {
    Selector& repeat = w_.txtRepeat;
    const auto choose = [&](const std::string& item) {
        const int index = repeat.FindIgnoringCase(item);
        if (index < 0 || index == repeat.SelectedIndex()) return;
        repeat.Select(index);
        Guarded([this] { w_.txtRepeatChange(); });
    };
    switch (loop) {
        case LoopStatus::None:
            choose("1");
            return true;
        case LoopStatus::Track:
            // Each ayah already repeats as often as chosen; otherwise it
            // repeats until the reader goes on.
            if (w_.State().RepeatCount == 1) choose("∞");
            return true;
        case LoopStatus::Playlist:
            // The place to repeat a range of ayahs, once the window has one.
            return false;
    }
    return false;
}

void MainMediaHost::SeekTo(int positionMs) {
    Guarded([&] {
        w_.Recitation().MoveTo(positionMs, w_.TrackBar2.get_sensitive());
        w_.WakeTimer1();
    });
}

void MainMediaHost::SetFullscreen(bool fullscreen) {
    Guarded([&] {
        if (fullscreen != w_.FullScreen()) w_.Fullscreen1Click();
    });
}

}  // namespace velmora
