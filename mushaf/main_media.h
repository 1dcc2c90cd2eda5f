// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation as the desktop's media controls see it and act on it.
#pragma once

#include "player/media_controls.h"

namespace velmora {

class TfrmMain;

class MainMediaHost : public MediaPlayerHost {
public:
    explicit MainMediaHost(TfrmMain& w) : w_(w) {}
    NowPlaying Now() const override;
    // As the buttons would: a control that is off does nothing.
    void Command(MediaCommand command) override;
    void SetVolume(double volume) override;
    void SetRate(double rate) override;
    bool SetLoopStatus(LoopStatus loop) override;
    void SeekTo(int positionMs) override;
    void SetFullscreen(bool fullscreen) override;

private:
    // The set range of ayahs played `times` times (kEndlessRange: until stopped).
    void RepeatRange(int times);

    TfrmMain& w_;
};

}  // namespace velmora
