// SPDX-License-Identifier: GPL-3.0-or-later
// Ranges, recite-back waits and the stop timer: what a range is read from,
// and the order and timing of a run on a millisecond clock, with a scripted
// audio output and window.
#include "player/run_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player/playback.h"

namespace velmora {
namespace {

// One row of texts as a user or a settings line might give them; an empty `expected` means that
// the three together must be refused, even if two of them read well.
struct RangeTextCase {
    const char* first;
    const char* last;
    const char* times;
    std::optional<AyahRange> expected;
};

// Spaces around a reference are accepted, anything else beside it is not. For the times, 20 is
// read and 21 is refused rather than cut down, while "9999" stands for the endless count.
TEST(RangeTexts, AreReadOnlyWhenWholeAndTheAyahsExistInOrder) {
    const RangeTextCase cases[] = {
        {"112:1", "112:3", "2", AyahRange{{112, 1}, {112, 3}, 2}},
        {" 2:255 ", "3:1", "20", AyahRange{{2, 255}, {3, 1}, 20}},
        {"114:6", "114:6", "9999", AyahRange{{114, 6}, {114, 6}, kEndlessRange}},
        {"1:1", "1:7", "1", AyahRange{{1, 1}, {1, 7}, 1}},
        {"", "112:3", "2", std::nullopt},
        {"112:1", "", "2", std::nullopt},
        {"112:1", "112:3", "", std::nullopt},
        {"112:1", "112:3", "21", std::nullopt},
        {"112:1", "112:3", "0", std::nullopt},
        {"112:1", "112:3", "two", std::nullopt},
        {"112:3", "112:1", "2", std::nullopt},  // the last before the first
        {"112:5", "113:1", "2", std::nullopt},  // 112 has four ayahs
        {"115:1", "115:2", "2", std::nullopt},
        {"0:1", "1:1", "2", std::nullopt},
        {"1:0", "1:1", "2", std::nullopt},
        {"112-1", "112:3", "2", std::nullopt},
        {"112:1x", "112:3", "2", std::nullopt},
        {"112:", "112:3", "2", std::nullopt},
        {"2:-1", "2:3", "2", std::nullopt},
    };
    for (const RangeTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last + " " + c.times);
        const std::optional<AyahRange> read = RangeFromTexts(c.first, c.last, c.times);
        // ASSERT leaves the test on a mismatch, so `*c.expected` below is never taken from an
        // empty optional.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_TRUE(SameRange(*read, *c.expected));
        }
    }
    const AyahRange written{{113, 5}, {114, 2}, kEndlessRange};
    // The times go through `std::to_string`, not `RangeTimesText`: the latter gives "∞" for the
    // endless count, which is for showing and is not the number that is read back.
    const std::optional<AyahRange> again =
        RangeFromTexts(AyahRefText(written.first), AyahRefText(written.last), std::to_string(written.times));
    ASSERT_TRUE(again);
    EXPECT_TRUE(SameRange(*again, written));
    EXPECT_EQ(RangeTimesText(kEndlessRange), "∞");
    EXPECT_EQ(RangeTimesText(3), "3");
}

TEST(RangeTexts, AChosenRangeIsPutInOrderAndItsTimesWithinBounds) {
    // The ends are given in reverse on purpose, and 40 is above the bound. Unlike
    // `RangeFromTexts`, which refuses such input, `OrderedRange` mends it: the ends are swapped
    // and the times cut to `kMostRangeTimes`.
    const AyahRange r = OrderedRange({3, 1}, {2, 286}, 40);
    EXPECT_TRUE(SameRange(r, AyahRange{{2, 286}, {3, 1}, kMostRangeTimes}));
    EXPECT_EQ(OrderedRange({1, 1}, {1, 1}, 0).times, 1);
    // The endless count is exempt from the upper bound; capping it like 40 would turn an endless
    // range into a finite one.
    EXPECT_EQ(OrderedRange({1, 1}, {1, 1}, kEndlessRange).times, kEndlessRange);
}

TEST(ReciteBackTexts, RoundTripEveryChoiceAndReadAnythingElseAsNone) {
    for (const ReciteBack& choice : kReciteBackChoices) {
        SCOPED_TRACE(ReciteBackText(choice));
        EXPECT_EQ(ReciteBackFromText(ReciteBackText(choice)), choice);
    }
    // The text must match a choice's own spelling: "after 1.50" is refused for its trailing zero,
    // and "after" for its lack of a number.
    for (const char* text : {"", "1", "after", "after 3", "before 0", "later 1", "after 1.50"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReciteBackFromText(text).when, ReciteBack::When::Never);
    }
    EXPECT_EQ(ReciteBackMs({ReciteBack::When::After, 1.5}, 2.0), 3000);
    // 2 × 0.3005 s is 601 ms. Rounding the length to whole milliseconds before multiplying would
    // give 600 or 602, so this pins the order of the two steps.
    EXPECT_EQ(ReciteBackMs({ReciteBack::When::Before, 2.0}, 0.3005), 601);
    EXPECT_EQ(ReciteBackMs({ReciteBack::When::Never, 2.0}, 4.0), 0);
    // A negative length is what `BytesToSeconds` below returns for an unknown stream, so it must
    // come out as no wait and not as a negative one.
    EXPECT_EQ(ReciteBackMs({ReciteBack::When::After, 1.0}, -1.0), 0) << "no recording, no wait";
}

// The run on a millisecond clock.
constexpr double kBytesPerMs = 176.4;
// Every recording; its end is found 50 ms before, on the tick after the
// byte position, truncated, reads past it.
constexpr int kLengthMs = 300;
// The end point lies at 300 - 50 = 250 ms, and the expected starts build on 252. The number is
// written out, not computed from `kLengthMs`, so the two have to be changed together.
constexpr int kHeardMs = 252;

// An audio output without sound: time moves only when a test moves it, and `Play` writes down the
// path and the clock. The tests compare that log with the items and start times they expect.
class ClockedAudio : public AudioOutput {
public:
    struct Stream {
        std::string path;
        double positionMs = 0;
        bool playing = false;
    };
    // The recordings that exist. `CreateStream` and the window's `FileExists` both read this set,
    // so the player gets the same answer from either side.
    std::set<std::string> files;
    std::map<std::uint32_t, Stream> streams;
    // Handles begin at 1 because `CreateStream` returns 0 for a missing file. They are not reused,
    // so the handle of a freed stream cannot reach a later one.
    std::uint32_t next = 1;
    bool paused = false;
    std::int64_t clockMs = 0;
    struct Heard {
        std::string path;
        std::int64_t atMs;
    };
    // Grows with every `Play` of a known stream and is not emptied by `Stop` or `FreeStream`. A
    // test that makes a second run clears it by hand, since `Run` counts its entries.
    std::vector<Heard> heard;

    void Start() override { paused = false; }
    void Pause() override { paused = true; }
    // Streams keep their handle and position; they just no longer move in `Advance`.
    void Stop() override {
        for (auto& [id, s] : streams) s.playing = false;
    }
    std::uint32_t CreateStream(const std::string& path) override {
        if (!files.contains(path)) return 0;
        streams[next] = {path, 0, false};
        return next++;
    }
    void FreeStream(std::uint32_t stream) override { streams.erase(stream); }
    void Play(std::uint32_t stream) override {
        if (!streams.contains(stream)) return;
        streams[stream].playing = true;
        heard.push_back({streams[stream].path, clockMs});
    }
    // Truncates to whole bytes, as `Position` and `Length` do: 1 s becomes 176400 bytes.
    std::uint64_t SecondsToBytes(std::uint32_t, double seconds) override {
        return static_cast<std::uint64_t>(seconds * 1000 * kBytesPerMs);
    }
    double BytesToSeconds(std::uint32_t stream, std::uint64_t bytes) override {
        return streams.contains(stream) ? bytes / kBytesPerMs / 1000 : -1;
    }
    bool SetPosition(std::uint32_t stream, std::uint64_t bytes) override {
        if (!streams.contains(stream)) return false;
        streams[stream].positionMs = bytes / kBytesPerMs;
        return true;
    }
    std::uint64_t Position(std::uint32_t stream) override {
        return streams.contains(stream) ? static_cast<std::uint64_t>(streams[stream].positionMs * kBytesPerMs)
                                        : 0;
    }
    std::uint64_t Length(std::uint32_t stream) override {
        return streams.contains(stream) ? static_cast<std::uint64_t>(kLengthMs * kBytesPerMs) : 0;
    }
    void SetVolume(std::uint32_t, float) override {}

    // The clock goes on during a pause while the positions stand still, as time does for a
    // listener who has paused.
    void Advance(int ms) {
        clockMs += ms;
        if (paused) return;
        for (auto& [id, s] : streams) {
            // A position is held at 300 ms and the stream stays marked as playing. Nothing here
            // ends an item; the player has to notice the end from the position on a timer tick.
            if (s.playing) s.positionMs = std::min<double>(s.positionMs + ms, kLengthMs);
        }
    }
};

// A window without a screen. It feeds the marked ayah back into the shared state, exposes the
// timer switch that `Run` polls, and turns the player's waiting into steps of the clock.
class ClockedWindow : public PlayerView {
public:
    ClockedWindow(ClockedAudio& audio, MainState& state) : audio_(audio), state_(state) {}

    struct Mark {
        int surah, ayah;
        bool basmala;
    };
    std::vector<Mark> marks;
    std::vector<AyahRef> finished;  // AyahFinished, in order
    bool timer = false, playing = false, endedByItself = false;
    // Run once, in the next `WaitRound`, and so from inside the player's own wait. This is how a
    // test presses Play, restarts or moves the clock in mid-wait.
    std::function<void()> duringWait;

    void ColorAyah(int surah, int ayah, bool basmala) override {
        marks.push_back({surah, ayah, basmala});
        state_.CurrentSurah = surah;
        // A basmala leaves the mark one ayah before the ayah it was coloured with: for ayah 1
        // `CurrentAyah` becomes 0, so the next ayah to read is 1.
        state_.CurrentAyah = basmala ? ayah - 1 : ayah;
        state_.SurahAyahCount = SurahAyahCountOf(surah);
    }
    void ShowPlayState(bool isPlaying, bool) override { playing = isPlaying; }
    void SetPauseEnabled(bool) override {}
    void SetBarEnabled(bool) override {}
    void SetBarMaximum(int) override {}
    void SetBarPosition(int position) override { bar = position; }
    int BarPosition() const override { return bar; }
    void ResetPositionLabel() override {}
    void SetTimerEnabled(bool enabled) override { timer = enabled; }
    void ShowUnplayable(const std::string&, bool) override {}
    void HideUnplayable() override {}
    int VolumePosition() const override { return 100; }
    void WaitRound() override {
        // One round is 10 ms. The waits expected in the timed runs, such as 300, 450 and 800 ms,
        // are multiples of it, so their start times can be compared exactly.
        audio_.Advance(10);
        // The hook is emptied before it is called. It may restart the player, which can lead to
        // another wait and so back here; without the exchange it would then run again.
        if (duringWait) std::exchange(duringWait, nullptr)();
    }
    bool FileExists(const std::string& path) const override { return audio_.files.contains(path); }
    // Only the reciter's folder is reported as there. The translation test still expects its items
    // from "/a/T", so these have to be found through their files.
    bool FolderExists(const std::string& path) const override { return path == "/a/R"; }
    void AyahFinished(int surah, int ayah) override { finished.push_back({surah, ayah}); }
    // Stays set until a test clears it, so it must be reset before a further run whose ending is
    // checked.
    void RunEndedByItself() override { endedByItself = true; }

private:
    ClockedAudio& audio_;
    MainState& state_;
    int bar = 0;
};

// `File("R", 112, 1)` is "/a/R/112001.mp3", and ayah 0 is the basmala. The pattern has to agree
// with the directory, reciter and extension set in `ClockedRun` and with the `sscanf` in `Heard`.
std::string File(const char* folder, int surah, int ayah) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d%03d", surah, ayah);
    return std::string("/a/") + folder + "/" + name + ".mp3";
}

// What sounded, as "112:1" for an ayah, "112:0" for a basmala, "T 112:1" for
// a spoken translation, each "@" the millisecond it began.
struct Timed {
    std::string item;
    std::int64_t atMs;
    friend bool operator==(const Timed&, const Timed&) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Timed`.
// A failed comparison then prints "112:1 @252" in place of raw bytes.
void PrintTo(const Timed& t, std::ostream* os) {
    *os << t.item << " @" << t.atMs;
}

class ClockedRun : public ::testing::Test {
protected:
    ClockedRun() : window(audio, state), player(state, audio, window) {
        state.AudioDir = "/a/";
        state.ReciterName = "R";
        state.AudioFileExt = "mp3";
        // The player reads the time from the same clock that `Advance` moves, so a stop timer of
        // 60 minutes can come due at once.
        player.SetClock([this] { return audio.clockMs; });
    }
    void HaveSurah(int surah, bool basmala) {
        if (basmala) audio.files.insert(File("R", surah, 0));
        for (int a = 1; a <= SurahAyahCountOf(surah); ++a) audio.files.insert(File("R", surah, a));
    }
    // Play is a toggle: pressed while a run is on, it stops that run. Call this only when nothing
    // is playing.
    void StartAt(int surah, int ayah) {
        state.CurrentSurah = surah;
        state.CurrentAyah = ayah;
        state.SurahAyahCount = SurahAyahCountOf(surah);
        player.btnPlayClick();
    }
    // Runs until `items` have sounded, the run has ended, or the time is up.
    void Run(size_t items, int limitMs = 120000) {
        // Returns when the last item asked for begins, not when it ends. To see a run through to
        // its end, ask for more items than it has. `limitMs` counts turns of this loop; waits
        // inside a tick move the clock further.
        for (int ms = 0; ms < limitMs && audio.heard.size() < items && state.IsPlaying; ++ms) {
            // The clock moves before the tick, so the timer sees the position that includes this
            // millisecond.
            audio.Advance(1);
            if (window.timer) player.Timer1Timer();
        }
    }
    std::vector<Timed> Heard() const {
        std::vector<Timed> out;
        const std::int64_t start = audio.heard.empty() ? 0 : started;
        for (const ClockedAudio::Heard& h : audio.heard) {
            int surah = 0, ayah = 0;
            char folder = 'R';
            // The widths split the six digits: "112001" gives 112 and 1, where a plain `%d` would
            // take them as one number. `%c` means that folder names in these tests are a single
            // letter.
            std::sscanf(h.path.c_str(), "/a/%c/%3d%3d", &folder, &surah, &ayah);
            out.push_back({(folder == 'T' ? "T " : "") + std::to_string(surah) + ":" + std::to_string(ayah),
                           h.atMs - start});
        }
        return out;
    }

    // Members are built in this order. The window takes the state and the audio, and the player
    // takes all three, so the player has to come after them.
    MainState state;
    ClockedAudio audio;
    ClockedWindow window;
    Player player;
    // The clock reading that `Heard` subtracts. Zero fits the first run of a test; before a later
    // run whose times are compared, set it to `audio.clockMs`.
    std::int64_t started = 0;
};

struct RunCase {
    const char* name;
    std::optional<AyahRange> range;
    int repeat;
    int interval;
    ReciteBack reciteBack;
    // The ayah marked when Play is pressed, which need not lie in the range.
    AyahRef start;
    std::vector<Timed> heard;
    bool endsByItself;  // else it is still on after the items heard
    AyahRef markAtEnd;
};

constexpr ReciteBack kNoReciteBack{};
// Without waits, item n counted from 0 begins at n × H. Recite-back waits are multiples of the
// full 300 ms, not of H: after one ayah at 1.5 times with an interval of 800, the next begins at
// 252 + 800 + 450 = 1502.
constexpr int H = kHeardMs;

TEST_F(ClockedRun, ARangePlaysEachAyahItsTimesAndTheRangeItsTimesWithTheWaitsAsked) {
    using W = ReciteBack::When;
    const RunCase cases[] = {
        {"no range reads on into the next surah",
         std::nullopt,
         1,
         0,
         kNoReciteBack,
         {112, 3},
         {{"112:3", 0}, {"112:4", H}, {"113:0", 2 * H}, {"113:1", 3 * H}},
         false,
         {113, 1}},
        {"a range of one ayah",
         AyahRange{{112, 2}, {112, 2}, 2},
         2,
         0,
         kNoReciteBack,
         {112, 2},
         {{"112:2", 0}, {"112:2", H}, {"112:2", 2 * H}, {"112:2", 3 * H}},
         true,
         {112, 2}},
        {"three ayahs, two plays, two times, the basmala opening each time",
         AyahRange{{112, 1}, {112, 3}, 2},
         2,
         0,
         kNoReciteBack,
         {112, 1},
         {{"112:0", 0},
          {"112:1", H},
          {"112:1", 2 * H},
          {"112:2", 3 * H},
          {"112:2", 4 * H},
          {"112:3", 5 * H},
          {"112:3", 6 * H},
          {"112:0", 7 * H},
          {"112:1", 8 * H},
          {"112:1", 9 * H},
          {"112:2", 10 * H},
          {"112:2", 11 * H},
          {"112:3", 12 * H},
          {"112:3", 13 * H}},
         true,
         {112, 3}},
        {"across a surah boundary, with the next surah's basmala",
         AyahRange{{113, 5}, {114, 1}, 2},
         1,
         0,
         kNoReciteBack,
         {113, 5},
         {{"113:5", 0}, {"114:0", H}, {"114:1", 2 * H}, {"113:5", 3 * H}, {"114:0", 4 * H}, {"114:1", 5 * H}},
         true,
         {114, 1}},
        {"ending on 114:6 goes back to its first ayah, not to 1:1",
         AyahRange{{114, 5}, {114, 6}, 2},
         1,
         0,
         kNoReciteBack,
         {114, 5},
         {{"114:5", 0}, {"114:6", H}, {"114:5", 2 * H}, {"114:6", 3 * H}},
         true,
         {114, 6}},
        {"At-Tawbah's first ayah has no basmala",
         AyahRange{{8, 75}, {9, 1}, 2},
         1,
         0,
         kNoReciteBack,
         {8, 75},
         {{"8:75", 0}, {"9:1", H}, {"8:75", 2 * H}, {"9:1", 3 * H}},
         true,
         {9, 1}},
        {"a marked ayah outside the range starts the run at its first",
         AyahRange{{112, 2}, {112, 3}, 1},
         1,
         0,
         kNoReciteBack,
         {1, 1},
         {{"112:2", 0}, {"112:3", H}},
         true,
         {112, 3}},
        {"a marked ayah inside starts there, and that pass counts",
         AyahRange{{112, 2}, {112, 4}, 2},
         1,
         0,
         kNoReciteBack,
         {112, 3},
         {{"112:3", 0}, {"112:4", H}, {"112:2", 2 * H}, {"112:3", 3 * H}, {"112:4", 4 * H}},
         true,
         {112, 4}},
        {"endless times go on",
         AyahRange{{112, 3}, {112, 4}, kEndlessRange},
         1,
         0,
         kNoReciteBack,
         {112, 3},
         {{"112:3", 0}, {"112:4", H}, {"112:3", 2 * H}, {"112:4", 3 * H}, {"112:3", 4 * H}},
         false,
         {112, 3}},
        {"the interval between every item",
         AyahRange{{112, 1}, {112, 2}, 1},
         1,
         1,
         kNoReciteBack,
         {112, 1},
         {{"112:0", 0}, {"112:1", H + 800}, {"112:2", 2 * H + 1600}},
         true,
         {112, 2}},
        {"reciting back after each play, as long as the ayah, none after the basmala",
         AyahRange{{112, 1}, {112, 2}, 1},
         2,
         0,
         {W::After, 1.0},
         {112, 1},
         {{"112:0", 0}, {"112:1", H}, {"112:1", 2 * H + 300}, {"112:2", 3 * H + 600}, {"112:2", 4 * H + 900}},
         true,
         {112, 2}},
        {"reciting back one and a half times the ayah, after the interval",
         std::nullopt,
         1,
         1,
         {W::After, 1.5},
         {112, 2},
         {{"112:2", 0}, {"112:3", H + 800 + 450}, {"112:4", 2 * H + 1600 + 900}},
         false,
         {112, 4}},
        {"reciting first, twice the ayah, before each play of it and the run's first",
         AyahRange{{112, 2}, {112, 3}, 1},
         1,
         0,
         {W::Before, 2.0},
         {112, 2},
         {{"112:2", 600}, {"112:3", H + 1200}},
         true,
         {112, 3}},
        {"reciting first, none before a basmala",
         std::nullopt,
         1,
         0,
         {W::Before, 1.0},
         {113, 5},
         {{"113:5", 300}, {"114:0", 300 + H}, {"114:1", 600 + 2 * H}},
         false,
         {114, 1}},
    };
    // One player and one clock serve all the cases, so each turn sets anew whatever the case
    // before could have left behind. The clock is not turned back; `started` makes up for that.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, because the window holds a reference to this very object.
        state = MainState{};
        state.AudioDir = "/a/";
        state.ReciterName = "R";
        state.AudioFileExt = "mp3";
        state.RepeatCount = c.repeat;
        state.IntervalLevel = c.interval;
        audio.heard.clear();
        audio.files.clear();
        for (int surah : {8, 9, 112, 113, 114}) HaveSurah(surah, surah != 8 && surah != 9);
        window.endedByItself = false;
        player.SetRange(c.range);
        player.SetReciteBack(c.reciteBack);
        // Taken before Play is pressed, so that a wait ahead of the first item is counted:
        // reciting first at twice the ayah puts "112:2" at 600, not at 0.
        started = audio.clockMs;
        StartAt(c.start.surah, c.start.ayah);
        // A run that should end is asked for one item too many. It is then driven past its last
        // item, and a surplus item would show up in the log.
        Run(c.endsByItself ? c.heard.size() + 1 : c.heard.size());
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(window.endedByItself, c.endsByItself);
        EXPECT_EQ(state.IsPlaying, !c.endsByItself);
        EXPECT_EQ(window.playing, !c.endsByItself) << "the buttons";
        EXPECT_EQ(state.CurrentSurah, c.markAtEnd.surah);
        EXPECT_EQ(state.CurrentAyah, c.markAtEnd.ayah);
        // Runs without an end are still on here. Left so, the Play press of the next case would
        // stop them and start nothing.
        if (state.IsPlaying) player.btnPlayClick();
    }
}

TEST_F(ClockedRun, PlayAfterTheRangeWasPlayedThroughPlaysItAgainFromItsFirstAyah) {
    HaveSurah(112, false);
    player.SetRange(AyahRange{{112, 2}, {112, 3}, 1});
    StartAt(112, 2);
    Run(5);
    ASSERT_TRUE(window.endedByItself);
    ASSERT_EQ(state.CurrentAyah, 3);
    audio.heard.clear();
    started = audio.clockMs;
    // Pressed without `StartAt`, so the mark is still on 112:3, where the range ended. The run
    // must nevertheless begin at 112:2.
    player.btnPlayClick();
    Run(5);
    EXPECT_EQ(Heard(), (std::vector<Timed>{{"112:2", 0}, {"112:3", H}}));
    // Stopped by the user on the last ayah, Play goes on from there.
    audio.heard.clear();
    state.CurrentAyah = 2;
    player.btnPlayClick();
    Run(1);
    ASSERT_EQ(state.CurrentAyah, 2);
    player.btnPlayClick();
    // The mark is moved by hand to the range's last ayah, the same place as after a finished
    // range. This time the user stopped the run, so Play must not jump back to 112:2.
    state.CurrentAyah = 3;
    started = audio.clockMs;
    player.btnPlayClick();
    Run(1);
    // The log also holds 112:2 from the interrupted run, so only its last entry is compared.
    EXPECT_EQ(Heard().back().item, "112:3");
}

TEST_F(ClockedRun, TheSpokenTranslationFollowsTheRangesLastAyahBeforeTheRunEnds) {
    HaveSurah(112, false);
    for (int a = 1; a <= 4; ++a) audio.files.insert(File("T", 112, a));
    state.SoundTranslationName = "T";
    state.RepeatCount = 2;
    player.SetRange(AyahRange{{112, 1}, {112, 2}, 1});
    player.SetReciteBack({ReciteBack::When::After, 1.0});
    StartAt(112, 1);
    // More than the six items expected, so that the run reaches its own end.
    Run(10);
    // The recite-back wait follows the ayah's plays, the translation's own wait is the interval's.
    EXPECT_EQ(Heard(), (std::vector<Timed>{{"112:1", 0},
                                           {"112:1", H + 300},
                                           {"T 112:1", 2 * H + 600},
                                           {"112:2", 3 * H + 600},
                                           {"112:2", 4 * H + 900},
                                           {"T 112:2", 5 * H + 1200}}));
    EXPECT_FALSE(state.IsPlaying);
    const std::vector<AyahRef> finished = window.finished;
    ASSERT_EQ(finished.size(), 4u) << "each ayah play, not the translations";
    EXPECT_TRUE(SameAyah(finished[3], {112, 2}));
}

TEST_F(ClockedRun, NavigationOutsideTheRangeReadsOnUntilTheRunComesBackInside) {
    for (int surah : {111, 112, 113}) HaveSurah(surah, true);
    player.SetRange(AyahRange{{112, 1}, {112, 2}, 1});
    StartAt(112, 1);
    Run(2);
    // Moved to 111:4 while reciting: the run restarts there, and reads on into the range.
    state.CurrentSurah = 111;
    state.CurrentAyah = 4;
    started = audio.clockMs;
    audio.heard.clear();
    player.Restart();
    Run(10);
    EXPECT_EQ(Heard(),
              (std::vector<Timed>{
                  {"111:4", 0}, {"111:5", H}, {"112:0", 2 * H}, {"112:1", 3 * H}, {"112:2", 4 * H}}));
    EXPECT_TRUE(window.endedByItself) << "once inside, the range is played its times";

    // Cleared during a run: the Quran reads on as without one.
    window.endedByItself = false;
    audio.heard.clear();
    StartAt(112, 1);
    Run(1);
    player.SetRange(std::nullopt);
    // The seven are 112:0 to 112:4, then 113:0 and 113:1, which is why index 6 is checked below.
    Run(7);
    ASSERT_EQ(audio.heard.size(), 7u);
    EXPECT_EQ(audio.heard[6].path, File("R", 113, 1)) << "past the range's end, into the next surah";
    EXPECT_TRUE(state.IsPlaying);
}

TEST_F(ClockedRun, PauseInARangeHoldsTheRunAndStopEndsItWithoutMore) {
    HaveSurah(112, false);
    player.SetRange(AyahRange{{112, 1}, {112, 2}, kEndlessRange});
    StartAt(112, 1);
    Run(1, 100);
    player.btnPauseClick();
    // 99 items are out of reach, so the limit ends this loop. In 5000 ms some 19 further items
    // would have begun had the pause not held the position.
    Run(99, 5000);
    EXPECT_EQ(audio.heard.size(), 1u) << "paused, nothing ends";
    player.btnPauseClick();
    Run(3);
    EXPECT_EQ(audio.heard.size(), 3u);
    // Play during a run stops it for good, and such a stop by the user must not be reported as the
    // run ending by itself.
    player.btnPlayClick();
    Run(5, 3000);
    EXPECT_EQ(audio.heard.size(), 3u);
    EXPECT_FALSE(window.endedByItself);
}

TEST_F(ClockedRun, TheStopTimerEndsTheRunAtTheEndOfTheAyahOrTheItemThatSoundsWhenItComesDue) {
    for (int surah : {112, 113}) HaveSurah(surah, false);

    // The end of this surah: the stop after its last ayah.
    player.SetStopAfterAyah(AyahRef{112, 4});
    // The stop is set before the run and lies one ayah ahead, so 112:4 still sounds in full. Files
    // for 113 exist, so it is not a lack of recordings that ends the run.
    StartAt(112, 3);
    Run(10);
    EXPECT_EQ(Heard(), (std::vector<Timed>{{"112:3", 0}, {"112:4", H}}));
    EXPECT_TRUE(window.endedByItself);
    EXPECT_FALSE(player.StopTimerSet()) << "spent";

    // Minutes that run out while an item sounds: that item ends the run.
    window.endedByItself = false;
    audio.heard.clear();
    player.SetStopAfterMinutes(15);
    started = audio.clockMs;
    StartAt(112, 1);
    Run(1);
    // The clock is set directly, without `Advance`, so the item's position does not move. The
    // timer is now 100 ms from due while the item has about 250 ms left, so it comes due in
    // mid-item.
    audio.clockMs += 15 * 60000 - 100;
    Run(10);
    EXPECT_EQ(Heard(), (std::vector<Timed>{{"112:1", 0}}));
    EXPECT_TRUE(window.endedByItself);
    EXPECT_FALSE(state.IsPlaying);

    // ... and in a wait: the item after the wait is not played.
    window.endedByItself = false;
    audio.heard.clear();
    state.IntervalLevel = 1;
    player.SetStopAfterMinutes(30);
    StartAt(112, 1);
    // The jump happens inside the interval after 112:1, so the time is already up when the wait
    // ends and 112:2 would be next.
    window.duringWait = [this] { audio.clockMs += 30 * 60000; };
    Run(10);
    EXPECT_EQ(audio.heard.size(), 1u);
    EXPECT_TRUE(window.endedByItself);

    // Cleared, the run goes on.
    window.endedByItself = false;
    audio.heard.clear();
    state.IntervalLevel = 0;
    player.SetStopAfterMinutes(60);
    // Zero minutes takes back the 60 just set; the clock then passes that hour without effect.
    player.SetStopAfterMinutes(0);
    StartAt(112, 1);
    audio.clockMs += 61 * 60000;
    Run(3);
    EXPECT_EQ(audio.heard.size(), 3u);
    EXPECT_TRUE(state.IsPlaying);
}

TEST_F(ClockedRun, AStopDuringAReciteBackWaitPlaysNothingMore) {
    HaveSurah(112, false);
    player.SetReciteBack({ReciteBack::When::After, 2.0});
    StartAt(112, 1);
    // Play is pressed while the player is still inside its wait. When the wait returns, it has to
    // notice that the run is over and not play 112:2.
    window.duringWait = [this] { player.btnPlayClick(); };
    Run(5, 3000);
    EXPECT_EQ(audio.heard.size(), 1u);
    EXPECT_FALSE(state.IsPlaying);
    EXPECT_FALSE(window.endedByItself) << "the user ended it";

    // A restart during the wait: the new run starts at once, the overtaken item never sounds.
    audio.heard.clear();
    StartAt(112, 1);
    window.duringWait = [this] {
        state.CurrentSurah = 112;
        state.CurrentAyah = 4;
        // Starts a new run from within the wait of the old one. The old call resumes afterwards
        // and must not play its own next item, 112:2, on top of 112:4.
        player.Restart();
    };
    // Two items are enough for the checks: 112:4 is the surah's last ayah and no files for 113
    // were laid out, so a third is not required.
    Run(3, 3000);
    ASSERT_GE(audio.heard.size(), 2u);
    EXPECT_EQ(audio.heard[0].path, File("R", 112, 1));
    EXPECT_EQ(audio.heard[1].path, File("R", 112, 4));
    for (const ClockedAudio::Heard& h : audio.heard) EXPECT_NE(h.path, File("R", 112, 2));
}

}  // namespace
}  // namespace velmora
