// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output slower and faster, on real recordings played in real time
// into a silent sink: the recording's own time runs at the speed, and
// positions and lengths stay in it.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "player/audio_library.h"
#include "polling.h"
#include "recordings.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

double Seconds(std::uint32_t stream, std::uint64_t bytes) {
    return BASS_ChannelBytes2Seconds(stream, bytes);
}

double PositionSeconds(std::uint32_t stream) {
    return Seconds(stream, BASS_ChannelGetPosition(stream, BASS_POS_BYTE));
}

double Now() {
    return g_get_monotonic_time() / 1e6;
}

class AudioSpeedTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = test::FreshTestFolder();
        g_setenv(kAudioOutputVariable, "fakesink sync=true", TRUE);
        ASSERT_NE(BASS_Init(-1, 44100, 0, nullptr, nullptr), 0) << "code " << BASS_ErrorGetCode();
    }
    void TearDown() override {
        BASS_Free();
        g_unsetenv(kAudioOutputVariable);
    }
    std::filesystem::path folder_;
};

TEST_F(AudioSpeedTest, TheRecordingsOwnTimeRunsAtTheSpeedFromWhereverTheSpeedIsSet) {
    struct Case {
        const char* what;
        double speed;
        double seekTo;    // where the stream is put, after the speed, before it plays; seconds
        double changeAt;  // seconds of playing at 1.0 before the speed is set; 0 sets it first
    };
    const Case cases[] = {
        {"half speed from the start", 0.5, 0, 0},
        {"double speed from the start", 2.0, 0, 0},
        {"double speed, then put half way in", 2.0, 0.8, 0},
        {"faster while playing", 1.5, 0, 0.4},
        {"slower while playing", 0.75, 0, 0.4},
    };
    const std::filesystem::path file = folder_ / "001001.mp3";
    test::MakeToneMp3(file, {.seconds = 1.6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t stream = BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
        ASSERT_NE(stream, 0u);
        const double length = Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE));
        ASSERT_GT(length, 1.5);
        if (c.changeAt == 0) {
            ASSERT_NE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_SPEED, static_cast<float>(c.speed)), 0)
                << BASS_ErrorGetCode();
        }
        // A seek keeps the speed.
        if (c.seekTo > 0) {
            ASSERT_NE(
                BASS_ChannelSetPosition(stream, BASS_ChannelSeconds2Bytes(stream, c.seekTo), BASS_POS_BYTE),
                0);
        }
        const double started = Now();
        ASSERT_NE(BASS_ChannelPlay(stream, 0), 0);
        double changed = started;
        if (c.changeAt > 0) {
            ASSERT_TRUE(WaitFor([&] { return Now() - started >= c.changeAt; }, 3s));
            changed = Now();
            const double before = PositionSeconds(stream);
            ASSERT_NE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_SPEED, static_cast<float>(c.speed)), 0);
            // The pace changes; the place does not jump.
            EXPECT_NEAR(PositionSeconds(stream), before, 0.03);
        }
        const double from = c.changeAt > 0 ? c.changeAt : c.seekTo;
        // A quarter of the rest in, the position has moved by the speed.
        const double quarter = (length - from) / c.speed / 4;
        ASSERT_TRUE(WaitFor([&] { return Now() - changed >= quarter; }, 5s));
        EXPECT_NEAR(PositionSeconds(stream) - from, quarter * c.speed, 0.05 * quarter * c.speed + 0.02);
        ASSERT_TRUE(WaitFor([&] { return PositionSeconds(stream) >= length; }, 6s)) << "it ends";
        const double took = Now() - changed;
        const double expected = (length - from) / c.speed;
        EXPECT_LE(took, expected * 1.05) << "to the end at the speed";
        // The stretcher works in windows of a few hundredths of a second and
        // drops what is left of its last one at the end: less than the last
        // 50 ms the player never plays, and a little more.
        EXPECT_GE(took * c.speed, (length - from) - 0.1) << "to the end at the speed";
        EXPECT_DOUBLE_EQ(Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE)), length)
            << "the length stays the recording's own";
        BASS_StreamFree(stream);
    }
}

TEST_F(AudioSpeedTest, ASpeedOutsideTheRangeIsRefusedAndTheStreamPlaysOnAsItWas) {
    const std::filesystem::path file = folder_ / "001002.mp3";
    test::MakeToneMp3(file, {.seconds = 0.5});
    const std::uint32_t stream = BASS_StreamCreateFile(0, file.c_str(), 0, 0, 0);
    ASSERT_NE(stream, 0u);
    for (const float speed : {0.0f, 0.49f, 2.01f, -1.0f, NAN}) {
        EXPECT_EQ(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_SPEED, speed), 0) << speed;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM) << speed;
    }
    const double started = Now();
    ASSERT_NE(BASS_ChannelPlay(stream, 0), 0);
    const double length = Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE));
    ASSERT_TRUE(WaitFor([&] { return PositionSeconds(stream) >= length; }, 3s));
    EXPECT_NEAR(Now() - started, length, 0.05 * length);
    EXPECT_EQ(BASS_ChannelSetAttribute(0xDEAD, BASS_ATTRIB_SPEED, 1.0f), 0);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

}  // namespace
}  // namespace velmora
