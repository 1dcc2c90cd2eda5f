// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation slower and faster in the real main window, heard through a
// listening output in real time: how long each recording sounds against its
// length, the speed chosen from the menu, the keys and the settings, and the
// position bar in the recording's own time.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output_tap.h"
#include "player/audio_library.h"
#include "player/playback_speed.h"
#include "recordings.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// Plays generated tones through the main window and compares how long each one sounds with its
// decoded length divided by the speed. The fixture points the audio output at the tap, and its
// helpers lay out the recordings and write settings.ini before the window starts. The tests then
// click play, turn the GLib main loop until the tap has heard enough recordings, and check
// durations, order, the bar and the saved speed. The tap's record outlives a single window, so it
// has to be cleared before a fresh count.
std::string FileName(int surah, int ayah) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d%03d.mp3", surah, ayah);
    return name;
}

// The condition is tested before the deadline, so one that already holds succeeds even with no
// time left. Iterations don't block, and the short sleep comes only when no event was waiting,
// which keeps the polling fine without spinning.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    while (!done()) {
        if (g_get_monotonic_time() > until) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
    }
    return true;
}

void PressKey(TfrmMain& w, guint keyval, guint state) {
    GdkDisplay* const display = gdk_window_get_display(w.get_window()->gobj());
    GdkDevice* const keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* const event = gdk_event_new(type);
        // gdk_event_free drops a reference to the event's window, so the event must hold one of
        // its own.
        event->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.state = state;
        gdk_event_set_device(event, keyboard);
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

class SpeedWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::RegisterOutputTap();
        test::ClearTap();
        g_setenv(kAudioOutputVariable, test::kOutputTap, TRUE);
    }

    // Recordings of (1, ayah) in Audio/Qari, `seconds` long; their length as decoded.
    double AddRecordings(std::initializer_list<int> ayahs, double seconds) {
        const fs::path dir = InFolder("Audio/Qari");
        fs::create_directories(dir);
        const fs::path made = InFolder("tone.mp3");
        test::MakeToneMp3(made, {seconds, 44100, 2, 128});
        for (const int ayah : ayahs)
            fs::copy_file(made, dir / FileName(1, ayah), fs::copy_options::overwrite_existing);
        // One second of 16-bit stereo is 44100 x 2 x 2 = 176400 bytes. The length is measured
        // because MP3 coding pads the sound, so it can differ from the seconds asked for.
        return static_cast<double>(test::DecodedBytesAt44100Stereo(made)) / 176400.0;
    }

    // The extra settings land in the same [settings] section, so each needs its own line end. The
    // recordings should be in place before this call, as it also starts the window.
    TfrmMain& StartAt(int ayah, const std::string& settings = "") {
        WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=" + std::to_string(ayah) +
                                      "\nReciter_name=Qari\n" + settings);
        return Start();
    }
};

TEST_F(SpeedWindow, EachRecordingSoundsItsLengthDividedByTheSpeedAndTheSpeedIsKept) {
    struct Case {
        const char* what;
        double speed;
        std::string settings;                   // the speed as remembered
        std::function<void(TfrmMain&)> choose;  // or as chosen in the window
        const char* written;
        const char* caption;
    };
    const Case cases[] = {
        {"half speed, remembered", 0.5, "Speed=0.5\n", nullptr, "Speed=0.5", "Spee&d: 0.5×"},
        {"double speed from the menu", 2.0, "",
         [](TfrmMain& w) { w.speedMenu_.QuickSpeed1.back().activate(); }, "Speed=2.0", "Spee&d: 2×"},
        {"three quarters with the keys", 0.75, "Speed=0.85\n",
         [](TfrmMain& w) {
             // Two presses must take the remembered 0.85 down to 0.75.
             PressKey(w, GDK_KEY_bracketleft, GDK_CONTROL_MASK);
             PressKey(w, GDK_KEY_bracketleft, GDK_CONTROL_MASK);
         },
         "Speed=0.75", "Spee&d: 0.75×"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole loop; streams left from the former case would otherwise
        // count towards this one's three.
        test::ClearTap();
        const double length = AddRecordings({2, 3, 4}, 1.0);
        TfrmMain& w = StartAt(2, c.settings);
        if (c.choose) c.choose(w);
        RunPendingEvents();
        EXPECT_DOUBLE_EQ(w.State().Speed, c.speed);
        EXPECT_EQ(w.Speed1.get_label(), Mnemonic(c.caption)) << "the menu names the speed";
        w.btnPlay.clicked();
        int barMaximum = 0;
        // The third recording beginning to sound means the first two have ended, so only those two
        // are measured. At half speed they take about 4 s of the 12 allowed.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The maximum is taken only while the bar is sensitive, so the last usable value
                // survives until the check after the loop.
                if (w.TrackBar2.get_sensitive())
                    barMaximum = static_cast<int>(w.TrackBar2.get_adjustment()->get_upper());
                return test::SoundedCount() >= 3;
            },
            12));
        const std::vector<test::TapStream> heard = test::SoundedStreams();
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_EQ(fs::path(heard[i].file).filename(), FileName(1, static_cast<int>(i) + 2));
            // All but the last 50 ms of the recording, at the speed.
            const double expected = (length - 0.05) / c.speed;
            // For a length of exactly 1 s at half speed this expects 0.95 / 0.5 = 1.9 s, give or
            // take 0.095 s.
            EXPECT_NEAR(heard[i].PlayedSeconds(), expected, 0.05 * expected);
        }
        // The range is in milliseconds and doesn't stretch with the speed: a 1 s recording gives
        // about 1000 at half speed too, not 2000.
        EXPECT_NEAR(barMaximum, static_cast<int>(length * 1000), 1)
            << "the bar spans the recording's own time";
        w.btnPlay.clicked();
        Finish();
        EXPECT_NE(ReadFile("settings.ini").find(c.written), std::string::npos) << ReadFile("settings.ini");
        EXPECT_TRUE(errors.empty());
        fs::remove_all(InFolder("Audio"));
    }
}

// Number 0 is the basmala's recording, heard before ayah 1. The expected order is basmala, ayah 1,
// its translation, ayah 2; the new speed applies to the recitation but not to the translation.
TEST_F(SpeedWindow, ASpeedChosenWhileAnAyahSoundsTakesItAtOnceAndTheBasmalaAndTranslationFollowTheirRule) {
    const double length = AddRecordings({0, 1, 2}, 2.0);
    // A spoken translation after each ayah, at its own pace.
    const fs::path translations = InFolder("Audio/English translation");
    fs::create_directories(translations);
    // The translation is a copy of the same tone, so one length serves for all the expectations
    // below.
    fs::copy_file(InFolder("Audio/Qari/001001.mp3"), translations / "001001.mp3");
    TfrmMain& w = StartAt(1, "Sound_translation=English translation\n");
    w.btnPlay.clicked();
    // The basmala sounds for half a second at the normal speed, then at double.
    ASSERT_TRUE(RunUntil([] { return test::SoundedCount() >= 1; }, 3));
    // A condition that never holds turns this into a timed wait that keeps the main loop, and so
    // the playback, running. Its false result is expected.
    RunUntil([] { return false; }, 0.5);
    w.SetSpeed(2.0);
    // A recording whose pace changes goes on where it was, though the output
    // may make it anew for that: what follows on at once is the same sounding.
    struct Sounding {
        std::string name;
        gint64 fromUs, toUs;
        double Seconds() const { return (toUs - fromUs) / 1e6; }
    };
    std::vector<Sounding> heard;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Rebuilt from the tap on each poll, since the joining below alters the entries.
            heard.clear();
            for (const test::TapStream& t : test::SoundedStreams()) {
                const std::string name = fs::path(t.file).parent_path().filename().string() + "/" +
                                         fs::path(t.file).filename().string();
                // Streams of one file less than 60 ms apart are joined. Otherwise a basmala split
                // by the speed change would count twice, and the wait for four soundings would end
                // too early.
                if (!heard.empty() && heard.back().name == name &&
                    t.firstSoundUs - heard.back().toUs < 60000) {
                    heard.back().toUs = t.stoppedUs;
                } else {
                    heard.push_back({name, t.firstSoundUs, t.stoppedUs});
                }
            }
            return heard.size() >= 4;
        },
        12));
    EXPECT_EQ(heard[0].name, "Qari/001000.mp3");
    EXPECT_EQ(heard[1].name, "Qari/001001.mp3");
    EXPECT_EQ(heard[2].name, "English translation/001001.mp3");
    EXPECT_EQ(heard[3].name, "Qari/001002.mp3");
    const double cut = length - 0.05;
    // With a length of 2 s, cut is 1.95: half a second at normal speed, then 1.45 / 2 = 0.725,
    // makes 1.225 s. The ayah should take 0.975 s and the translation the full 1.95.
    EXPECT_NEAR(heard[0].Seconds(), 0.5 + (cut - 0.5) / 2, 0.05 * cut)
        << "the basmala, faster from the change";
    EXPECT_NEAR(heard[1].Seconds(), cut / 2, 0.05 * cut / 2) << "the ayah at double speed";
    EXPECT_NEAR(heard[2].Seconds(), cut, 0.05 * cut) << "the translation at its own pace";
    w.btnPlay.clicked();
    Finish();
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
