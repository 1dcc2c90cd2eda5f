// SPDX-License-Identifier: GPL-3.0-or-later
// The order of play with exact timing: a scripted audio output and window
// record what the player does, a millisecond clock drives it.
#include "player/playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Tests the player against an audio output and a window that only keep records, so that no sound
// device or real clock takes part. Each millisecond of a test moves the sounding streams on by one
// and then, if the timer is on, gives the player a tick; the player reads the position back, opens
// and frees streams and marks ayahs. The fixture, the window and the player share one state
// object, which both sides write. Tests lay out files by adding lengths to the audio, start a run
// with a Play click, drive the clock and compare the paths in the order they sounded. The wait
// between recordings runs inside a tick and moves the audio on by itself.
constexpr double kBytesPerMs = 176.4;  // 44100 frames of 4 bytes a second

// An opened recording. The position is kept in fractions of a millisecond and stops at the length;
// reaching it leaves `playing` set, so the player has to find the end from the position.
struct Stream {
    std::string path;
    double lengthMs = 0;
    double positionMs = 0;
    bool playing = false;
};

class ScriptedAudio : public AudioOutput {
public:
    std::map<std::string, double> lengths;  // files that exist, with their length in ms
    std::set<std::string> broken;           // files that exist but are no recordings
    // Open streams by id. A freed stream leaves the map, so its size tells how many the player
    // still holds, and an empty map after Stop means that everything was released.
    std::map<std::uint32_t, Stream> streams;
    std::vector<std::string> played;   // paths in the order they started to sound
    std::vector<std::string> created;  // paths in the order their streams were opened
    bool stopped = false, paused = false;
    // Ids begin at 1 because 0 is what CreateStream returns when it cannot open a file.
    std::uint32_t next = 1;
    int freed = 0;

    void Start() override {
        stopped = false;
        paused = false;
    }
    void Pause() override { paused = true; }
    // Ends the sounding of every stream but keeps them open: Start clears the flags without
    // setting `playing` again, so a stream needs a new Play after this.
    void Stop() override {
        stopped = true;
        for (auto& [id, stream] : streams) stream.playing = false;
    }
    // Succeeds for paths in `lengths` alone. A path listed only in `broken` gets 0 just like one
    // that is nowhere; the two differ in what the window's FileExists answers.
    std::uint32_t CreateStream(const std::string& path) override {
        const auto found = lengths.find(path);
        if (found == lengths.end()) return 0;
        created.push_back(path);
        streams[next] = {path, found->second, 0, false};
        return next++;
    }
    // Erasing gives 1 for an open stream and 0 for an unknown id, so freeing the same id twice is
    // counted once.
    void FreeStream(std::uint32_t stream) override { freed += static_cast<int>(streams.erase(stream)); }
    void Play(std::uint32_t stream) override {
        // Needed because the subscript below would insert an empty stream for an unknown id, and
        // the checks on the number of open streams would then count it.
        if (!streams.contains(stream)) return;
        streams[stream].playing = true;
        played.push_back(streams[stream].path);
    }
    // Cuts off the fraction of a byte: 0.001 s is 176.4 bytes and becomes 176, which reads back as
    // about 0.998 ms. The position checks therefore allow a difference of 1 ms.
    std::uint64_t SecondsToBytes(std::uint32_t, double seconds) override {
        return static_cast<std::uint64_t>(seconds * 1000 * kBytesPerMs);
    }
    double BytesToSeconds(std::uint32_t stream, std::uint64_t bytes) override {
        return streams.contains(stream) ? bytes / kBytesPerMs / 1000 : -1;
    }
    // Refuses an unknown stream or a place beyond the end and leaves the position as it was; the
    // end itself is accepted.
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
    // Ignores which stream is meant and keeps the last volume given to any of them. The parameter
    // hides the field, hence `this->`.
    void SetVolume(std::uint32_t, float volume) override { this->volume = volume; }
    float volume = -1;

    // Moves the clock of every playing stream, held at its length. While stopped or paused nothing
    // moves, so time spent in a pause cannot bring a recording nearer to its end.
    void Advance(double ms) {
        if (stopped || paused) return;
        for (auto& [id, stream] : streams) {
            if (stream.playing) stream.positionMs = std::min(stream.positionMs + ms, stream.lengthMs);
        }
    }
};

class ScriptedWindow : public PlayerView {
public:
    ScriptedWindow(ScriptedAudio& audio, MainState& state) : audio_(audio), state_(state) {}

    // One call of ColorAyah. Equality is defaulted so that whole marks can be compared in the
    // checks.
    struct Mark {
        int surah, ayah;
        bool basmala;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    std::vector<Mark> marks;
    bool timer = false, barEnabled = false, pauseEnabled = false, playing = false, paused = false;
    int barPosition = 0, barMaximum = 9999, waitRounds = 0, volume = 75;
    std::set<std::string> folders;
    std::string unplayable;            // the file the window names as unplayable
    bool offersToGoOn = false;         // and the run ended there
    // Set it after the run has started, to catch the next wait; it is used up by the first round
    // that finds it.
    std::function<void()> duringWait;  // what the user does in the middle of a wait

    // Besides noting the mark, moves the shared state on to the marked item, which the tests then
    // read. A basmala is marked with the ayah it stands before but is itself the item one earlier:
    // the mark for 2:1 with basmala true leaves CurrentAyah at 0.
    void ColorAyah(int surah, int ayah, bool basmala) override {
        marks.push_back({surah, ayah, basmala});
        state_.CurrentSurah = surah;
        state_.CurrentAyah = basmala ? ayah - 1 : ayah;
        state_.SurahAyahCount = AyahCount(surah);
    }
    void ShowPlayState(bool isPlaying, bool isPaused) override {
        playing = isPlaying;
        paused = isPaused;
    }
    void SetPauseEnabled(bool enabled) override { pauseEnabled = enabled; }
    void SetBarEnabled(bool enabled) override { barEnabled = enabled; }
    void SetBarMaximum(int maximum) override { barMaximum = maximum; }
    // Held between 0 and the maximum, so a test that expects a large position must have a maximum
    // at least that large in place first.
    void SetBarPosition(int position) override { barPosition = std::clamp(position, 0, barMaximum); }
    int BarPosition() const override { return barPosition; }
    void ResetPositionLabel() override {}
    void SetTimerEnabled(bool enabled) override { timer = enabled; }
    void ShowUnplayable(const std::string& path, bool runEnded) override {
        unplayable = path;
        offersToGoOn = runEnded;
    }
    void HideUnplayable() override {
        unplayable.clear();
        offersToGoOn = false;
    }
    int VolumePosition() const override { return volume; }
    // One round of a wait, worth 10 ms of audio time. Interval level 1 is expected to take 80
    // rounds, that is 0.8 s.
    void WaitRound() override {
        ++waitRounds;
        audio_.Advance(10);
        if (duringWait) {
            // The action is taken out and the field cleared before the call, because the action
            // may call into the player and reach another wait; it would otherwise run again from
            // there. A moved-from function has no specified content, so it is set to null
            // explicitly.
            auto action = std::move(duringWait);
            duringWait = nullptr;
            action();
        }
    }
    // Also true for broken files. That is how a test gets a file which is there and yet yields no
    // stream.
    bool FileExists(const std::string& path) const override {
        return audio_.lengths.contains(path) || audio_.broken.contains(path);
    }
    bool FolderExists(const std::string& path) const override { return folders.contains(path); }

    // Gives true counts for surahs 1, 2 and 114 and 5 for every other, to keep the layouts short.
    // Tests rely on this: 8:5 is the last ayah of surah 8 here, so 9:1 follows it.
    static int AyahCount(int surah) { return surah == 1 ? 7 : surah == 2 ? 286 : surah == 114 ? 6 : 5; }

private:
    ScriptedAudio& audio_;
    MainState& state_;
};

class Playback : public ::testing::Test {
protected:
    // The window takes references to the audio and the state, and the player is built from all
    // three. Members are initialised in the order they are declared, so `state` and `audio` must
    // stay above `window`, and `window` above `player`.
    Playback() : window(audio, state), player(state, audio, window) {
        state.AudioDir = "/a/";
        state.ReciterName = "R";
        state.AudioFileExt = "mp3";
        state.RepeatCount = 1;
        window.folders.insert("/a/R");
    }

    // The path the player is expected to build from AudioDir, folder and extension: surah 2, ayah
    // 1 of "R" is /a/R/002001.mp3. Ayah 0 stands for the surah's own basmala recording.
    static std::string File(const std::string& folder, int surah, int ayah) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d%03d", surah, ayah);
        return "/a/" + folder + "/" + name + ".mp3";
    }
    // Adds a file or changes the length of one already laid out, so a single ayah can be given
    // another length after HaveSurah.
    void Have(const std::string& folder, int surah, int ayah, double ms = 300) {
        audio.lengths[File(folder, surah, ayah)] = ms;
    }
    // Starts at ayah 1, so a basmala recording has to be added separately with ayah 0.
    void HaveSurah(int surah, int from = 1) {
        for (int a = from; a <= ScriptedWindow::AyahCount(surah); ++a) Have("R", surah, a);
    }
    // Play is a toggle: with a run going, this click would stop it. Stop the earlier run first, or
    // clear IsPlaying, before calling this again. When the first item can be played, it has
    // already sounded on return.
    void StartAt(int surah, int ayah) {
        state.CurrentSurah = surah;
        state.CurrentAyah = ayah;
        state.SurahAyahCount = ScriptedWindow::AyahCount(surah);
        player.btnPlayClick();
    }
    // Runs the 1 ms timer until `items` more recordings have started to sound.
    void RunUntilPlayed(size_t items, int limitMs = 60000) {
        // Counted from what has sounded so far. After StartAt has sounded the first item, two more
        // make three in all, which is why callers often pass one less than the length of their
        // list.
        const size_t target = audio.played.size() + items;
        // Reaching the limit ends the loop without a failure, so the caller has to check what was
        // played. The limit counts ticks; time spent in wait rounds is not part of it.
        for (int ms = 0; ms < limitMs && audio.played.size() < target; ++ms) {
            audio.Advance(1);
            if (window.timer) player.Timer1Timer();
        }
    }
    std::vector<std::string> Played() const { return audio.played; }

    MainState state;
    ScriptedAudio audio;
    ScriptedWindow window;
    Player player;
};

TEST_F(Playback, BasmalaComesFirstOnceThenTheAyahsFollowWithTheirMarks) {
    Have("R", 2, 0);
    HaveSurah(2);
    StartAt(2, 1);
    RunUntilPlayed(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 2, 0), File("R", 2, 1), File("R", 2, 2)}));
    ASSERT_GE(window.marks.size(), 3u);
    EXPECT_EQ(window.marks[0], (ScriptedWindow::Mark{2, 1, true})) << "the line above 2:1";
    EXPECT_EQ(window.marks[1], (ScriptedWindow::Mark{2, 1, false}));
    EXPECT_EQ(window.marks[2], (ScriptedWindow::Mark{2, 2, false}));
    EXPECT_EQ(window.waitRounds, 0) << "no interval";
}

// A folder of per-ayah files without basmala recordings of its own: the first
// ayah of Al-Fatiha is the basmala of every other surah but At-Tawbah.
struct OpeningAsBasmalaCase {
    // `files` are laid out beside surah 1, `heard` is the full order of sounding, and `marks` is
    // compared as a beginning, since the window may have noted more by then.
    const char* name;
    int surah, ayah, repeat;
    std::vector<std::pair<int, int>> files;  // (surah, ayah) beside the whole of surah 1
    std::vector<std::pair<int, int>> heard;
    std::vector<ScriptedWindow::Mark> marks;  // the first ones, in order
};

TEST_F(Playback, WithoutItsOwnBasmalaASurahOpensWithTheFirstAyahOfAlFatiha) {
    const OpeningAsBasmalaCase cases[] = {
        {"into surah 2",
         1,
         7,
         1,
         {{2, 1}},
         {{1, 7}, {1, 1}, {2, 1}},
         {{1, 7, false}, {2, 1, true}, {2, 1, false}}},
        {"play at 3:1", 3, 1, 1, {{3, 1}, {3, 2}}, {{1, 1}, {3, 1}, {3, 2}}, {{3, 1, true}, {3, 1, false}}},
        {"never repeated", 3, 1, 2, {{3, 1}}, {{1, 1}, {3, 1}, {3, 1}}, {{3, 1, true}, {3, 1, false}}},
        {"its own wins", 3, 1, 1, {{3, 0}, {3, 1}}, {{3, 0}, {3, 1}}, {{3, 1, true}, {3, 1, false}}},
        {"none before 9:1", 8, 5, 1, {{8, 5}, {9, 1}}, {{8, 5}, {9, 1}}, {{8, 5, false}, {9, 1, false}}},
        {"play at 9:1", 9, 1, 1, {{9, 1}, {9, 2}}, {{9, 1}, {9, 2}}, {{9, 1, false}, {9, 2, false}}},
        {"not doubled at 1:1",
         114,
         6,
         1,
         {{114, 6}},
         {{114, 6}, {1, 1}, {1, 2}},
         {{114, 6, false}, {1, 1, false}}},
    };
    for (const OpeningAsBasmalaCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainState fresh;
        fresh.AudioDir = state.AudioDir;
        fresh.ReciterName = state.ReciterName;
        fresh.AudioFileExt = state.AudioFileExt;
        fresh.RepeatCount = c.repeat;
        // Assigned into the same object, as the window and the player go on using it. Everything
        // not copied above returns to its default, so no case inherits the position or flags of
        // the one before.
        state = fresh;
        audio.lengths.clear();
        audio.played.clear();
        window.marks.clear();
        HaveSurah(1);
        for (const auto& [surah, ayah] : c.files) Have("R", surah, ayah);
        StartAt(c.surah, c.ayah);
        // The first recording sounded within StartAt, so a list of three needs two more.
        RunUntilPlayed(c.heard.size() - 1);
        std::vector<std::string> expected;
        for (const auto& [surah, ayah] : c.heard) expected.push_back(File("R", surah, ayah));
        EXPECT_EQ(Played(), expected);
        ASSERT_GE(window.marks.size(), c.marks.size());
        for (std::size_t i = 0; i < c.marks.size(); ++i)
            EXPECT_EQ(window.marks[i], c.marks[i]) << "mark " << i;
        // Stops the run, since the next case's StartAt would otherwise be taken as the click that
        // stops it.
        player.btnPlayClick();
    }
}

TEST_F(Playback, TheFirstAyahOfAlFatihaAsABasmalaIsTheBasmalaWhileItSounds) {
    HaveSurah(1);
    Have("R", 3, 1);
    Have("R", 3, 2);
    StartAt(3, 1);
    EXPECT_TRUE(state.BasmalaStarted);
    // The file belongs to surah 1, but the state must stay on surah 3 with ayah 0. Moving it to
    // 1:1 would make the run go on to 1:2 instead of 3:1.
    EXPECT_EQ(state.CurrentAyah, 0) << "the basmala is the current item";
    EXPECT_EQ(state.CurrentSurah, 3);
    EXPECT_EQ(state.CurrentAudioFile, File("R", 1, 1));
    RunUntilPlayed(1);
    EXPECT_FALSE(state.BasmalaStarted);
    EXPECT_EQ(state.CurrentAyah, 1);

    // One that cannot be played is the basmala the run ended on: going on
    // plays 3:1, not the basmala again.
    player.btnPlayClick();
    // Moved from one set to the other: FileExists still says yes, so it is chosen as the basmala,
    // but CreateStream returns 0 and the run ends on it.
    audio.lengths.erase(File("R", 1, 1));
    audio.broken.insert(File("R", 1, 1));
    audio.played.clear();
    StartAt(3, 1);
    EXPECT_FALSE(state.IsPlaying);
    EXPECT_EQ(window.unplayable, File("R", 1, 1));
    ASSERT_TRUE(player.ContinueFromNextAyah());
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 3, 1)}));
}

TEST_F(Playback, AyahTwoNeverPlaysTheBasmalaAndAyahZeroStartsAtOne) {
    Have("R", 2, 0);
    HaveSurah(2);
    StartAt(2, 2);
    EXPECT_EQ(Played().front(), File("R", 2, 2));
    player.btnPlayClick();
    // Neither 3:0 nor 1:1 is laid out, so no basmala can be found, and 3:1 is the first file tried
    // after ayah 0 has been turned into 1.
    StartAt(3, 0);
    EXPECT_EQ(state.CurrentAyah, 1);
    EXPECT_FALSE(state.IsPlaying) << "3:1 is not there: the run ends";
    EXPECT_FALSE(window.playing) << "and shows Play";
    EXPECT_FALSE(window.timer);
    EXPECT_EQ(window.unplayable, File("R", 3, 1)) << "the window names the file";
    StartAt(2, 2);
    EXPECT_EQ(window.unplayable, "") << "a new run takes the message away";
    state.CurrentSurah = 3;
    state.CurrentAyah = 1;
    // Restart takes its place from the state, which is set by hand here as a navigation would do;
    // the run from 2:2 is still going at this point.
    player.Restart();
    EXPECT_EQ(window.unplayable, File("R", 3, 1)) << "a navigation's new run ends there too";
}

// A run that meets an item which cannot be played, as each case lays out the
// files: where it starts, the repeat count, and what is missing or broken.
struct UnplayableCase {
    const char* name;
    int surah, ayah, repeat;
    std::vector<std::string> missing;  // files of a whole surah 1, 2 and 114 taken away
    std::vector<std::string> broken;   // there, but no recordings
    std::vector<std::string> before;   // what sounds up to the unplayable item
    std::string unplayable;
    // What sounds next: with the run going on past it, or on "Continue from
    // the next ayah" after the run ended there.
    std::vector<std::string> after;
};

class UnplayableItems : public Playback {
protected:
    std::string F(int surah, int ayah) const { return File("R", surah, ayah); }
    // Lays out whole surahs, then takes away what the case names, and starts the run. State that
    // the run depends on, such as the translation's name, must be set before the call. Translation
    // file 1:2 is there in all cases but plays no part until "T" is chosen.
    void Lay(const UnplayableCase& c) {
        HaveSurah(1);
        HaveSurah(2);
        HaveSurah(114);
        Have("R", 2, 0);
        Have("T", 1, 2);
        for (const std::string& file : c.missing) audio.lengths.erase(file);
        for (const std::string& file : c.broken) {
            // HaveSurah has just given it a length, and CreateStream would open it as long as that
            // entry exists.
            audio.lengths.erase(file);
            audio.broken.insert(file);
        }
        state.RepeatCount = c.repeat;
        StartAt(c.surah, c.ayah);
    }
    // Runs the timer for a while; the run may end, or go on.
    void RunFor(int ms) {
        for (int t = 0; t < ms; ++t) {
            audio.Advance(1);
            if (window.timer) player.Timer1Timer();
        }
    }
    // With a repeat count of 2, an unplayable item is tried as one item and skipped with all its
    // repeats: 1:2 twice, then 1:4 twice. An unplayable basmala or translation skips just itself:
    // after 2:0 comes 2:1, and after the translation of 1:2 comes 1:3.
    std::vector<UnplayableCase> Cases() const {
        return {
            {"an ayah's recording is missing",
             1,
             2,
             1,
             {F(1, 3)},
             {},
             {F(1, 2)},
             F(1, 3),
             {F(1, 4), F(1, 5)}},
            {"no repeats of it either",
             1,
             2,
             2,
             {F(1, 3)},
             {},
             {F(1, 2), F(1, 2)},
             F(1, 3),
             {F(1, 4), F(1, 4)}},
            {"the first item of the run", 1, 3, 1, {F(1, 3)}, {}, {}, F(1, 3), {F(1, 4)}},
            {"a surah's last ayah: on to the next surah, its basmala first",
             1,
             6,
             1,
             {F(1, 7)},
             {},
             {F(1, 6)},
             F(1, 7),
             {F(2, 0), F(2, 1)}},
            {"the last ayah of the Quran: on to the first",
             114,
             5,
             1,
             {F(114, 6)},
             {},
             {F(114, 5)},
             F(114, 6),
             {F(1, 1)}},
            {"a broken basmala: on to its surah's first ayah",
             1,
             7,
             1,
             {},
             {F(2, 0)},
             {F(1, 7)},
             F(2, 0),
             {F(2, 1), F(2, 2)}},
            {"a broken basmala at the start of the run", 2, 1, 1, {}, {F(2, 0)}, {}, F(2, 0), {F(2, 1)}},
            {"a broken spoken translation: on to the next ayah",
             1,
             2,
             1,
             {},
             {File("T", 1, 2)},
             {F(1, 2)},
             File("T", 1, 2),
             {F(1, 3)}},
        };
    }
};

TEST_F(UnplayableItems, TheRunEndsThereAndGoesOnFromTheNextAyahWhenAsked) {
    for (const UnplayableCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Empties files, streams and the list of what sounded in place, so that the references
        // held to this object stay good.
        audio = {};
        window.marks.clear();
        if (std::string(c.name).find("translation") != std::string::npos) state.SoundTranslationName = "T";
        Lay(c);
        RunFor(5000);
        EXPECT_EQ(Played(), c.before);
        EXPECT_FALSE(state.IsPlaying) << "the run is over";
        EXPECT_FALSE(window.playing) << "Play and Pause, not Stop and Resume";
        EXPECT_FALSE(window.paused);
        EXPECT_FALSE(window.pauseEnabled);
        EXPECT_FALSE(window.barEnabled);
        EXPECT_EQ(window.barPosition, 0);
        EXPECT_FALSE(window.timer);
        EXPECT_TRUE(audio.streams.empty()) << "no stream is left open";
        EXPECT_EQ(window.unplayable, c.unplayable);
        EXPECT_TRUE(window.offersToGoOn);

        // Continuing adds to the same list, so the number before it marks where the second part
        // begins; the first item of that part sounds within the call itself.
        const size_t heard = Played().size();
        ASSERT_TRUE(player.ContinueFromNextAyah());
        EXPECT_TRUE(state.IsPlaying);
        EXPECT_TRUE(window.playing);
        EXPECT_EQ(window.unplayable, "") << "the new run takes the message away";
        RunUntilPlayed(c.after.size() - 1);
        const std::vector<std::string> played = Played();
        EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<long>(heard), played.end()), c.after);
        EXPECT_FALSE(player.ContinueFromNextAyah()) << "only once, after a run ended so";
        player.btnPlayClick();
        // Taken back so that a case after this one runs without a translation.
        state.SoundTranslationName = "0";
    }
}

TEST_F(UnplayableItems, PassedOverTheRunGoesOnAndTheWindowStillNamesTheFile) {
    player.SetSkipUnplayable(true);
    for (const UnplayableCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        audio = {};
        if (std::string(c.name).find("translation") != std::string::npos) state.SoundTranslationName = "T";
        Lay(c);
        // With something in `before`, StartAt has already sounded one item: 1 before and 2 after
        // leave 2 to wait for. With `before` empty, StartAt sounds nothing and the item after the
        // unplayable one comes on a later tick, so nothing is subtracted: 0 and 1 leave 1.
        RunUntilPlayed(c.before.size() + c.after.size() - (c.before.empty() ? 0 : 1));
        std::vector<std::string> expected = c.before;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Played(), expected);
        EXPECT_TRUE(state.IsPlaying);
        EXPECT_TRUE(window.playing);
        EXPECT_EQ(window.unplayable, c.unplayable) << "the notice stays";
        EXPECT_FALSE(window.offersToGoOn) << "nothing to go on from: it is going on";
        EXPECT_FALSE(player.ContinueFromNextAyah());
        player.btnPlayClick();
        EXPECT_EQ(window.unplayable, "") << "Stop takes the message away";
        state.SoundTranslationName = "0";
    }
}

TEST_F(UnplayableItems, ALongStretchOfMissingRecordingsIsPassedOverOneTickAtATime) {
    player.SetSkipUnplayable(true);
    state.IntervalLevel = 1;
    // Without 1:1, which would open every surah as its basmala.
    Have("R", 1, 2);
    Have("R", 114, 6);
    StartAt(1, 2);
    // Between the two files lie 5 ayahs of surah 1, 286 of surah 2, 5 each for surahs 3 to 113 and
    // 5 of surah 114, 851 in all. At 80 rounds each that would be 68080 rounds; the check below
    // asks for more than 8000.
    RunUntilPlayed(1, 200000);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 1, 2), File("R", 114, 6)}));
    EXPECT_GT(window.waitRounds, 80 * 100) << "the chosen wait before each try";
    EXPECT_TRUE(state.IsPlaying);
}

TEST_F(UnplayableItems, PassingOverAWholeRoundWithoutASoundEndsTheRun) {
    player.SetSkipUnplayable(true);
    StartAt(1, 1);
    int ms = 0;
    // No file exists at all, so a run that passes over everything could go round for ever. A round
    // is 854 ayahs by the window's counts; the limit keeps the test from hanging if the player
    // does not give up.
    for (; ms < 100000 && state.IsPlaying; ++ms) {
        audio.Advance(1);
        if (window.timer) player.Timer1Timer();
    }
    EXPECT_FALSE(state.IsPlaying) << "after " << ms << " ms";
    EXPECT_FALSE(window.playing);
    EXPECT_TRUE(window.offersToGoOn);
    EXPECT_TRUE(Played().empty());
}

TEST_F(Playback, RepeatsEachAyahAndWaitsTheChosenIntervalBetweenRecordings) {
    HaveSurah(1);
    state.RepeatCount = 2;
    state.IntervalLevel = 1;
    StartAt(1, 6);
    RunUntilPlayed(3);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{File("R", 1, 6), File("R", 1, 6), File("R", 1, 7), File("R", 1, 7)}));
    // Four recordings have three gaps, and a repetition waits like a new ayah: 3 times 80 rounds
    // are 240.
    EXPECT_EQ(window.waitRounds, 3 * 80) << "0.8 s before every recording but the first";
    EXPECT_EQ(window.marks.size(), 2u) << "a repetition does not mark again";
}

TEST_F(Playback, GoesOnFromTheLastAyahToTheNextSurahAndFrom114To1) {
    HaveSurah(1);
    Have("R", 2, 0);
    Have("R", 2, 1);
    StartAt(1, 7);
    RunUntilPlayed(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 1, 7), File("R", 2, 0), File("R", 2, 1)}));

    player.btnPlayClick();
    audio.played.clear();
    Have("R", 114, 6);
    StartAt(114, 6);
    RunUntilPlayed(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 114, 6), File("R", 1, 1)}));
}

TEST_F(Playback, SpokenTranslationFollowsTheLastPlayWhenItsFileExists) {
    HaveSurah(1);
    state.SoundTranslationName = "English Translation";
    state.RepeatCount = 2;
    // Just the file is added, not its folder to `folders`, so the file alone must be enough for
    // the translation to be played.
    Have("English Translation", 1, 1);
    StartAt(1, 1);
    RunUntilPlayed(4);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{File("R", 1, 1), File("R", 1, 1), File("English Translation", 1, 1),
                                        File("R", 1, 2), File("R", 1, 2)}))
        << "1:2 has no translation file: the run goes on";
}

TEST_F(Playback, StopDuringAWaitPlaysNothingMore) {
    HaveSurah(1);
    state.IntervalLevel = 3;
    StartAt(1, 1);
    // The click comes in the first round of the wait, from inside the tick that is waiting. The
    // wait still finishes its rounds, 3 times 80, and must then notice that the run is over before
    // it opens anything.
    window.duringWait = [this] { player.btnPlayClick(); };
    RunUntilPlayed(1, 5000);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 1, 1)}));
    EXPECT_EQ(window.waitRounds, 240) << "the wait runs all its rounds";
    EXPECT_FALSE(state.IsPlaying);
    EXPECT_FALSE(window.timer);
    EXPECT_TRUE(audio.streams.empty()) << "nothing is left open";
}

TEST_F(Playback, ARestartDuringAWaitStartsTheNewRunAndTheOldWaitPlaysNothing) {
    HaveSurah(1);
    state.IntervalLevel = 2;
    StartAt(1, 1);
    // Restart runs nested inside the old wait and sounds 1:5 before returning to it. The old wait
    // must then end early, short of its 160 rounds, and must not play 1:2 over the new run.
    window.duringWait = [this] {
        state.CurrentSurah = 1;
        state.CurrentAyah = 5;
        player.Restart();
    };
    RunUntilPlayed(1, 5000);
    EXPECT_EQ(Played(), (std::vector<std::string>{File("R", 1, 1), File("R", 1, 5)}));
    EXPECT_LT(window.waitRounds, 160) << "the overtaken wait ends";
    RunUntilPlayed(1, 5000);
    EXPECT_EQ(Played().back(), File("R", 1, 6));
    EXPECT_EQ(state.CurrentAyah, 6);
}

TEST_F(Playback, AMissingReciterFolderMakesPlayDoNothing) {
    HaveSurah(1);
    window.folders.clear();
    StartAt(1, 1);
    EXPECT_FALSE(state.IsPlaying);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(window.marks.empty());
}

TEST_F(Playback, ALongRunHoldsOneStreamAtATime) {
    HaveSurah(2);
    state.RepeatCount = 9999;
    // Shortened to 20 ms so that a thousand repeats take about 20000 ticks. There is neither 2:0
    // nor 1:1, so no basmala adds to the count.
    Have("R", 2, 1, 20);
    StartAt(2, 1);
    RunUntilPlayed(1000, 200000);
    EXPECT_EQ(Played().size(), 1001u);
    EXPECT_LE(audio.streams.size(), 2u) << "the one playing and the next, made ready";
    // The index counts from 1: the play in StartAt is the first, and a thousand more make 1001.
    EXPECT_EQ(state.RepeatIndex, 1001);
}

TEST_F(Playback, LoweringTheRepeatCountMakesTheRunningPlayTheLast) {
    HaveSurah(1);
    state.RepeatCount = 5;
    StartAt(1, 1);
    RunUntilPlayed(2);
    EXPECT_EQ(state.RepeatIndex, 3);
    player.txtRepeatChange("2");
    EXPECT_EQ(state.RepeatCount, 2);
    // The third play is sounding when the count drops to 2, so the index is brought down to the
    // new count. The sounding play then counts as the last and 1:2 follows it.
    EXPECT_EQ(state.RepeatIndex, 2);
    RunUntilPlayed(1);
    EXPECT_EQ(Played().back(), File("R", 1, 2));
    player.txtRepeatChange("∞");
    EXPECT_EQ(state.RepeatCount, 9999);
}

TEST_F(Playback, PauseHoldsTheItemAndResumeSeeksToTheBar) {
    HaveSurah(1);
    Have("R", 1, 1, 2000);
    StartAt(1, 1);
    for (int ms = 0; ms < 500; ++ms) {
        audio.Advance(1);
        player.Timer1Timer();
    }
    player.btnPauseClick();
    EXPECT_TRUE(window.paused);
    for (int ms = 0; ms < 3000; ++ms) {
        audio.Advance(1);
        // Called without looking at the timer flag, so that even a tick during a pause is shown to
        // change nothing. The 3000 ms are more than the 1500 ms the recording has left.
        player.Timer1Timer();
    }
    EXPECT_EQ(Played().size(), 1u) << "no end is found while paused";
    window.barPosition = 1500;
    player.btnPauseClick();
    EXPECT_FALSE(window.paused);
    EXPECT_NEAR(audio.streams[state.StreamHandle].positionMs, 1500, 1);
}

TEST_F(Playback, ARecordingShorterThanTheCutEndsAtTheFirstTick) {
    Have("R", 1, 1, 30);
    Have("R", 1, 2, 30);
    StartAt(1, 1);
    audio.Advance(1);
    // At 1 ms of 30 the recording is far from its end, yet this single tick must go on to 1:2.
    player.Timer1Timer();
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(Playback, BarPressesFollowTheMarginFormula) {
    // The expected values fit (x - 11) * maximum / (width - 22), a margin of 11 pixels at each
    // side: x 76 gives 65 / 130 of 60000, which is 30000. Halves go to the even number.
    EXPECT_EQ(BarPositionAt(76, 152, 0, 60000), 30000);
    EXPECT_EQ(BarPositionAt(11, 152, 0, 60000), 0);
    EXPECT_EQ(BarPositionAt(141, 152, 0, 60000), 60000);
    EXPECT_EQ(BarPositionAt(12, 152, 0, 260), 2) << "1.0 exactly";
    EXPECT_EQ(BarPositionAt(12, 152, 0, 65), 0) << "0.5 goes to even 0";
    EXPECT_EQ(BarPositionAt(14, 152, 0, 65), 2) << "1.5 goes to even 2";

    HaveSurah(1);
    Have("R", 1, 1, 60000);
    StartAt(1, 1);
    window.barMaximum = 60000;
    player.BarPressed(3, 76, 152, 0, 60000, true);
    EXPECT_FALSE(player.BarHeld()) << "right button";
    player.BarPressed(1, 7, 152, 0, 60000, true);
    EXPECT_FALSE(player.BarHeld()) << "x of 7 or less";
    player.BarPressed(1, 76, 152, 0, 60000, true);
    ASSERT_TRUE(player.BarHeld());
    EXPECT_EQ(window.barPosition, 30000);
    EXPECT_FALSE(state.BarFollowsPlayback);
    // The recording is moved on release, not while the bar is held, and the bar follows the
    // playback again from then on.
    player.BarReleased(1, true);
    EXPECT_TRUE(state.BarFollowsPlayback);
    EXPECT_NEAR(audio.streams[state.StreamHandle].positionMs, 30000, 1);
}

// The next item's stream is opened while the current one sounds, at the
// volume it will play at, and taken when its turn comes; a change of plan
// (a translation chosen, a navigation) leaves it unused and released.
TEST_F(Playback, TheNextItemIsMadeReadyWhileTheCurrentOneSounds) {
    HaveSurah(1);
    Have("T", 1, 3);
    window.volume = 40;
    StartAt(1, 2);
    EXPECT_EQ(audio.created, std::vector<std::string>{File("R", 1, 2)}) << "nothing more before it sounds";
    audio.Advance(5);
    player.Timer1Timer();
    EXPECT_EQ(audio.created, (std::vector<std::string>{File("R", 1, 2), File("R", 1, 3)}));
    EXPECT_FLOAT_EQ(audio.volume, 0.4f);
    RunUntilPlayed(1);
    EXPECT_EQ(audio.created.size(), 2u) << "1:3 played on the stream made ready";
    EXPECT_EQ(Played().back(), File("R", 1, 3));

    // The spoken translation chosen meanwhile comes first: the ready 1:4 goes unused.
    audio.Advance(5);
    player.Timer1Timer();
    EXPECT_EQ(audio.created.back(), File("R", 1, 4));
    // Chosen after 1:4 was made ready. The player has to decide anew when 1:3 ends; taking the
    // ready stream without asking would leave the translation out.
    state.SoundTranslationName = "T";
    RunUntilPlayed(1);
    EXPECT_EQ(Played().back(), File("T", 1, 3));
    EXPECT_EQ(audio.created.back(), File("T", 1, 3));
    EXPECT_EQ(audio.streams.size(), 1u) << "the unused one released";
    audio.Advance(5);
    player.Timer1Timer();
    EXPECT_EQ(audio.created.back(), File("R", 1, 4)) << "after the translation, the next ayah";

    // A navigation restarts elsewhere; Stop releases what was ready.
    state.CurrentSurah = 1;
    state.CurrentAyah = 6;
    player.Restart();
    EXPECT_EQ(Played().back(), File("R", 1, 6));
    EXPECT_EQ(audio.streams.size(), 1u);
    audio.Advance(5);
    player.Timer1Timer();
    EXPECT_EQ(audio.streams.size(), 2u);
    player.btnPlayClick();
    EXPECT_TRUE(audio.streams.empty());
}

// Timer1 paced by Timer1Interval, on the millisecond clock: it ends every
// item at the very millisecond a 1 ms timer would, with a small fraction of
// the ticks.
TEST_F(Playback, ThePacedTimerEndsEachItemWhenAOneMillisecondTimerWould) {
    struct Case {
        double lengthMs;
        int barPixelMs;  // how long the bar takes to move a pixel
    };
    const Case cases[] = {{40000, 307}, {3000, 23}, {300, 2}, {120, 1}, {60, 1}, {40, 1}};
    // Milliseconds from the first item's start to the second's, and the ticks
    // spent, with the timer paced or ticking every millisecond.
    const auto run = [&](const Case& c, bool paced) {
        audio = ScriptedAudio{};
        Have("R", 1, 2, c.lengthMs);
        Have("R", 1, 3, c.lengthMs);
        // The run of the call before is still marked as playing, and the click in StartAt would
        // stop it instead of starting a new one.
        state.IsPlaying = false;
        StartAt(1, 2);
        int elapsed = 0, ticks = 0, wait = paced ? player.Timer1Interval(c.barPixelMs) : 1;
        while (audio.played.size() < 2 && elapsed < 100000) {
            audio.Advance(1);
            ++elapsed;
            // Counts down to the next tick: an interval of 20 skips 19 milliseconds and ticks on
            // the 20th.
            if (--wait > 0) continue;
            ++ticks;
            player.Timer1Timer();
            wait = paced ? player.Timer1Interval(c.barPixelMs) : 1;
        }
        EXPECT_EQ(audio.played.size(), 2u);
        return std::pair{elapsed, ticks};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthMs);
        const auto [everyMs, ticksEveryMs] = run(c, false);
        const auto [paced, ticks] = run(c, true);
        EXPECT_EQ(paced, everyMs) << "the item ends at the same millisecond";
        // The bar's pace is held to between 16 and 500 ms, with 12 more ticks allowed for finding
        // the end: 40000 ms at 307 allows 142 ticks, and 300 ms at a pace of 2, raised to 16,
        // allows 30.
        EXPECT_LE(ticks, c.lengthMs / std::clamp(c.barPixelMs, 16, 500) + 12) << "ticks for one item";
    }

    // Paused, or with the bar held, nothing ends: the timer only looks now and then.
    Have("R", 1, 4, 3000);
    state.IsPlaying = false;
    StartAt(1, 4);
    player.btnPauseClick();
    EXPECT_EQ(player.Timer1Interval(20), 500);
    player.btnPauseClick();
    player.BarPressed(1, 50, 152, 0, 3000, true);
    EXPECT_EQ(player.Timer1Interval(20), 500);
    player.BarReleased(1, true);
    EXPECT_EQ(player.Timer1Interval(20), 20) << "at the bar's pace again";
}

}  // namespace
}  // namespace velmora
