// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "player/audio_library.h"
#include "player/playback_speed.h"
#include "player/reciters.h"
#include "player/sound_library.h"

namespace velmora {
namespace {

constexpr int kRoundsPerLevel = 80;  // 80 rounds of 10 ms: 0.8 s per interval level
constexpr int kEndCutMs = 50;        // the last 50 ms of every recording are not played
constexpr int kBarMargin = 11;
constexpr int kRightButton = 3;
constexpr int kInfinity = 9999;
// Timer1's pace: every millisecond in the last stretch before an item's end,
// never faster than the display draws before that, and never slower than
// this while there is nothing to move or end.
constexpr int kFineStretchMs = 8;
constexpr int kFrameMs = 16;
constexpr int kSlowestTickMs = 500;
// Every ayah and every basmala once: passing over this many unplayable items
// in a row has tried the whole Quran.
constexpr int kItemsInARound = 6236 + 114;

// Cuts toward zero, so 1.2345 s gives 1234, and a failed conversion of -1.0 gives -1000, which
// stays recognisably negative.
int TruncMs(double seconds) {
    return static_cast<int>(std::trunc(1000 * seconds));
}

// All bits set, the value BASS itself returns when a length, position or conversion in bytes
// fails.
constexpr std::uint64_t kFailedQuantity = ~std::uint64_t{0};

// The sound module's output. The module is opened by the first call, which
// comes after the first frame, not when the window makes its player; without
// it every call fails as it would before a successful BASS_Init.
class LibraryAudio : public AudioOutput {
public:
    explicit LibraryAudio(SoundOpener open) : open_(open) {}

    void Start() override {
        Through(0, [](const SoundLibrary& s) { return s.Start(); });
    }
    void Pause() override {
        Through(0, [](const SoundLibrary& s) { return s.Pause(); });
    }
    void Stop() override {
        Through(0, [](const SoundLibrary& s) { return s.Stop(); });
    }
    std::uint32_t CreateStream(const std::string& path) override {
        return Through(0u,
                       [&](const SoundLibrary& s) { return s.StreamCreateFile(0, path.c_str(), 0, 0, 0); });
    }
    void FreeStream(std::uint32_t stream) override {
        Through(0, [=](const SoundLibrary& s) { return s.StreamFree(stream); });
    }
    void Play(std::uint32_t stream) override {
        Through(0, [=](const SoundLibrary& s) { return s.ChannelPlay(stream, 0); });
    }
    std::uint64_t SecondsToBytes(std::uint32_t stream, double seconds) override {
        return Through(kFailedQuantity,
                       [=](const SoundLibrary& s) { return s.ChannelSeconds2Bytes(stream, seconds); });
    }
    double BytesToSeconds(std::uint32_t stream, std::uint64_t bytes) override {
        return Through(-1.0, [=](const SoundLibrary& s) { return s.ChannelBytes2Seconds(stream, bytes); });
    }
    bool SetPosition(std::uint32_t stream, std::uint64_t bytes) override {
        return Through(0, [=](const SoundLibrary& s) {
                   return s.ChannelSetPosition(stream, bytes, BASS_POS_BYTE);
               }) != 0;
    }
    std::uint64_t Position(std::uint32_t stream) override {
        return Through(kFailedQuantity,
                       [=](const SoundLibrary& s) { return s.ChannelGetPosition(stream, BASS_POS_BYTE); });
    }
    std::uint64_t Length(std::uint32_t stream) override {
        return Through(kFailedQuantity,
                       [=](const SoundLibrary& s) { return s.ChannelGetLength(stream, BASS_POS_BYTE); });
    }
    void SetVolume(std::uint32_t stream, float volume) override {
        Through(
            0, [=](const SoundLibrary& s) { return s.ChannelSetAttribute(stream, BASS_ATTRIB_VOL, volume); });
    }
    void SetSpeed(std::uint32_t stream, double speed) override {
        Through(0, [=](const SoundLibrary& s) {
            return s.ChannelSetAttribute(stream, BASS_ATTRIB_SPEED, static_cast<float>(speed));
        });
    }

private:
    // Runs call on the library, or returns failed when there is none. The type of failed also
    // fixes the result type, which is why the stream call passes 0u and the byte calls pass
    // kFailedQuantity.
    template <typename Result, typename Call>
    Result Through(Result failed, const Call& call) {
        if (!asked_) {
            std::string problem;
            sound_ = open_(problem);
            // Set whether or not the opening worked, so a library that could not be opened is not
            // tried again on later calls.
            asked_ = true;
        }
        return sound_ != nullptr ? call(*sound_) : failed;
    }

    SoundOpener open_;
    const SoundLibrary* sound_ = nullptr;
    bool asked_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeLibraryAudio(SoundOpener open) {
    return std::make_unique<LibraryAudio>(open);
}

// With barWidth 222 the span is 200, so on a range of 0 to 1000 a press at x = 111 gives 100 / 200
// * 1000 = 500. Presses in the margins are not clamped: x = 0 gives -55, and the view's bar brings
// it into range.
int BarPositionAt(int x, int barWidth, int minimum, int maximum) {
    const double span = barWidth - 2 * kBarMargin;
    if (span <= 0) return minimum;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint((x - kBarMargin) / span * (maximum - minimum) + minimum));
}

Player::Player(MainState& state, AudioOutput& audio, PlayerView& view)
    : s_(state), audio_(audio), view_(view), clock_([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

std::string Player::RecordingOf(int surah, int ayah) const {
    return RecordingPath(s_.AudioDir, s_.ReciterName, surah, ayah, s_.AudioFileExt);
}

std::string Player::BasmalaOf(int surah) const {
    std::string own = BasmalaPath(s_.AudioDir, s_.ReciterName, surah, s_.AudioFileExt);
    if (view_.FileExists(own)) return own;
    // Collections recorded ayah by ayah have no basmala of their own: they
    // recite it as the first ayah of Al-Fatiha, which then opens every surah
    // but Al-Fatiha itself and At-Tawbah, which has none.
    if (surah == 1 || surah == 9) return {};
    std::string opening = RecordingOf(1, 1);
    if (view_.FileExists(opening)) return opening;
    return {};
}

std::string Player::SpokenTranslationOf(int surah, int ayah) const {
    return RecordingPath(s_.AudioDir, s_.SoundTranslationName, surah, ayah, s_.AudioFileExt);
}

// Zeroing the handle marks it as gone, so a second call frees nothing.
void Player::ReleaseStream() {
    if (s_.StreamHandle != 0) audio_.FreeStream(s_.StreamHandle);
    s_.StreamHandle = 0;
}

std::string Player::FollowingFile(bool* translation) const {
    if (translation != nullptr) *translation = false;
    if (s_.RepeatIndex == s_.RepeatCount && s_.SoundTranslationName != "0" && !s_.InTranslationAudio) {
        const std::string spoken = SpokenTranslationOf(s_.CurrentSurah, s_.CurrentAyah);
        if (view_.FileExists(spoken)) {
            if (translation != nullptr) *translation = true;
            return spoken;
        }
    }
    if (s_.RepeatIndex != s_.RepeatCount && s_.CurrentAyah != 0)
        return RecordingOf(s_.CurrentSurah, s_.CurrentAyah);
    const RunPlan::Step step = plan_.After({s_.CurrentSurah, s_.CurrentAyah}, s_.SurahAyahCount);
    if (step.ends) return {};
    const int surah = step.next.surah;
    const int ayah = step.next.ayah;
    if (!s_.BasmalaStarted && ayah == 1) {
        if (std::string basmala = BasmalaOf(surah); !basmala.empty()) return basmala;
    }
    return RecordingOf(surah, ayah);
}

void Player::PrepareFollowing() {
    bool translation = false;
    const std::string next = FollowingFile(&translation);
    if (prepared_.stream != 0 && prepared_.path == next && prepared_.translation == translation) return;
    ReleasePrepared();
    // A missing file is found missing again when its turn comes.
    if (next.empty() || !view_.FileExists(next)) return;
    prepared_ = {next, audio_.CreateStream(next), translation};
    // At the level and pace it will play at: changing either on a ready
    // stream remakes its first sound.
    if (prepared_.stream != 0) {
        audio_.SetVolume(prepared_.stream, static_cast<float>(view_.VolumePosition()) / 100.0f);
        if (!translation) audio_.SetSpeed(prepared_.stream, s_.Speed);
    }
}

void Player::ReleasePrepared() {
    if (prepared_.stream != 0) audio_.FreeStream(prepared_.stream);
    prepared_ = {};
}

void Player::btnPlayClick() {
    s_.IsPaused = false;
    endedOn_.reset();
    if (!s_.IsPlaying) {
        if (plan_.Range() && !restarting_) {
            const AyahRef marked{s_.CurrentSurah, std::max(s_.CurrentAyah, 1)};
            const AyahRef start = rangePlayedThrough_ && SameAyah(marked, plan_.Range()->last)
                                      ? plan_.Range()->first
                                      : plan_.StartOf(marked);
            if (!SameAyah(start, marked)) {
                s_.CurrentSurah = start.surah;
                s_.CurrentAyah = start.ayah;
            }
        }
        rangePlayedThrough_ = false;
        StartRun(true);
    } else {
        EndRun();
    }
}

bool Player::StartRun(bool withBasmala) {
    if (!view_.FolderExists(s_.AudioDir + s_.ReciterName)) return false;
    ++run_;
    skipDue_ = false;
    unplayableInARow_ = 0;
    view_.HideUnplayable();
    s_.BasmalaStarted = false;
    s_.IsPlaying = true;
    view_.ShowPlayState(true, false);
    view_.SetPauseEnabled(true);
    s_.CurrentAudioFile.clear();
    if (s_.CurrentAyah == 0) s_.CurrentAyah = 1;
    std::string basmala = withBasmala && s_.CurrentAyah == 1 ? BasmalaOf(s_.CurrentSurah) : std::string();
    if (!basmala.empty()) {
        s_.CurrentAudioFile = std::move(basmala);
        s_.CurrentAyah = 0;
        s_.BasmalaStarted = true;
    } else {
        s_.CurrentAudioFile = RecordingOf(s_.CurrentSurah, s_.CurrentAyah);
    }
    s_.RepeatIndex = 1;
    s_.InTranslationAudio = false;
    plan_.BeginRun({s_.CurrentSurah, std::max(s_.CurrentAyah, 1)});
    waitAfterMs_ = 0;
    // Reciting first, the memoriser needs to see which ayah is asked for.
    const bool markFirst = !s_.BasmalaStarted && reciteBack_.when == ReciteBack::When::Before;
    if (markFirst) view_.ColorAyah(s_.CurrentSurah, s_.CurrentAyah, false);
    PlayItem(false);
    if (s_.BasmalaStarted) {
        view_.ColorAyah(s_.CurrentSurah, s_.CurrentAyah + 1, true);
    } else if (!markFirst) {
        view_.ColorAyah(s_.CurrentSurah, s_.CurrentAyah, false);
    }
    return true;
}

void Player::EndRun() {
    skipDue_ = false;
    s_.IsPaused = false;
    view_.ShowPlayState(false, false);
    view_.SetPauseEnabled(false);
    s_.IsPlaying = false;
    view_.SetTimerEnabled(false);
    view_.SetBarEnabled(false);
    view_.ResetPositionLabel();
    view_.SetBarPosition(0);
    audio_.Stop();
    ReleaseStream();
    ReleasePrepared();
    view_.HideUnplayable();
}

void Player::Unplayable() {
    const bool basmala = s_.CurrentAudioFile == BasmalaOf(s_.CurrentSurah);
    const EndedOn on{s_.CurrentSurah, basmala ? 0 : s_.CurrentAyah, s_.SurahAyahCount};
    const std::string file = s_.CurrentAudioFile;
    if (skipUnplayable_ && ++unplayableInARow_ < kItemsInARound) {
        view_.SetBarEnabled(false);
        view_.SetPauseEnabled(false);
        view_.ResetPositionLabel();
        view_.ShowUnplayable(file, false);
        skipDue_ = true;
        view_.SetTimerEnabled(true);
        return;
    }
    // The basmala's start that opened this item must not go on with it.
    ++run_;
    EndRun();
    endedOn_ = on;
    view_.ShowUnplayable(file, true);
}

void Player::EndByItself() {
    // A wait or a basmala's start that led here must not go on.
    ++run_;
    EndRun();
    plan_.SetStopAfter(std::nullopt);
    stopAtMs_.reset();
    view_.RunEndedByItself();
}

void Player::SetRange(std::optional<AyahRange> range) {
    plan_.SetRange(std::move(range));
    if (s_.IsPlaying) plan_.BeginRun({s_.CurrentSurah, std::max(s_.CurrentAyah, 1)});
}

void Player::SetStopAfterAyah(std::optional<AyahRef> ayah) {
    stopAtMs_.reset();
    plan_.SetStopAfter(ayah);
}

void Player::SetStopAfterMinutes(int minutes) {
    plan_.SetStopAfter(std::nullopt);
    stopAtMs_.reset();
    if (minutes > 0) stopAtMs_ = clock_() + std::int64_t{minutes} * 60000;
}

void Player::WaitFor(int ms, std::uint64_t run) {
    const std::int64_t end = clock_() + ms;
    while (run == run_ && clock_() < end) {
        view_.SetBarEnabled(false);
        view_.SetPauseEnabled(false);
        view_.WaitRound();
    }
}

void Player::SkipUnplayable() {
    // No more plays of a recording that cannot sound, nor its translation.
    s_.RepeatIndex = s_.RepeatCount;
    AudioDone();
}

bool Player::ContinueFromNextAyah() {
    if (!endedOn_ || s_.IsPlaying) return false;
    const EndedOn on = *std::exchange(endedOn_, std::nullopt);
    s_.IsPaused = false;
    s_.CurrentSurah = on.surah;
    // After a basmala comes its surah's first ayah, without the basmala again.
    if (on.ayah == 0) {
        s_.CurrentAyah = 1;
        return StartRun(false);
    }
    if (on.ayah >= on.surahAyahCount) {
        s_.CurrentSurah = on.surah == 114 ? 1 : on.surah + 1;
        s_.CurrentAyah = 1;
    } else {
        s_.CurrentAyah = on.ayah + 1;
    }
    return StartRun(true);
}

void Player::PlayItem(bool withInterval) {
    const std::uint64_t run = run_;
    audio_.Start();
    // The finished item's stream goes when the next one comes, so a long run
    // holds one stream at a time.
    ReleaseStream();
    std::uint32_t stream = 0;
    if (prepared_.stream != 0 && prepared_.path == s_.CurrentAudioFile &&
        prepared_.translation == s_.InTranslationAudio) {
        stream = std::exchange(prepared_, {}).stream;
    } else {
        ReleasePrepared();
        stream = audio_.CreateStream(s_.CurrentAudioFile);
    }
    s_.StreamHandle = stream;
    preparing_ = true;
    TrackBar1Change();
    ayahItem_ = !s_.InTranslationAudio && s_.CurrentAyah != 0 &&
                s_.CurrentAudioFile == RecordingOf(s_.CurrentSurah, s_.CurrentAyah);
    if (stream != 0) audio_.SetSpeed(stream, ItemSpeed());
    if (withInterval) {
        const int rounds = std::max(s_.IntervalLevel, 0) * kRoundsPerLevel;
        for (int round = 0; round < rounds && run == run_; ++round) {
            view_.SetBarEnabled(false);
            view_.SetPauseEnabled(false);
            view_.WaitRound();
        }
    }
    // The time to recite back: the ayah just heard, or the one about to be heard.
    int reciteMs = std::exchange(waitAfterMs_, 0);
    if (ayahItem_ && reciteBack_.when == ReciteBack::When::Before && stream != 0) {
        reciteMs += ReciteBackMs(reciteBack_, audio_.BytesToSeconds(stream, audio_.Length(stream)));
    }
    if (reciteMs > 0 && run == run_) WaitFor(reciteMs, run);
    // Stopped during the wait, or a restart began a new run whose first item
    // is already playing: this item is not wanted any more.
    if (!s_.IsPlaying || run != run_) {
        if (s_.StreamHandle == stream) ReleaseStream();
        return;
    }
    // The stop timer came due while the run waited: nothing more sounds.
    if (withInterval && StopTimeDue()) {
        EndByItself();
        return;
    }
    view_.SetBarEnabled(true);
    view_.SetPauseEnabled(true);
    audio_.Play(stream);
    audio_.SetPosition(stream, audio_.SecondsToBytes(stream, 0.0));
    s_.ItemLengthBytes = audio_.Length(stream);
    s_.ItemLengthSeconds = audio_.BytesToSeconds(stream, s_.ItemLengthBytes);
    s_.BarFollowsPlayback = true;
    if (s_.ItemLengthSeconds < 0) {
        view_.SetTimerEnabled(false);
        Unplayable();
        return;
    }
    unplayableInARow_ = 0;
    view_.SetTimerEnabled(true);
    view_.SetBarEnabled(true);
    view_.SetBarMaximum(TruncMs(s_.ItemLengthSeconds));
}

void Player::Timer1Timer() {
    if (skipDue_) {
        skipDue_ = false;
        view_.SetTimerEnabled(false);
        if (s_.IsPlaying) SkipUnplayable();
        return;
    }
    s_.PositionMs = TruncMs(audio_.BytesToSeconds(s_.StreamHandle, audio_.Position(s_.StreamHandle)));
    // Once the item sounds, its follower is made ready; not before, so as not
    // to hold up its own start.
    if (preparing_ && s_.PositionMs > 0 && s_.IsPlaying) {
        preparing_ = false;
        PrepareFollowing();
    }
    if (s_.BarFollowsPlayback && !s_.IsPaused) view_.SetBarPosition(s_.PositionMs);
    if (s_.IsPlaying &&
        s_.PositionMs > static_cast<int>(std::trunc(1000 * s_.ItemLengthSeconds - kEndCutMs)) &&
        s_.BarFollowsPlayback && !s_.IsPaused) {
        view_.SetTimerEnabled(false);
        ItemFinished();
    }
}

int Player::Timer1Interval(int barPixelMs) const {
    if (skipDue_) return 1;
    if (!s_.IsPlaying || s_.IsPaused || !s_.BarFollowsPlayback || s_.ItemLengthSeconds < 0)
        return kSlowestTickMs;
    // The first position at which a tick ends the item, in the recording's
    // own time; the timer sleeps in the listener's, which runs slower or
    // faster than it by the speed.
    const int due = static_cast<int>(std::trunc(1000 * s_.ItemLengthSeconds - kEndCutMs)) + 1;
    const int left = due - s_.PositionMs;
    if (left <= kFineStretchMs) return 1;
    const double speed = ItemSpeed();
    // Wakes at the start of the last stretch, or earlier when the bar moves on.
    const int pace = std::clamp(static_cast<int>(barPixelMs / speed), kFrameMs, kSlowestTickMs);
    return std::max(1, std::min(static_cast<int>((left - kFineStretchMs) / speed), pace));
}

void Player::ItemFinished() {
    view_.SetBarPosition(0);
    audio_.Stop();
    if (ayahItem_) {
        ayahItem_ = false;
        if (reciteBack_.when == ReciteBack::When::After)
            waitAfterMs_ = ReciteBackMs(reciteBack_, s_.ItemLengthSeconds);
        view_.AyahFinished(s_.CurrentSurah, s_.CurrentAyah);
        if (!s_.IsPlaying) return;
    }
    if (StopTimeDue()) {
        EndByItself();
        return;
    }
    if (s_.RepeatIndex == s_.RepeatCount && s_.SoundTranslationName != "0" && !s_.InTranslationAudio) {
        const std::string translation = SpokenTranslationOf(s_.CurrentSurah, s_.CurrentAyah);
        if (view_.FileExists(translation)) {
            s_.CurrentAudioFile = translation;
            s_.InTranslationAudio = true;
            PlayItem(true);
            return;
        }
    }
    AudioDone();
}

void Player::AudioDone() {
    if (!s_.IsPlaying) return;
    if (s_.RepeatIndex != s_.RepeatCount && s_.CurrentAyah != 0) {
        ++s_.RepeatIndex;
        s_.CurrentAudioFile = RecordingOf(s_.CurrentSurah, s_.CurrentAyah);
        s_.InTranslationAudio = false;
        PlayItem(true);
        return;
    }
    const RunPlan::Step step = plan_.After({s_.CurrentSurah, s_.CurrentAyah}, s_.SurahAyahCount);
    if (step.ends) {
        const bool throughRange = plan_.FollowsRange() && plan_.Range() &&
                                  SameAyah({s_.CurrentSurah, s_.CurrentAyah}, plan_.Range()->last);
        EndByItself();
        rangePlayedThrough_ = throughRange;
        return;
    }
    plan_.Take(step);
    s_.CurrentSurah = step.next.surah;
    s_.CurrentAyah = step.next.ayah;
    std::string basmala =
        !s_.BasmalaStarted && s_.CurrentAyah == 1 ? BasmalaOf(s_.CurrentSurah) : std::string();
    const bool basmalaDue = !basmala.empty();
    if (!basmalaDue) view_.ColorAyah(s_.CurrentSurah, s_.CurrentAyah, false);
    s_.RepeatIndex = 1;
    if (basmalaDue) {
        view_.ColorAyah(s_.CurrentSurah, 1, true);
        s_.CurrentAudioFile = std::move(basmala);
        s_.InTranslationAudio = false;
        const std::uint64_t run = run_;
        s_.CurrentAyah = 1;
        PlayItem(true);
        // A restart during the wait owns the position now.
        if (run != run_) return;
        s_.CurrentAyah = 0;
        s_.BasmalaStarted = true;
    } else {
        s_.BasmalaStarted = false;
        s_.CurrentAudioFile = RecordingOf(s_.CurrentSurah, s_.CurrentAyah);
        s_.InTranslationAudio = false;
        PlayItem(true);
    }
}

// Pausing halts the output and keeps the stream. Resuming seeks to the bar first, since the bar
// can be moved while paused and the timer leaves it alone then.
void Player::btnPauseClick() {
    if (!s_.IsPaused) {
        audio_.Pause();
        view_.ShowPlayState(s_.IsPlaying, true);
        s_.IsPaused = true;
    } else {
        audio_.Start();
        SeekToBar();
        view_.ShowPlayState(s_.IsPlaying, false);
        s_.IsPaused = false;
    }
}

void Player::SeekToBar() {
    const double seconds = view_.BarPosition() / 1000.0;
    if (!audio_.SetPosition(s_.StreamHandle, audio_.SecondsToBytes(s_.StreamHandle, seconds))) {
        // When the seek is refused, the item starts from its beginning.
        audio_.SetPosition(s_.StreamHandle, 0);
    }
}

void Player::txtRepeatChange(const std::string& repeatText) {
    s_.RepeatCount = repeatText == "∞" ? kInfinity : std::atoi(repeatText.c_str());
    // Lowering the count from 5 to 2 during the third pass sets the index to 2, so this pass is
    // the last. Left at 3, it would never equal 2 and the ayah would go on repeating.
    if (s_.IsPlaying && s_.RepeatIndex > s_.RepeatCount) s_.RepeatIndex = s_.RepeatCount;
}

double Player::ItemSpeed() const {
    return s_.InTranslationAudio ? kNormalSpeed : s_.Speed;
}

void Player::SetSpeed(double speed) {
    s_.Speed = OfferedSpeed(speed);
    if (s_.StreamHandle != 0) audio_.SetSpeed(s_.StreamHandle, ItemSpeed());
    if (prepared_.stream != 0 && !prepared_.translation) audio_.SetSpeed(prepared_.stream, s_.Speed);
}

void Player::TrackBar1Change() {
    audio_.SetVolume(s_.StreamHandle, static_cast<float>(view_.VolumePosition()) / 100.0f);
}

void Player::Restart() {
    s_.IsPlaying = false;
    audio_.Stop();
    restarting_ = true;
    btnPlayClick();
    restarting_ = false;
}

void Player::StopOutput() {
    audio_.Stop();
}

void Player::BarPressed(int button, int x, int barWidth, int barMinimum, int barMaximum, bool barEnabled) {
    if (barHeld_ || !barEnabled || button == kRightButton) return;
    const int position = BarPositionAt(x, barWidth, barMinimum, barMaximum);
    // For a 5 s item positions up to 5000 are accepted. Presses within the first 7 pixels are
    // ignored.
    if (!(position < 1000 * s_.ItemLengthSeconds + 1 && x > 7)) return;
    // From here until the release, ticks neither move the bar nor end the item.
    s_.BarFollowsPlayback = false;
    view_.SetBarPosition(position);
    barHeld_ = true;
}

void Player::MoveTo(int positionMs, bool barEnabled) {
    if (barHeld_ || !barEnabled) return;
    s_.BarFollowsPlayback = false;
    view_.SetBarPosition(std::clamp(positionMs, 0, std::max(TruncMs(s_.ItemLengthSeconds), 0)));
    s_.BarFollowsPlayback = true;
    SeekToBar();
}

void Player::BarReleased(int button, bool barEnabled) {
    if (!barHeld_ || !barEnabled || button == kRightButton) return;
    // The item ran into its end while the bar was held and the timer let it pass, so the same file
    // is started again before the seek to the chosen place.
    if (s_.PositionMs > static_cast<int>(std::trunc(1000 * s_.ItemLengthSeconds - kEndCutMs)) &&
        !s_.IsPaused) {
        PlayItem(true);
    }
    barHeld_ = false;
    s_.BarFollowsPlayback = true;
    SeekToBar();
}

}  // namespace velmora
