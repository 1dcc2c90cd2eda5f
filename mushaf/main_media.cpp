// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_media.h"

#include <cmath>
#include <string_view>

#include "mushaf/main_window.h"
#include "mushaf/now_playing.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// Lets media controls drive the main window by working the buttons, selectors and key handlers the
// reader uses, so the window's own rules about what is allowed still apply. Now reads the other
// way and gathers the window's state and controls into one NowPlaying. The calls that change
// something run their window work inside Guarded. Looping has two sources, the repeat selector for
// one ayah and the set range of ayahs, and SetLoopStatus settles between them. A range counts as
// repeating unless it is played exactly once.
bool RangeRepeats(const std::optional<AyahRange>& range) {
    return range && range->times != 1;
}

}  // namespace

NowPlaying MainMediaHost::Now() const {
    // TrackBar1 counts in hundredths, so 75 is reported as 0.75; SetVolume multiplies by 100 to go
    // back.
    NowPlaying now = NowPlayingOf(w_.State(), w_.TranslateText("In the name of Allah"),
                                  w_.TrackBar1.get_value() / 100, RangeRepeats(w_.Memorising().Range()));
    now.canPlay = w_.btnPlay.get_sensitive();
    now.canSeek = w_.TrackBar2.get_sensitive();
    now.fullscreen = w_.FullScreen();
    return now;
}

void MainMediaHost::Command(MediaCommand command) {
    Guarded([this, command] {
        const MainState& s = w_.State();
        // IsPlaying stays true while paused, and btnPause both pauses and resumes. Play therefore
        // presses it only when paused and Pause only when not, so a repeated request changes
        // nothing.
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
                // During a run btnPlay is what stops it. Without the IsPlaying test, Stop would
                // start a recitation when nothing plays.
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
    // Rounding keeps whole steps: 0.29 * 100 comes out just under 29 in floating point.
    Guarded([&] { w_.TrackBar1.set_value(std::round(volume * 100)); });
}

void MainMediaHost::SetRate(double rate) {
    Guarded([&] { w_.SetSpeed(rate); });
}

void MainMediaHost::RepeatRange(int times) {
    std::optional<AyahRange> range = w_.Memorising().Range();
    if (!range || range->times == times) return;
    range->times = times;
    Guarded([&] { w_.Memorising().Set(range); });
}

bool MainMediaHost::SetLoopStatus(LoopStatus loop) {
    Selector& repeat = w_.txtRepeat;
    const auto choose = [&](const std::string& item) {
        const int index = repeat.FindIgnoringCase(item);
        // An item missing from the list, or already chosen, leaves the selector alone and does not
        // run its change handler.
        if (index < 0 || index == repeat.SelectedIndex()) return;
        repeat.Select(index);
        Guarded([this] { w_.txtRepeatChange(); });
    };
    switch (loop) {
        case LoopStatus::None:
            // Both sources of repeating have to be undone, the single ayah's and the range's.
            choose("1");
            RepeatRange(1);
            return true;
        case LoopStatus::Track:
            // Each ayah already repeats as often as chosen; otherwise it
            // repeats until the reader goes on.
            if (w_.State().RepeatCount == 1) choose("∞");
            return true;
        case LoopStatus::Playlist:
            // The range of ayahs set repeats until stopped, unless it repeats
            // already; with none set there is nothing to repeat.
            if (!w_.Memorising().Range()) return false;
            if (!RangeRepeats(w_.Memorising().Range())) RepeatRange(kEndlessRange);
            return true;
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
        // Fullscreen1Click switches between the two states, so it may run only when the wanted
        // state differs from the present one.
        if (fullscreen != w_.FullScreen()) w_.Fullscreen1Click();
    });
}

}  // namespace velmora
