// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation as the main window runs it: the player with the window as
// its view, the sound output opened after the first frame, and Timer1.
#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <memory>

#include "player/playback.h"

namespace velmora {

class PositionBar;
class TfrmMain;

class MainRecitation {
public:
    explicit MainRecitation(TfrmMain& window);
    ~MainRecitation();
    MainRecitation(const MainRecitation&) = delete;
    MainRecitation& operator=(const MainRecitation&) = delete;

    Player& Recitation() { return *player_; }
    // Opens the sound module and starts the output, once; a failure shows the
    // audio error and the program goes on without sound.
    void StartAudio();
    bool AudioReady() const { return audioReady_; }
    // The position bar's presses and releases place and seek the recording.
    void ConnectBar(PositionBar& bar);
    // Ticks at once, when the timer runs: the pace may have changed.
    void WakeTimer1();
    // Closing: all sound stops.
    void StopOutput();
    // Stops the timer and releases the sound output, at the end.
    void Free();

private:
    class View;
    friend class View;
    void SetTimerEnabled(bool enabled);
    void ArmTimer1(int milliseconds);

    TfrmMain& window_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Player> player_;
    sigc::connection timer1_;
    std::uint64_t timer1Armings_ = 0;  // each setting of Timer1 and each stop counts
    bool audioReady_ = false;
    bool audioStarted_ = false;
};

}  // namespace velmora
