// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output on real recordings, through a real pipeline that plays in
// real time into a silent sink.
#include "player/audio_library.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "polling.h"
#include "recordings.h"
#include "tests/process_measures.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ToneSpec;

// All bits set, the value the byte-count calls give on failure. Zero can't serve, because it is a
// valid position. Some tests also pass it in as an impossible count.
constexpr std::uint64_t kFailed = ~std::uint64_t{0};
// With sync=true the sink drops each buffer only when its time comes on the clock. Without it a
// stream would run to its end at once, and the tests that compare positions with wall time would
// mean nothing.
constexpr char kRealTimeSilence[] = "fakesink sync=true";

// Rounds to whole frames before multiplying by 4 bytes, so the result never splits a frame: 0.73 s
// is 32193 frames, 128772 bytes. Seconds must not be negative, as the cast would wrap.
std::uint64_t BytesOf(double seconds) {
    return static_cast<std::uint64_t>(std::llround(seconds * 44100)) * 4;
}
// 176400 is 44100 frames of 4 bytes. Callers pass unsigned differences, so a position that moved
// backwards wraps to a huge count and breaks the upper limit in ExpectPlayedFor.
double SecondsOf(std::uint64_t bytes) {
    return static_cast<double>(bytes) / 176400.0;
}

// A failed call comes back as kFailed and is not reported here; the caller has to compare the
// value.
std::uint64_t Position(std::uint32_t stream) {
    return BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
}

// Wall time since it was made, in seconds.
class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    // Set on construction, so assigning a new Stopwatch to an old one restarts it.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A stream played for `elapsed` seconds of wall time has moved that far,
// less what starting and a busy machine's scheduling may cost, never more.
void ExpectPlayedFor(double moved, double elapsed, const char* what) {
    // The 5 ms allow for the gap between reading a position and reading the clock. After 0.3 s,
    // anything from 0.22 to 0.305 s passes.
    EXPECT_LE(moved, elapsed + 0.005) << what;
    EXPECT_GE(moved, elapsed - 0.08) << what;
}

// The library's output is one state for the whole process, so each test initialises it in SetUp
// and frees it in TearDown, along with an empty folder for its recordings.
class AudioOutputTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before Output(), since an override may build a path from folder_.
        folder_ = test::FreshTestFolder();
        // Set before BASS_Init, which picks its output by this variable. Output() is called here
        // and not in a constructor, so that a derived fixture's override is the one used.
        g_setenv(kAudioOutputVariable, Output().c_str(), TRUE);
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_NE(BASS_Init(-1, 44100, 0, nullptr, nullptr), 0) << "code " << BASS_ErrorGetCode();
    }
    void TearDown() override {
        // Many tests leave streams open and rely on this call to end them. The result is not
        // checked, as there is nothing to free when BASS_Init failed.
        BASS_Free();
        g_unsetenv(kAudioOutputVariable);
    }
    virtual std::string Output() const { return kRealTimeSilence; }

    std::filesystem::path Tone(const std::string& name, const ToneSpec& spec = {}) {
        const std::filesystem::path path = folder_ / name;
        test::MakeToneMp3(path, spec);
        return path;
    }
    // Uses EXPECT because the ASSERT macros need a function returning void. After a failure the
    // test goes on with handle 0, which the later calls refuse.
    std::uint32_t Open(const std::filesystem::path& path) {
        const std::uint32_t stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
        EXPECT_NE(stream, 0u) << path << " code " << BASS_ErrorGetCode();
        return stream;
    }
    // Plays as the player does: play, then seek to the start.
    void Start(std::uint32_t stream) {
        // A failed ASSERT leaves only this helper; the calling test carries on. The second
        // argument 0 means play on from the current position, not restart.
        ASSERT_NE(BASS_ChannelPlay(stream, 0), 0) << BASS_ErrorGetCode();
        ASSERT_NE(BASS_ChannelSetPosition(stream, BASS_ChannelSeconds2Bytes(stream, 0.0), BASS_POS_BYTE), 0);
    }

    std::filesystem::path folder_;
};

TEST(AudioOutputSetUp, EveryCallBeforeInitFailsWithTheInitCode) {
    g_unsetenv(kAudioOutputVariable);
    // Each entry returns true when its call gives its own failure value: 0, kFailed or a negative
    // number. Neither stream 1 nor the file needs to exist, because the missing initialisation has
    // to be reported before the arguments are looked at.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"Start", [] { return BASS_Start() == 0; }},
        {"Pause", [] { return BASS_Pause() == 0; }},
        {"Stop", [] { return BASS_Stop() == 0; }},
        {"Free", [] { return BASS_Free() == 0; }},
        {"StreamCreateFile", [] { return BASS_StreamCreateFile(0, "001001.mp3", 0, 0, 0) == 0; }},
        {"StreamFree", [] { return BASS_StreamFree(1) == 0; }},
        {"ChannelPlay", [] { return BASS_ChannelPlay(1, 0) == 0; }},
        {"ChannelGetPosition", [] { return BASS_ChannelGetPosition(1, BASS_POS_BYTE) == kFailed; }},
        {"ChannelBytes2Seconds", [] { return BASS_ChannelBytes2Seconds(1, 4) < 0; }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_TRUE(call()) << name;
        // Read straight after the call it belongs to, as the next library call sets the code anew.
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT) << name;
    }
}

TEST(AudioOutputSetUp, DeviceChoices) {
    struct Case {
        const char* what;
        int device;
        // Without a value the variable is unset for the case, rather than set to an empty string.
        std::optional<std::string> output;
        int code;
    };
    // Device -1 is the default, 0 the silent one and 1 the first real one. The last two cases give
    // a working output, so only the device number can be the reason for the refusal.
    const Case cases[] = {
        {"a chosen real-time silent output", -1, kRealTimeSilence, BASS_OK},
        {"the silent device", 0, std::nullopt, BASS_OK},
        {"first device with a chosen output", 1, kRealTimeSilence, BASS_OK},
        {"an output that does not exist", -1, "nosuchaudiosinkelement", BASS_ERROR_DEVICE},
        {"an output description that does not parse", -1, "fakesink ! !", BASS_ERROR_DEVICE},
        {"a device number there is no device for", 7, kRealTimeSilence, BASS_ERROR_DEVICE},
        {"a negative device number", -2, kRealTimeSilence, BASS_ERROR_DEVICE},
    };
    for (const Case& c : cases) {
        if (c.output) {
            g_setenv(kAudioOutputVariable, c.output->c_str(), TRUE);
        } else {
            g_unsetenv(kAudioOutputVariable);
        }
        const int result = BASS_Init(c.device, 44100, 0, nullptr, nullptr);
        EXPECT_EQ(result != 0, c.code == BASS_OK) << c.what;
        EXPECT_EQ(BASS_ErrorGetCode(), c.code) << c.what;
        if (result != 0) {
            // A second initialisation is refused but must leave the first intact, which the
            // successful BASS_Free after it shows.
            EXPECT_EQ(BASS_Init(c.device, 44100, 0, nullptr, nullptr), 0) << c.what;
            EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY) << c.what;
            EXPECT_NE(BASS_Free(), 0) << c.what;
        }
        // Holds on both paths: after a success the output has just been freed, and after a failure
        // BASS_Init must have left nothing behind to free.
        EXPECT_EQ(BASS_Free(), 0) << c.what;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT) << c.what;
    }
    // The environment belongs to the process and would carry over into later tests.
    g_unsetenv(kAudioOutputVariable);
}

// A build machine may have no sound device, so either outcome passes as long as the error code
// agrees with it.
TEST(AudioOutputSetUp, TheMachinesOwnDeviceOpensOrIsReportedMissing) {
    g_unsetenv(kAudioOutputVariable);
    if (BASS_Init(-1, 44100, 0, nullptr, nullptr) != 0) {
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
        EXPECT_NE(BASS_Free(), 0);
    } else {
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    }
}

TEST_F(AudioOutputTest, ChannelCallsOnNoStreamFailWithoutHarm) {
    // A handle that was once valid, to join zero and an invented number below. No stream is opened
    // after it is freed, so the number can't come back into use.
    const std::uint32_t freed = Open(Tone("001001.mp3", {.seconds = 0.2}));
    ASSERT_NE(BASS_StreamFree(freed), 0);
    for (const std::uint32_t handle : {0u, 0xDEADBEEFu, freed}) {
        // The conversion to seconds gets kFailed, as it would if a failed length were passed
        // straight on. The bad handle must still be the error reported, and the result must be
        // negative.
        const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
            {"ChannelPlay", [=] { return BASS_ChannelPlay(handle, 0) == 0; }},
            {"ChannelPlay restart", [=] { return BASS_ChannelPlay(handle, 1) == 0; }},
            {"ChannelSeconds2Bytes", [=] { return BASS_ChannelSeconds2Bytes(handle, 0.0) == kFailed; }},
            {"ChannelSetPosition", [=] { return BASS_ChannelSetPosition(handle, 0, BASS_POS_BYTE) == 0; }},
            {"ChannelGetLength", [=] { return BASS_ChannelGetLength(handle, BASS_POS_BYTE) == kFailed; }},
            {"ChannelBytes2Seconds", [=] { return BASS_ChannelBytes2Seconds(handle, kFailed) < 0; }},
            {"ChannelGetPosition", [=] { return BASS_ChannelGetPosition(handle, BASS_POS_BYTE) == kFailed; }},
            {"ChannelSetAttribute",
             [=] { return BASS_ChannelSetAttribute(handle, BASS_ATTRIB_VOL, 0.5f) == 0; }},
            {"StreamFree", [=] { return BASS_StreamFree(handle) == 0; }},
        };
        for (const auto& [name, call] : calls) {
            EXPECT_TRUE(call()) << name << " on handle " << handle;
            EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE) << name << " on handle " << handle;
        }
    }
}

TEST_F(AudioOutputTest, FilesThatCannotBePlayedGiveNoStreamAndSayWhy) {
    const std::filesystem::path empty = folder_ / "empty.mp3";
    // Opening and closing without writing leaves a file of zero bytes.
    std::ofstream(empty).close();
    const std::filesystem::path text = folder_ / "text.mp3";
    std::ofstream(text) << "In the name of God, not a recording.\n";
    const std::filesystem::path noise = folder_ / "noise.mp3";
    {
        // The inner scope closes the stream, so all bytes are on disk before the file is opened
        // for playing.
        std::ofstream out(noise, std::ios::binary);
        // A fixed seed gives the same bytes on every run. The unsigned arithmetic wraps at 32 bits
        // by design, and the top byte is taken because the low bits of such a generator repeat
        // after short periods.
        std::uint32_t state = 12345;
        for (int i = 0; i < 20000; ++i) {
            state = state * 1103515245u + 12345u;
            out.put(static_cast<char>(state >> 24));
        }
    }
    const std::filesystem::path good = Tone("002001.mp3", {.seconds = 0.2});
    // Kept in named strings because the table below stores only their c_str() pointers.
    const std::string missing = (folder_ / "114006.mp3").string();
    const std::string folder = folder_.string();

    struct Case {
        const char* what;
        int mem;
        const char* file;
        std::uint64_t offset;
        std::uint64_t length;
        std::uint32_t flags;
        int code;
    };
    // What can't be opened as a file gives FILEOPEN, and what opens but isn't audio gives
    // FILEFORM. The last three cases name a playable file, so their refusal comes from the other
    // arguments alone.
    const Case cases[] = {
        {"a missing file", 0, missing.c_str(), 0, 0, 0, BASS_ERROR_FILEOPEN},
        {"an empty path", 0, "", 0, 0, 0, BASS_ERROR_FILEOPEN},
        {"no path", 0, nullptr, 0, 0, 0, BASS_ERROR_FILEOPEN},
        {"a folder", 0, folder.c_str(), 0, 0, 0, BASS_ERROR_FILEOPEN},
        {"an empty file", 0, empty.c_str(), 0, 0, 0, BASS_ERROR_FILEFORM},
        {"a text file", 0, text.c_str(), 0, 0, 0, BASS_ERROR_FILEFORM},
        {"random bytes", 0, noise.c_str(), 0, 0, 0, BASS_ERROR_FILEFORM},
        {"a recording in memory", 1, good.c_str(), 0, 0, 0, BASS_ERROR_NOTAVAIL},
        {"part of a file", 0, good.c_str(), 16, 0, 0, BASS_ERROR_NOTAVAIL},
        {"flags", 0, good.c_str(), 0, 0, 0x20000, BASS_ERROR_NOTAVAIL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BASS_StreamCreateFile(c.mem, c.file, c.offset, c.length, c.flags), 0u) << c.what;
        EXPECT_EQ(BASS_ErrorGetCode(), c.code) << c.what;
    }
    // The same recording opens with plain arguments, and the success clears the code left by the
    // last refusal.
    EXPECT_NE(BASS_StreamCreateFile(0, good.c_str(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
}

TEST_F(AudioOutputTest, LengthIsTheDecodedPcmAndConvertsExactly) {
    struct Case {
        const char* name;
        ToneSpec spec;
        const char* lame_args;  // encoded by lame from a WAV instead, when given
    };
    // Whatever rate and channel count a file has, its length is expected in 44100 Hz stereo frames
    // of 4 bytes, so a mono file at 11025 Hz counts as if it were converted first.
    const Case cases[] = {
        {"stereo-44100-128k", {.seconds = 1.0}, nullptr},
        {"mono-44100-96k", {.seconds = 0.73, .channels = 1, .kbps = 96}, nullptr},
        {"stereo-22050-64k", {.seconds = 1.37, .rate = 22050, .kbps = 64}, nullptr},
        {"mono-11025-32k", {.seconds = 0.5, .rate = 11025, .channels = 1, .kbps = 32}, nullptr},
        {"shorter-than-the-cut", {.seconds = 0.03}, nullptr},
        {"lame-cbr-with-encoder-tag", {.seconds = 1.0}, "-b 128"},
        {"lame-vbr-with-encoder-tag", {.seconds = 2.11}, "-V 5"},
        {"lame-cbr-without-tag", {.seconds = 1.0}, "-b 128 -t"},
        {"lame-with-id3-tags", {.seconds = 0.6}, "-b 96 --add-id3v2 --tt Fatiha --ta Reciter"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder_ / (std::string(c.name) + ".mp3");
        if (c.lame_args != nullptr) {
            const std::filesystem::path wav = folder_ / (std::string(c.name) + ".wav");
            test::MakeToneWav(wav, c.spec);
            if (!test::EncodeWithLame(wav, path, c.lame_args)) {
                // Marks the test as failed yet lets the remaining cases run.
                ADD_FAILURE() << "the lame encoder is not installed; " << c.name << " not tried";
                continue;
            }
        } else {
            test::MakeToneMp3(path, c.spec);
        }
        // The expected length comes from decoding the file, not from the seconds asked for: MP3
        // stores whole frames and the encoder adds padding, so the two can differ.
        const std::uint64_t decoded = test::DecodedBytesAt44100Stereo(path);
        const std::uint32_t stream = Open(path);
        const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
        EXPECT_EQ(length, decoded) << c.name;
        EXPECT_EQ(length % 4, 0u) << c.name;
        const double seconds = BASS_ChannelBytes2Seconds(stream, length);
        EXPECT_DOUBLE_EQ(seconds, SecondsOf(length)) << c.name;
        // The way back must land on the very same byte count, since a player may turn a length
        // into seconds and seek there.
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, seconds), length) << c.name;
        EXPECT_EQ(Position(stream), 0u) << c.name;
        EXPECT_NE(BASS_StreamFree(stream), 0) << c.name;
    }

    // A recording in another format goes by the decoder's duration.
    const std::filesystem::path wav = folder_ / "tone.wav";
    test::MakeToneWav(wav, {.seconds = 0.8});
    const std::uint32_t stream = Open(wav);
    // 0.8 s is 35280 frames, so 141120 bytes.
    EXPECT_EQ(BASS_ChannelGetLength(stream, BASS_POS_BYTE), BytesOf(0.8));
}

TEST_F(AudioOutputTest, ConversionsAreExactAndRejectNonsense) {
    const std::uint32_t stream = Open(Tone("001001.mp3", {.seconds = 0.2}));
    struct Case {
        double seconds;
        std::uint64_t bytes;
    };
    // The smallest step is one frame, 1/44100 s, which is 4 bytes; 2.9 s is 127890 frames, so
    // 511560 bytes.
    const Case cases[] = {{0.0, 0},         {1.0, 176400},   {0.5, 88200},
                          {1.0 / 44100, 4}, {30.0, 5292000}, {2.9, 511560}};
    for (const Case& c : cases) {
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, c.seconds), c.bytes) << c.seconds;
        EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(stream, c.bytes), c.bytes / 176400.0) << c.seconds;
    }
    // Below zero, not a number, infinite, and finite but far beyond 64 bits. Converting the last
    // three to an integer is undefined in C++, so they have to be caught before any cast.
    for (const double nonsense : {-0.001, std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, nonsense), kFailed) << nonsense;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM) << nonsense;
    }
    // Any mode other than bytes tried here is refused as unavailable, although the handle is good.
    EXPECT_EQ(BASS_ChannelGetLength(stream, 1), kFailed);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    EXPECT_EQ(BASS_ChannelGetPosition(stream, 1), kFailed);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
}

TEST_F(AudioOutputTest, PositionAdvancesInRealTimeAndStopsAtTheLength) {
    const std::uint32_t stream = Open(Tone("001001.mp3", {.seconds = 0.8}));
    const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Position(stream), 0u) << "created streams wait to be played";
    Start(stream);

    // Read before the watch starts, so the stream may seem slightly ahead of it; the 5 ms margin
    // covers that.
    const std::uint64_t p0 = Position(stream);
    const Stopwatch watch;
    std::this_thread::sleep_for(300ms);
    const std::uint64_t p1 = Position(stream);
    ExpectPlayedFor(SecondsOf(p1 - p0), watch.Seconds(), "while playing");

    // Waits for equality, so the last position must be the length exactly, not a value just short
    // of it or past it.
    ASSERT_TRUE(WaitFor([&] { return Position(stream) == length; }, 3s))
        << Position(stream) << " of " << length;
    // More time at the end must not push the position beyond the length.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Position(stream), length);
}

TEST_F(AudioOutputTest, PauseFreezesEveryStreamAndStartResumesThem) {
    const std::uint32_t first = Open(Tone("001001.mp3", {.seconds = 2.0}));
    const std::uint32_t second = Open(Tone("001002.mp3", {.seconds = 2.0}));
    Start(first);
    Start(second);
    std::this_thread::sleep_for(150ms);
    ASSERT_NE(BASS_Pause(), 0);
    // Lets the pause settle before the positions that must stay frozen are read.
    std::this_thread::sleep_for(50ms);
    const std::uint64_t paused_first = Position(first);
    const std::uint64_t paused_second = Position(second);
    // At least 50 ms, 8820 bytes, must have played of the 150 ms, so that a stream that never
    // started can't pass as a frozen one.
    EXPECT_GT(paused_first, BytesOf(0.05));
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(Position(first), paused_first);
    EXPECT_EQ(Position(second), paused_second);

    EXPECT_EQ(BASS_ChannelPlay(first, 0), 0) << "nothing starts while the output is paused";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_START);

    // Started before BASS_Start, so the watch covers all the time the streams can move. What
    // resuming costs falls under the lower margin of ExpectPlayedFor.
    const Stopwatch watch;
    ASSERT_NE(BASS_Start(), 0);
    std::this_thread::sleep_for(250ms);
    ExpectPlayedFor(SecondsOf(Position(first) - paused_first), watch.Seconds(), "first after resume");
    ExpectPlayedFor(SecondsOf(Position(second) - paused_second), watch.Seconds(), "second after resume");
}

TEST_F(AudioOutputTest, StoppedStreamsStayStoppedAfterStartUntilPlayedAgain) {
    const std::uint32_t stream = Open(Tone("001001.mp3", {.seconds = 2.0}));
    Start(stream);
    std::this_thread::sleep_for(150ms);
    ASSERT_NE(BASS_Stop(), 0);
    // Read directly after the stop with no wait, so the stream must already stand still when
    // BASS_Stop returns.
    const std::uint64_t stopped = Position(stream);
    EXPECT_EQ(BASS_ChannelPlay(stream, 0), 0) << "nothing starts while the output is stopped";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_START);
    // Runs the output again but, unlike after a pause, leaves the stream where it stopped; it is
    // only allowed to be played again.
    ASSERT_NE(BASS_Start(), 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Position(stream), stopped);

    // A stream created after the stop plays as usual.
    const std::uint32_t next = Open(Tone("001002.mp3", {.seconds = 2.0}));
    const Stopwatch watch;
    Start(next);
    // Played without a seek, so it goes on from where it stopped, while the new stream counts from
    // zero.
    ASSERT_NE(BASS_ChannelPlay(stream, 0), 0);
    std::this_thread::sleep_for(200ms);
    ExpectPlayedFor(SecondsOf(Position(stream) - stopped), watch.Seconds(),
                    "the stopped stream played again");
    ExpectPlayedFor(SecondsOf(Position(next)), watch.Seconds(), "the new stream");
}

TEST_F(AudioOutputTest, SeeksByBytesWithinTheLength) {
    const std::uint32_t stream = Open(Tone("001001.mp3", {.seconds = 2.0}));
    const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
    Start(stream);

    // While playing: from the new place on.
    ASSERT_NE(BASS_ChannelSetPosition(stream, BytesOf(1.0), BASS_POS_BYTE), 0);
    // The new place must show at once: not before 1.0 s, and under 50 ms past it.
    const std::uint64_t after = Position(stream);
    EXPECT_GE(after, BytesOf(1.0));
    EXPECT_LT(after, BytesOf(1.05));

    // Beyond the end: refused, and playback goes on where it was.
    EXPECT_EQ(BASS_ChannelSetPosition(stream, length + 4, BASS_POS_BYTE), 0);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    EXPECT_EQ(BASS_ChannelSetPosition(stream, kFailed, BASS_POS_BYTE), 0);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    EXPECT_EQ(BASS_ChannelSetPosition(stream, 0, 1), 0) << "only byte positions";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    // Three refused seeks later the stream is still past 1.0 s, so none of them moved it back.
    EXPECT_GE(Position(stream), BytesOf(1.0));

    // While paused: exactly there, and from there on resume.
    ASSERT_NE(BASS_Pause(), 0);
    // 0.25 s is 11025 frames, 44100 bytes. Two bytes more is half a frame, which is dropped: 44102
    // becomes 44100.
    ASSERT_NE(BASS_ChannelSetPosition(stream, BytesOf(0.25) + 2, BASS_POS_BYTE), 0);
    EXPECT_EQ(Position(stream), BytesOf(0.25)) << "positions fall on whole frames";
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Position(stream), BytesOf(0.25));
    Stopwatch watch;
    ASSERT_NE(BASS_Start(), 0);
    std::this_thread::sleep_for(200ms);
    ExpectPlayedFor(SecondsOf(Position(stream) - BytesOf(0.25)), watch.Seconds(), "resumed after a seek");

    // After playing to its end: the stream stays stopped where it is put until played.
    ASSERT_NE(BASS_ChannelSetPosition(stream, length, BASS_POS_BYTE), 0);
    ASSERT_TRUE(WaitFor([&] { return Position(stream) == length; }, 2s));
    // Gives the end of the stream time to be dealt with, so that the next seek meets an ended
    // stream and not a playing one.
    std::this_thread::sleep_for(50ms);
    ASSERT_NE(BASS_ChannelSetPosition(stream, BytesOf(0.5), BASS_POS_BYTE), 0);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(Position(stream), BytesOf(0.5));
    // A fresh watch, started before the play call as above.
    watch = Stopwatch();
    // The seek after the end counts: playing starts from 0.5 s and not from the beginning.
    ASSERT_NE(BASS_ChannelPlay(stream, 0), 0);
    std::this_thread::sleep_for(150ms);
    ExpectPlayedFor(SecondsOf(Position(stream) - BytesOf(0.5)), watch.Seconds(), "played after the end");

    // Played again once ended, it starts over.
    ASSERT_NE(BASS_ChannelSetPosition(stream, length, BASS_POS_BYTE), 0);
    ASSERT_TRUE(WaitFor([&] { return Position(stream) == length; }, 2s));
    watch = Stopwatch();
    // The same call as before, but with no seek since the end, so this time it starts from zero.
    ASSERT_NE(BASS_ChannelPlay(stream, 0), 0);
    std::this_thread::sleep_for(100ms);
    ExpectPlayedFor(SecondsOf(Position(stream)), watch.Seconds(), "started over");
}

// The position bar moves a paused stream wherever the user drags it, the end
// included. Nothing of the end is heard there, so the stream is still playing:
// it goes on from wherever it stands when the output runs again, and only
// ends if that is still the end.
TEST_F(AudioOutputTest, APausedStreamMovedToItsEndAndBackPlaysOnWhenResumed) {
    const std::filesystem::path recording = Tone("001001.mp3", {.seconds = 3.0});
    struct Case {
        const char* what;
        std::vector<double> seeks;  // while paused, in seconds; negative: the length
    };
    // The last entry is where the stream has to go on from; the earlier ones only test that
    // visiting the end leaves no mark.
    const Case cases[] = {
        {"to the end and back", {-1, 1.0}},
        {"to the end and back twice", {-1, 1.0, -1, 2.0}},
        {"to the end and back to the start", {-1, 0.0}},
    };
    for (const Case& c : cases) {
        const std::uint32_t stream = Open(recording);
        const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
        const auto bytes = [&](double seconds) { return seconds < 0 ? length : BytesOf(seconds); };
        Start(stream);
        std::this_thread::sleep_for(150ms);
        ASSERT_NE(BASS_Pause(), 0) << c.what;
        for (const double seconds : c.seeks) {
            ASSERT_NE(BASS_ChannelSetPosition(stream, bytes(seconds), BASS_POS_BYTE), 0) << c.what;
            // Checked after every seek, so passing through the end must also show the length
            // itself.
            EXPECT_EQ(Position(stream), bytes(seconds)) << c.what;
        }
        std::this_thread::sleep_for(100ms);
        const std::uint64_t resumed = bytes(c.seeks.back());
        EXPECT_EQ(Position(stream), resumed) << c.what << ": still while paused";

        // Resumed as the player does it: the output runs, then the stream is
        // sought to the bar's place once more.
        const Stopwatch watch;
        ASSERT_NE(BASS_Start(), 0) << c.what;
        ASSERT_NE(BASS_ChannelSetPosition(stream, resumed, BASS_POS_BYTE), 0) << c.what;
        std::this_thread::sleep_for(250ms);
        ExpectPlayedFor(SecondsOf(Position(stream) - resumed), watch.Seconds(), c.what);
        // The output was started again above, so the next round's stream can be played without
        // being refused.
        EXPECT_NE(BASS_StreamFree(stream), 0) << c.what;
    }

    // Still at the end when the output runs, the stream ends there, as one
    // that played to its end does: it stays where it is put until played.
    const std::uint32_t stream = Open(recording);
    const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
    Start(stream);
    std::this_thread::sleep_for(150ms);
    ASSERT_NE(BASS_Pause(), 0);
    ASSERT_NE(BASS_ChannelSetPosition(stream, length, BASS_POS_BYTE), 0);
    // Unlike in the cases above, no seek leads away from the end before the output runs, so the
    // stream really ends here.
    ASSERT_NE(BASS_Start(), 0);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(Position(stream), length);
    ASSERT_NE(BASS_ChannelSetPosition(stream, BytesOf(1.0), BASS_POS_BYTE), 0);
    std::this_thread::sleep_for(150ms);
    // A stream still playing would have moved on by about 150 ms.
    EXPECT_EQ(Position(stream), BytesOf(1.0)) << "ended, so stopped";
}

TEST_F(AudioOutputTest, VolumeAttributeTakesZeroToOne) {
    const std::uint32_t stream = Open(Tone("001001.mp3", {.seconds = 0.2}));
    struct Case {
        std::uint32_t attribute;
        float value;
        int code;
    };
    // Both limits belong to the range. NaN needs its own case because every ordered comparison
    // with it is false, so a test for below 0 or above 1 would let it through.
    const Case cases[] = {
        {BASS_ATTRIB_VOL, 0.0f, BASS_OK},
        {BASS_ATTRIB_VOL, 0.75f, BASS_OK},
        {BASS_ATTRIB_VOL, 1.0f, BASS_OK},
        {BASS_ATTRIB_VOL, -0.01f, BASS_ERROR_ILLPARAM},
        {BASS_ATTRIB_VOL, 1.5f, BASS_ERROR_ILLPARAM},
        {BASS_ATTRIB_VOL, std::nanf(""), BASS_ERROR_ILLPARAM},
        {1, 0.5f, BASS_ERROR_ILLTYPE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BASS_ChannelSetAttribute(stream, c.attribute, c.value) != 0, c.code == BASS_OK)
            << c.attribute << " " << c.value;
        EXPECT_EQ(BASS_ErrorGetCode(), c.code) << c.attribute << " " << c.value;
    }
}

// The output written to a file instead, to hear what the volume does.
class RecordedOutputTest : public AudioOutputTest {
protected:
    // SetUp calls this once folder_ is set. The samples become S16LE to match what LoudestAt
    // reads, sync=true keeps real time, and unbuffered writing puts the samples in the file while
    // the output is still open. The quotes keep a path with spaces in one piece.
    std::string Output() const override {
        return "audioconvert ! audio/x-raw,format=S16LE ! filesink sync=true buffer-mode=unbuffered "
               "location=\"" +
               RecordedFile().string() + "\"";
    }
    std::filesystem::path RecordedFile() const { return folder_ / "output.raw"; }

    // Plays a stream to its end at the given volume; the loudest sample heard.
    int LoudestAt(const std::filesystem::path& recording, float volume) {
        const std::uint32_t stream = Open(recording);
        // Set before playing, so that no sample at full volume gets into the file.
        EXPECT_NE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, volume), 0);
        Start(stream);
        const std::uint64_t length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
        EXPECT_TRUE(WaitFor([&] { return Position(stream) == length; }, 5s));
        BASS_StreamFree(stream);
        std::ifstream in(RecordedFile(), std::ios::binary);
        int loudest = 0;
        std::int16_t sample = 0;
        std::size_t samples = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            // Widened to int first, since the magnitude of -32768 doesn't fit in 16 bits.
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            ++samples;
        }
        // Without this an empty file would pass for silence in the case with volume 0.
        EXPECT_GT(samples, 0u);
        return loudest;
    }
};

TEST_F(RecordedOutputTest, VolumeScalesWhatIsHeard) {
    const std::filesystem::path recording = folder_ / "tone.mp3";
    test::MakeToneMp3(recording, {.seconds = 0.3});
    const int full = LoudestAt(recording, 1.0f);
    // Makes sure the tone is loud enough for the ratio below to mean something; the largest sample
    // is 32767.
    EXPECT_GT(full, 10000);
    // A peak of 16000 must fall to 4000, give or take 320. This also needs the file to hold the
    // latest run alone, as a louder earlier one would set the maximum.
    EXPECT_NEAR(LoudestAt(recording, 0.25f), full / 4, full / 50);
    // Exactly zero: silence may not leave even a rounding step behind.
    EXPECT_EQ(LoudestAt(recording, 0.0f), 0);
}

TEST_F(AudioOutputTest, ManyStreamsComeAndGoWithoutGrowingResources) {
    std::vector<std::filesystem::path> items;
    for (int i = 1; i <= 3; ++i)
        items.push_back(Tone("00100" + std::to_string(i) + ".mp3", {.seconds = 0.1}));
    // Zero stands for no item yet; the lambda keeps the last handle here between rounds and
    // between its calls.
    std::uint32_t previous = 0;
    const auto play_items = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::uint32_t stream = Open(items[i % items.size()]);
            // As the player does: the finished item is released once the next exists.
            if (previous != 0) {
                EXPECT_NE(BASS_StreamFree(previous), 0);
            }
            previous = stream;
            Start(stream);
            // Far shorter than the 0.1 s recordings, so streams are stopped early in playback, as
            // when a user skips quickly.
            std::this_thread::sleep_for(2ms);
            EXPECT_NE(Position(stream), kFailed);
            // The stop ends the current item, and the start is needed because playing the next one
            // is refused while the output is stopped.
            BASS_Stop();
            BASS_Start();
        }
    };
    // A first batch lets one-time costs such as loaded plugins and pool threads arise before the
    // baseline is taken.
    play_items(20);
    ASSERT_NE(BASS_StreamFree(previous), 0);
    // Forgets the freed handle, so the next batch doesn't free it a second time.
    previous = 0;
    // Freed streams are torn down on a pool thread; let the last ones finish.
    std::this_thread::sleep_for(300ms);
    const int fds = test::OpenFileDescriptors();
    const int threads = test::Threads();

    // Enough rounds that one leaked descriptor per stream would stand out as about 200 above the
    // baseline.
    play_items(200);
    ASSERT_NE(BASS_StreamFree(previous), 0);
    // Polled rather than checked once, because the last streams may still be being torn down.
    EXPECT_TRUE(WaitFor([&] { return test::OpenFileDescriptors() <= fds; }, 2s))
        << test::OpenFileDescriptors() << " open, " << fds << " before";
    // Idle pool threads may linger for a while, but never one per stream.
    EXPECT_TRUE(WaitFor([&] { return test::Threads() <= threads + 2; }, 3s))
        << test::Threads() << " threads, " << threads << " before";
}

}  // namespace
}  // namespace velmora
