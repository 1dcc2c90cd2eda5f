// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation slower and faster: the speeds offered and how they are
// written, and runs on a millisecond clock with an output whose streams play
// at the pace they are given, the timer ticking as the window sets it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mushaf/start_settings.h"
#include "player/playback.h"
#include "player/playback_speed.h"
#include "tests/temp_folder.h"

namespace velmora {
namespace {

constexpr double kBytesPerMs = 176.4;  // 44100 frames of 4 bytes a second

TEST(Speeds, AreWholeStepsWithinTheRangeWrittenWithAPointAndShownWithTheirSign) {
    struct Case {
        double given;
        double offered;
        const char* setting;
        const char* caption;
    };
    const Case cases[] = {
        {1.0, 1.0, "1.0", "1×"},       {0.75, 0.75, "0.75", "0.75×"}, {0.85, 0.85, "0.85", "0.85×"},
        {1.5, 1.5, "1.5", "1.5×"},     {0.5, 0.5, "0.5", "0.5×"},     {2.0, 2.0, "2.0", "2×"},
        {0.74, 0.75, "0.75", "0.75×"},  // to the nearest step
        {0.3, 0.5, "0.5", "0.5×"},      // never slower than half
        {7.0, 2.0, "2.0", "2×"},        // nor faster than double
        {NAN, 1.0, "1.0", "1×"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_NEAR(OfferedSpeed(c.given), c.offered, 1e-9);
        EXPECT_EQ(SpeedSetting(c.given), c.setting);
        EXPECT_EQ(SpeedCaption(c.given), c.caption);
        // What is written reads back as the same speed.
        ASSERT_TRUE(ReadSpeedSetting(SpeedSetting(c.given)).has_value());
        EXPECT_TRUE(SameSpeed(*ReadSpeedSetting(SpeedSetting(c.given)), c.offered));
    }
}

TEST(Speeds, ASettingThatIsNoSpeedIsNone) {
    const std::map<std::string, std::optional<double>> cases = {
        {"0.75", 0.75}, {" 1.25 ", 1.25}, {"2", 2.0},   {"0.8", 0.8}, {"0.77", 0.75},
        {"0,75", {}},   {"", {}},         {"fast", {}}, {"0.4", {}},  {"2.1", {}},
        {"-1", {}},     {"nan", {}},      {"1.0x", {}}, {"inf", {}},  {"1e0", 1.0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        const std::optional<double> read = ReadSpeedSetting(text);
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (read) {
            EXPECT_TRUE(SameSpeed(*read, *expected)) << *read;
        }
    }
}

TEST(Speeds, StepSlowerAndFasterAndStopAtTheEnds) {
    EXPECT_TRUE(SameSpeed(SlowerSpeed(1.0), 0.95));
    EXPECT_TRUE(SameSpeed(FasterSpeed(1.0), 1.05));
    EXPECT_TRUE(SameSpeed(FasterSpeed(0.85), 0.9));
    EXPECT_TRUE(SameSpeed(SlowerSpeed(0.5), 0.5));
    EXPECT_TRUE(SameSpeed(FasterSpeed(2.0), 2.0));
    // Thirty steps from the slowest reach the fastest, each one a new speed.
    double speed = kLowestSpeed;
    for (int step = 0; step < 30; ++step) {
        const double next = FasterSpeed(speed);
        EXPECT_FALSE(SameSpeed(next, speed)) << speed;
        speed = next;
    }
    EXPECT_TRUE(SameSpeed(speed, kHighestSpeed));
}

TEST(Speeds, AStartRestoresTheRememberedSpeedOrTheNormalOne) {
    const std::map<std::string, double> cases = {
        {"", 1.0},
        {"Speed=0.75\n", 0.75},
        {"Speed=0.5\n", 0.5},
        {"Speed=2.0\n", 2.0},
        {"Speed=1.25\n", 1.25},
        {"Speed=\n", 1.0},
        {"Speed=0,75\n", 1.0},  // a decimal comma is no speed
        {"Speed=slow\n", 1.0},
        {"Speed=3\n", 1.0},
        {"Speed=0.1\n", 1.0},
    };
    test::TempFolder folder;
    for (const auto& [lines, speed] : cases) {
        SCOPED_TRACE(lines);
        folder.Write("settings.ini", "[settings]\n" + lines);
        const SettingsFile file = SettingsFile::Open(folder.Path("settings.ini"));
        EXPECT_DOUBLE_EQ(ReadStartSettings(file, "", "").speed, speed);
    }
}

// ---------------------------------------------------------------------------
// Runs on the clock.

struct Sounding {
    std::string path;
    double speed = 1;
    int startMs = 0;          // the clock when it was played
    int stopMs = -1;          // and when it was stopped
    double stoppedAtMs = -1;  // the place in the recording where it was stopped
};

class PacedAudio : public AudioOutput {
public:
    struct Stream {
        std::string path;
        double lengthMs = 0;
        double positionMs = 0;
        double speed = 1;
        bool playing = false;
    };
    std::map<std::string, double> lengths;
    std::map<std::uint32_t, Stream> streams;
    std::vector<Sounding> heard;
    int clockMs = 0;
    bool stopped = false, paused = false;
    std::uint32_t next = 1;

    void Start() override { stopped = paused = false; }
    void Pause() override { paused = true; }
    void Stop() override {
        stopped = true;
        for (auto& [id, stream] : streams) {
            if (!stream.playing) continue;
            stream.playing = false;
            for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
                if (it->path == stream.path && it->stopMs < 0) {
                    it->stopMs = clockMs;
                    it->stoppedAtMs = stream.positionMs;
                    break;
                }
            }
        }
    }
    std::uint32_t CreateStream(const std::string& path) override {
        const auto found = lengths.find(path);
        if (found == lengths.end()) return 0;
        streams[next] = {path, found->second};
        return next++;
    }
    void FreeStream(std::uint32_t stream) override { streams.erase(stream); }
    void Play(std::uint32_t stream) override {
        if (!streams.contains(stream)) return;
        streams[stream].playing = true;
        heard.push_back({streams[stream].path, streams[stream].speed, clockMs});
    }
    std::uint64_t SecondsToBytes(std::uint32_t, double seconds) override {
        return static_cast<std::uint64_t>(seconds * 1000 * kBytesPerMs);
    }
    double BytesToSeconds(std::uint32_t stream, std::uint64_t bytes) override {
        return streams.contains(stream) ? bytes / kBytesPerMs / 1000 : -1;
    }
    bool SetPosition(std::uint32_t stream, std::uint64_t bytes) override {
        if (!streams.contains(stream) || bytes / kBytesPerMs > streams[stream].lengthMs) return false;
        streams[stream].positionMs = bytes / kBytesPerMs;
        return true;
    }
    std::uint64_t Position(std::uint32_t stream) override {
        return streams.contains(stream) ? static_cast<std::uint64_t>(streams[stream].positionMs * kBytesPerMs)
                                        : 0;
    }
    std::uint64_t Length(std::uint32_t stream) override {
        return streams.contains(stream) ? static_cast<std::uint64_t>(streams[stream].lengthMs * kBytesPerMs)
                                        : 0;
    }
    void SetVolume(std::uint32_t, float) override {}
    void SetSpeed(std::uint32_t stream, double speed) override {
        if (!streams.contains(stream)) return;
        streams[stream].speed = speed;
        // The pace of a stream already sounding changes from here on.
        if (streams[stream].playing && !heard.empty() && heard.back().path == streams[stream].path)
            heard.back().speed = speed;
    }

    // One millisecond of the listener's time.
    void Tick() {
        ++clockMs;
        if (stopped || paused) return;
        for (auto& [id, stream] : streams) {
            if (stream.playing)
                stream.positionMs = std::min(stream.positionMs + stream.speed, stream.lengthMs);
        }
    }
};

class PacedWindow : public PlayerView {
public:
    explicit PacedWindow(PacedAudio& audio, MainState& state) : audio_(audio), state_(state) {}
    bool timer = false;
    bool armedAfresh = false;
    int barPosition = 0, barMaximum = 9999;

    void ColorAyah(int surah, int ayah, bool basmala) override {
        state_.CurrentSurah = surah;
        state_.CurrentAyah = basmala ? ayah - 1 : ayah;
        state_.SurahAyahCount = 7;
    }
    void ShowPlayState(bool, bool) override {}
    void SetPauseEnabled(bool) override {}
    void SetBarEnabled(bool) override {}
    void SetBarMaximum(int maximum) override { barMaximum = maximum; }
    void SetBarPosition(int position) override { barPosition = std::clamp(position, 0, barMaximum); }
    int BarPosition() const override { return barPosition; }
    void ResetPositionLabel() override {}
    // As the window's timer: switched on, it ticks within a millisecond.
    void SetTimerEnabled(bool enabled) override {
        if (enabled && !timer) armedAfresh = true;
        timer = enabled;
    }
    void ShowUnplayable(const std::string&, bool) override {}
    void HideUnplayable() override {}
    int VolumePosition() const override { return 100; }
    void WaitRound() override {
        for (int ms = 0; ms < 10; ++ms) audio_.Tick();
    }
    bool FileExists(const std::string& path) const override { return audio_.lengths.contains(path); }
    bool FolderExists(const std::string&) const override { return true; }

private:
    PacedAudio& audio_;
    MainState& state_;
};

std::string File(const std::string& folder, int surah, int ayah) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d%03d", surah, ayah);
    return "/a/" + folder + "/" + name + ".mp3";
}

class PacedRun : public ::testing::Test {
protected:
    PacedRun() : window(audio, state), player(state, audio, window) {
        state.AudioDir = "/a/";
        state.ReciterName = "R";
        state.AudioFileExt = "mp3";
    }

    void StartAt(int surah, int ayah) {
        state.CurrentSurah = surah;
        state.CurrentAyah = ayah;
        state.SurahAyahCount = 7;
        player.btnPlayClick();
    }

    // The clock runs and the timer ticks at the pace the player asks, as
    // the window arms it, until `items` recordings have been stopped.
    void RunUntilStopped(std::size_t items, int limitMs = 120000) {
        int countdown = 1;
        const auto stoppedCount = [&] {
            std::size_t n = 0;
            for (const Sounding& s : audio.heard) n += s.stopMs >= 0;
            return n;
        };
        for (int ms = 0; ms < limitMs && stoppedCount() < items; ++ms) {
            audio.Tick();
            if (!window.timer) continue;
            if (window.armedAfresh) {
                window.armedAfresh = false;
                countdown = 1;
            }
            if (--countdown > 0) continue;
            player.Timer1Timer();
            if (window.armedAfresh) {
                window.armedAfresh = false;
                countdown = 1;
            } else {
                countdown = player.Timer1Interval(kBarPixelMs);
            }
        }
    }

    static constexpr int kBarPixelMs = 40;
    MainState state;
    PacedAudio audio;
    PacedWindow window;
    Player player;
};

// Each case: a run from 1:1 (its basmala first), the speed, the repeat
// count, the wait level and a spoken translation, and what is heard.
struct PacedCase {
    const char* name;
    double speed;
    int repeat;
    int interval;
    bool translation;
    // The items in order, each with the speed it sounds at.
    std::vector<std::pair<std::string, double>> heard;
};

TEST_F(PacedRun, EveryItemEndsJustBeforeItsEndInItsOwnTimeAndTheWaitsKeepTheirLength) {
    const double kLengthMs = 1000;
    const PacedCase cases[] = {
        {"half speed",
         0.5,
         1,
         0,
         false,
         {{File("R", 1, 0), 0.5}, {File("R", 1, 1), 0.5}, {File("R", 1, 2), 0.5}}},
        {"double speed",
         2.0,
         1,
         0,
         false,
         {{File("R", 1, 0), 2.0}, {File("R", 1, 1), 2.0}, {File("R", 1, 2), 2.0}}},
        {"faster, repeated, with waits",
         1.5,
         2,
         1,
         false,
         {{File("R", 1, 0), 1.5}, {File("R", 1, 1), 1.5}, {File("R", 1, 1), 1.5}, {File("R", 1, 2), 1.5}}},
        {"slower with the translation at its own pace",
         0.75,
         1,
         2,
         true,
         {{File("R", 1, 0), 0.75},
          {File("T", 1, 0), 1.0},
          {File("R", 1, 1), 0.75},
          {File("T", 1, 1), 1.0},
          {File("R", 1, 2), 0.75}}},
    };
    for (const PacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (state.IsPlaying) player.btnPlayClick();  // the case before ends
        audio.heard.clear();
        audio.lengths.clear();
        for (int ayah = 0; ayah <= 7; ++ayah) audio.lengths[File("R", 1, ayah)] = kLengthMs;
        if (c.translation) {
            for (int ayah = 0; ayah <= 7; ++ayah) audio.lengths[File("T", 1, ayah)] = kLengthMs;
        }
        state.SoundTranslationName = c.translation ? "T" : "0";
        state.RepeatCount = c.repeat;
        state.IntervalLevel = c.interval;
        player.SetSpeed(c.speed);
        StartAt(1, 1);
        RunUntilStopped(c.heard.size());
        ASSERT_GE(audio.heard.size(), c.heard.size());
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const Sounding& s = audio.heard[i];
            EXPECT_EQ(s.path, c.heard[i].first);
            EXPECT_DOUBLE_EQ(s.speed, c.heard[i].second);
            // The end is found within a tick of 50 ms before it, in the
            // recording's time, however fast that runs.
            EXPECT_GE(s.stoppedAtMs, kLengthMs - 50) << "cut short";
            EXPECT_LE(s.stoppedAtMs, kLengthMs - 50 + 2.5) << "played past its end";
            // It sounded as long as its part before the cut, at its pace.
            EXPECT_NEAR(s.stopMs - s.startMs, (kLengthMs - 50) / s.speed, 3);
            // The next item waits the level's time, whatever the speed.
            if (i + 1 < c.heard.size()) {
                EXPECT_NEAR(audio.heard[i + 1].startMs - s.stopMs, 800 * c.interval, 2) << "the wait";
            }
        }
    }
}

TEST_F(PacedRun, AChangedSpeedTakesTheSoundingItemAndTheOneMadeReadyAndTheTimerFollows) {
    for (int ayah = 1; ayah <= 7; ++ayah) audio.lengths[File("R", 1, ayah)] = 2000;
    StartAt(1, 2);
    // Half of 2:1's first second, then double speed for the rest.
    int countdown = 1;
    for (int ms = 0; ms < 500; ++ms) {
        audio.Tick();
        if (--countdown > 0 || !window.timer) continue;
        window.armedAfresh = false;
        player.Timer1Timer();
        countdown = player.Timer1Interval(kBarPixelMs);
    }
    ASSERT_EQ(audio.heard.size(), 1u);
    const int asked = countdown;
    player.SetSpeed(2.0);
    for (const auto& [id, stream] : audio.streams) {
        EXPECT_DOUBLE_EQ(stream.speed, 2.0) << stream.path << ": the sounding one and its follower alike";
    }
    EXPECT_EQ(audio.streams.size(), 2u) << "the follower was made ready";
    // Asked afresh, the timer sleeps no longer than the rest takes at the new pace.
    EXPECT_LE(player.Timer1Interval(kBarPixelMs), std::max(asked, 1));
    EXPECT_DOUBLE_EQ(player.ItemSpeed(), 2.0);
    EXPECT_NEAR(player.SoundingSeconds(), 1.0, 1e-9) << "two seconds of recording heard in one";
    window.armedAfresh = true;
    RunUntilStopped(1);
    ASSERT_GE(audio.heard.size(), 2u);
    EXPECT_NEAR(audio.heard[0].stoppedAtMs, 1950, 2.5);
    EXPECT_NEAR(audio.heard[0].stopMs, 500 + (1950 - 500) / 2.0, 3);
    EXPECT_DOUBLE_EQ(audio.heard[1].speed, 2.0) << "1:3 sounds at the new speed from its start";
}

}  // namespace
}  // namespace velmora
