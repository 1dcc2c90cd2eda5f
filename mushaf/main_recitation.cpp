// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_recitation.h"

#include <glib.h>

#include <algorithm>
#include <iostream>

#include "mushaf/bar_throttle.h"
#include "mushaf/main_window.h"
#include "player/sound_library.h"
#include "widgets/error_report.h"

namespace velmora {

// The window as the player sees it.
class MainRecitation::View : public PlayerView {
public:
    View(TfrmMain& w, MainRecitation& r) : w_(w), r_(r) {}
    void ColorAyah(int surah, int ayah, bool basmala) override {
        w_.ColorAyah(surah, ayah, 0, basmala, true);
    }
    void AyahFinished(int surah, int ayah) override { w_.AyahRecited(surah, ayah); }
    void ShowPlayState(bool playing, bool paused) override { w_.ShowPlayState(playing, paused); }
    void SetPauseEnabled(bool enabled) override {
        w_.btnPause.set_sensitive(enabled);
        w_.Pause1.set_sensitive(enabled);
    }
    void SetBarEnabled(bool enabled) override { w_.TrackBar2.set_sensitive(enabled); }
    void SetBarMaximum(int maximum) override {
        w_.TrackBar2.set_range(0, std::max(maximum, 1));
        w_.MediaChanged();  // a new item, with its own length
    }
    void SetBarPosition(int position) override {
        const Glib::RefPtr<Gtk::Adjustment> bar = w_.TrackBar2.get_adjustment();
        const BarRange range{static_cast<int>(bar->get_lower()), static_cast<int>(bar->get_upper()),
                             w_.TrackBar2.get_allocated_width()};
        if (const std::optional<int> shown = throttle_.Follow(
                position, range, bar->get_value(), w_.State().BarFollowsPlayback, g_get_monotonic_time())) {
            w_.TrackBar2.set_value(*shown);
        }
    }
    int BarPosition() const override {
        return throttle_.Position(static_cast<int>(w_.TrackBar2.get_value()));
    }
    void ResetPositionLabel() override { w_.lblPosition.set_text(w_.TranslateText("Position:")); }
    void SetTimerEnabled(bool enabled) override { r_.SetTimerEnabled(enabled); }
    void ShowUnplayable(const std::string& path, bool runEnded) override {
        w_.ShowUnplayable(path, runEnded);
    }
    void HideUnplayable() override { w_.HideUnplayable(); }
    void RunEndedByItself() override { w_.RunEndedByItself(); }
    int VolumePosition() const override { return static_cast<int>(w_.TrackBar1.get_value()); }
    void WaitRound() override {
        g_usleep(10000);
        while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    }
    bool FileExists(const std::string& path) const override {
        return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
    }
    bool FolderExists(const std::string& path) const override {
        return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
    }

private:
    TfrmMain& w_;
    MainRecitation& r_;
    BarThrottle throttle_;
};

MainRecitation::MainRecitation(TfrmMain& window)
    : window_(window),
      audio_(MakeLibraryAudio(OpenSoundLibrary)),
      view_(std::make_unique<View>(window, *this)),
      player_(std::make_unique<Player>(window.State(), *audio_, *view_)) {}

MainRecitation::~MainRecitation() {
    timer1_.disconnect();
}

void MainRecitation::StartAudio() {
    if (audioStarted_) return;
    audioStarted_ = true;
    Guarded([this] {
        // The sound module is opened here, after the first frame.
        std::string problem;
        const SoundLibrary* sound = OpenSoundLibrary(problem);
        if (sound == nullptr) std::cerr << "velmora: " << problem << '\n';
        audioReady_ = sound != nullptr && sound->Init(-1, 44100, 0, nullptr, nullptr) != 0;
        if (!audioReady_) window_.Error("Error initializing audio!");
    });
}

void MainRecitation::ConnectBar(PositionBar& bar) {
    // The bar leaves a press to the program, which places it by the bar's own
    // margins once the bar has taken it; a drag then moves it from there.
    bar.signal_event_after().connect([this, &bar](GdkEvent* event) {
        if (event->type != GDK_BUTTON_PRESS) return;
        Guarded([&] {
            player_->BarPressed(static_cast<int>(event->button.button), static_cast<int>(event->button.x),
                                bar.get_allocated_width(),
                                static_cast<int>(bar.get_adjustment()->get_lower()),
                                static_cast<int>(bar.get_adjustment()->get_upper()), bar.get_sensitive());
        });
    });
    bar.signal_button_release_event().connect(
        [this, &bar](GdkEventButton* event) {
            Guarded([&] {
                player_->BarReleased(static_cast<int>(event->button), bar.get_sensitive());
                WakeTimer1();
            });
            return false;
        },
        false);
}

void MainRecitation::StopOutput() {
    if (audioReady_) player_->StopOutput();
}

void MainRecitation::Free() {
    timer1_.disconnect();
    if (!audioReady_) return;
    player_->StopOutput();
    std::string problem;
    if (const SoundLibrary* sound = OpenSoundLibrary(problem)) sound->Free();
    audioReady_ = false;
}

void MainRecitation::SetTimerEnabled(bool enabled) {
    if (!enabled) {
        ++timer1Armings_;
        timer1_.disconnect();
    } else if (!timer1_.connected()) {
        ArmTimer1(1);
    }
}

// Timer1 is one tick at a time, each one setting the next at the pace the
// player asks for (Timer1Interval): a 1 ms timer would wake the program a
// thousand times a second for a bar that moves a few pixels.
void MainRecitation::ArmTimer1(int milliseconds) {
    const std::uint64_t arming = ++timer1Armings_;
    timer1_.disconnect();
    timer1_ = Glib::signal_timeout().connect(
        [this, arming] {
            Guarded([this] { player_->Timer1Timer(); });
            // The tick may have ended the item, and the next one's start set
            // the timer afresh, or a stop ended it: then that stands.
            if (arming == timer1Armings_) {
                const PositionBar& bar = window_.TrackBar2;
                ArmTimer1(player_->Timer1Interval(BarStepLength(
                    static_cast<int>(bar.get_adjustment()->get_upper()), bar.get_allocated_width())));
            }
            return false;
        },
        milliseconds);
}

void MainRecitation::WakeTimer1() {
    if (timer1_.connected()) ArmTimer1(1);
}

}  // namespace velmora
