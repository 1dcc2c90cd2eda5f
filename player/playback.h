// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation: which recording plays next, when, and what the window shows
// meanwhile. The audio and the window are reached through two small
// interfaces, so the order of play can be driven with exact timing in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/main_state.h"
#include "player/run_plan.h"

namespace velmora {

// The audio operations the player makes.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual std::uint32_t CreateStream(const std::string& path) = 0;  // 0 on failure
    virtual void FreeStream(std::uint32_t stream) = 0;
    virtual void Play(std::uint32_t stream) = 0;
    virtual std::uint64_t SecondsToBytes(std::uint32_t stream, double seconds) = 0;
    virtual double BytesToSeconds(std::uint32_t stream, std::uint64_t bytes) = 0;  // negative: no stream
    virtual bool SetPosition(std::uint32_t stream, std::uint64_t bytes) = 0;
    virtual std::uint64_t Position(std::uint32_t stream) = 0;
    virtual std::uint64_t Length(std::uint32_t stream) = 0;
    virtual void SetVolume(std::uint32_t stream, float volume) = 0;
    // The recording's seconds heard per second, its pitch kept; positions
    // and lengths stay in the recording's own time. An output that cannot
    // stretch the sound plays it at its own pace.
    virtual void SetSpeed(std::uint32_t /*stream*/, double /*speed*/) {}
};

// The audio layer the program plays through: the sound module, opened by
// open (OpenSoundLibrary in the program) when the first call needs it.
struct SoundLibrary;
using SoundOpener = const SoundLibrary* (*)(std::string& problem);
std::unique_ptr<AudioOutput> MakeLibraryAudio(SoundOpener open);

// What the player asks of the main window.
class PlayerView {
public:
    virtual ~PlayerView() = default;
    // Marks an ayah (page 0, the ayah list refreshed); with basmala, the line above it.
    virtual void ColorAyah(int surah, int ayah, bool basmala) = 0;
    // Texts and pictures of the play and pause buttons and menu items.
    virtual void ShowPlayState(bool playing, bool paused) = 0;
    virtual void SetPauseEnabled(bool enabled) = 0;
    virtual void SetBarEnabled(bool enabled) = 0;
    virtual void SetBarMaximum(int maximum) = 0;
    virtual void SetBarPosition(int position) = 0;  // the bar keeps it within its range
    virtual int BarPosition() const = 0;
    virtual void ResetPositionLabel() = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    // An item cannot be played: the window says which file it is, without
    // interrupting; hidden again when a run starts or stops. Ended, the run
    // can go on from the next ayah (ContinueFromNextAyah); skipped, it is
    // already going on.
    virtual void ShowUnplayable(const std::string& path, bool runEnded) = 0;
    virtual void HideUnplayable() = 0;
    virtual int VolumePosition() const = 0;  // 0 to 100
    // One round of a wait between recordings: sleep 10 ms, then handle
    // pending events (which may run any handler, a restart included).
    virtual void WaitRound() = 0;
    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;
    // A play of an ayah recording has finished sounding (not a basmala, not
    // a spoken translation); the next item has not started yet.
    virtual void AyahFinished(int /*surah*/, int /*ayah*/) {}
    // The run ended by itself: its range was played its times, or the stop
    // timer came due. The buttons show the stopped state already.
    virtual void RunEndedByItself() {}
};

// The position the bar takes for a press x pixels from its left edge: 11
// pixels of margin at each end, rounded half to even.
int BarPositionAt(int x, int barWidth, int minimum, int maximum);

class Player {
public:
    Player(MainState& state, AudioOutput& audio, PlayerView& view);

    void btnPlayClick();
    void btnPauseClick();
    void Timer1Timer();
    // How long Timer1 may sleep before its next tick, in milliseconds. The
    // end of an item is still found within about a millisecond of its due
    // time (its length less 50 ms): the position comes from the stream's own
    // clock, so the timer sleeps until shortly before then and ticks every
    // millisecond only in the last stretch. Before that it ticks when the bar
    // would move a pixel (barPixelMs of playing), at most as often as the
    // display is drawn; paused, or while the bar is held, it only looks now
    // and then.
    int Timer1Interval(int barPixelMs) const;
    void TrackBar1Change();
    void txtRepeatChange(const std::string& repeatText);
    // The recitation's speed (playback_speed.h), at once for the ayah or
    // basmala sounding and for every one after it; the spoken translation
    // keeps its own pace, for it is there to be understood.
    void SetSpeed(double speed);
    // The pace of the item now sounding, and how long it lasts as heard.
    double ItemSpeed() const;
    double SoundingSeconds() const { return s_.ItemLengthSeconds / ItemSpeed(); }
    // Starts the recitation again at CurrentSurah:CurrentAyah (set by the caller).
    void Restart();
    // The window is closing: all sound stops.
    void StopOutput();
    // Whether a recording that cannot be played is passed over, the run going
    // on from the next ayah, or ends the run there.
    void SetSkipUnplayable(bool skip) { skipUnplayable_ = skip; }
    // After a run ended on a recording that could not be played: a new run
    // from the ayah after it; false when there is none to go on from.
    bool ContinueFromNextAyah();

    // A range of ayahs to repeat, or none for the Quran read on as always.
    void SetRange(std::optional<AyahRange> range);
    const RunPlan& Plan() const { return plan_; }
    // The wait to recite each ayah back, besides the interval.
    void SetReciteBack(const ReciteBack& wait) { reciteBack_ = wait; }
    // The stop timer: the run ends once that ayah has been played (the end
    // of a surah or a page), or at the end of the item that sounds when the
    // minutes are over (a wait then running plays nothing more). One stop
    // at a time; none, or 0 minutes, clears it.
    void SetStopAfterAyah(std::optional<AyahRef> ayah);
    void SetStopAfterMinutes(int minutes);
    bool StopTimerSet() const { return plan_.StopAfter().has_value() || stopAtMs_.has_value(); }
    // The clock the stop timer and the recite-back wait read, in
    // milliseconds; a steady clock unless a test gives its own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    // The position bar's press and release; button 3 is the right button.
    void BarPressed(int button, int x, int barWidth, int barMinimum, int barMaximum, bool barEnabled);
    void BarReleased(int button, bool barEnabled);
    // Moves the item to a place as a press and release of the bar there
    // would, in the item's own milliseconds; nothing while the bar is held
    // or off.
    void MoveTo(int positionMs, bool barEnabled);
    bool BarHeld() const { return barHeld_; }

    // Runs the wait when asked; exposed for the window and tests.
    void PlayItem(bool withInterval);
    void ItemFinished();
    void AudioDone();

private:
    std::string RecordingOf(int surah, int ayah) const;
    // The recording played as the surah's basmala; empty when it has none.
    std::string BasmalaOf(int surah) const;
    std::string SpokenTranslationOf(int surah, int ayah) const;
    void ReleaseStream();
    void SeekToBar();
    // The file of the item that follows the current one if nothing changes,
    // chosen as ItemFinished and AudioDone will choose it; empty when none.
    std::string FollowingFile(bool* translation = nullptr) const;
    // Opens the following item's stream while the current one sounds, so
    // that starting it costs no more than playing it.
    void PrepareFollowing();
    void ReleasePrepared();
    // A new run at CurrentSurah:CurrentAyah, its basmala first when allowed.
    bool StartRun(bool withBasmala);  // false when the reciter's folder is missing
    // Ends the run as Stop does.
    void EndRun();
    // The item just opened cannot be played: ends the run, or goes on past it.
    void Unplayable();
    // Goes on from the ayah after the unplayable item: no more plays of it,
    // nor its spoken translation.
    void SkipUnplayable();
    // The run ends by itself, the mark where it is.
    void EndByItself();
    bool StopTimeDue() const { return stopAtMs_ && clock_() >= *stopAtMs_; }
    // Rounds of the wait, each handling the pending events, until `ms` have
    // passed on the clock or a restart overtook the run.
    void WaitFor(int ms, std::uint64_t run);

    MainState& s_;
    AudioOutput& audio_;
    PlayerView& view_;
    // Each start of a run gets a new number, so a wait that a restart
    // overtook knows that its item is no longer wanted.
    std::uint64_t run_ = 0;
    bool barHeld_ = false;
    // The next item's stream, made ready while the current one plays; taken
    // by PlayItem when the next item is that file, released otherwise.
    struct Prepared {
        std::string path;
        std::uint32_t stream = 0;
        bool translation = false;  // a spoken translation, at its own pace
    } prepared_;
    bool preparing_ = false;  // the current item has not yet asked for its follower
    bool skipUnplayable_ = false;
    // Passing over is left to the next tick of Timer1, so that a stretch of
    // missing recordings is gone through one item at a time, not by recursion.
    bool skipDue_ = false;
    // Unplayable items passed over in a row: a whole round of the Quran
    // without one recording that plays ends the run.
    int unplayableInARow_ = 0;
    // The item the last run ended on, for going on from the ayah after it.
    struct EndedOn {
        int surah = 0;
        int ayah = 0;  // 0: the surah's basmala
        int surahAyahCount = 0;
    };
    std::optional<EndedOn> endedOn_;

    RunPlan plan_;
    ReciteBack reciteBack_;
    std::optional<std::int64_t> stopAtMs_;
    std::function<std::int64_t()> clock_;
    // The current item is an ayah's recording (not a basmala, not a spoken translation).
    bool ayahItem_ = false;
    // The recite-back wait owed after the ayah that just finished, in ms.
    int waitAfterMs_ = 0;
    // A restart goes where the user navigated, inside the range or not.
    bool restarting_ = false;
    // The last run played its range through: Play with the mark still on
    // the range's last ayah plays the range again from its first.
    bool rangePlayedThrough_ = false;
};

}  // namespace velmora
