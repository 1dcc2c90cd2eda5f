// SPDX-License-Identifier: GPL-3.0-or-later
// Memorising in the real main window, heard through the listening output:
// a range played its times, the wait to recite back as long as the ayah, and
// the stop timer, each measured on what actually sounded.
#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "output_tap.h"
#include "player/audio_library.h"
#include "recordings.h"
#include "tests/mushaf/window_fixture.h"
#include "tests/temp_folder.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// A recording made once per length and copied where a test wants it.
const fs::path& Recording(int milliseconds) {
    // Both statics last until the process ends, so a length is encoded once for all the tests that
    // ask for it. The returned reference stays valid while further lengths are added, because
    // std::map does not move its elements.
    static test::TempFolder folder;
    static std::map<int, fs::path> made;
    auto found = made.find(milliseconds);
    if (found == made.end()) {
        const fs::path path = folder.Path(std::to_string(milliseconds) + ".mp3");
        // The braces fill the first four fields of ToneSpec, so 200 becomes 0.2 seconds at 44100
        // Hz, two channels and 128 kbit/s, while the pitch and the header flag keep their
        // defaults.
        test::MakeToneMp3(path, {milliseconds / 1000.0, 44100, 2, 128});
        found = made.emplace(milliseconds, path).first;
    }
    return found->second;
}

// The tests call Add before StartAt, so the recordings are in place when the window starts, then
// click Play, turn the main loop with RunUntil and compare Heard with what should have sounded.
class MemorisingRun : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::RegisterOutputTap();
        test::ClearTap();
        g_setenv(kAudioOutputVariable, test::kOutputTap, TRUE);
    }

    // Copies the same tone under each ayah's name, {112, 0} as 112000.mp3, so only the file name
    // tells one play from another. Overwriting lets a test that loops over cases add the same
    // ayahs again; without it copy_file would throw on the second turn.
    void Add(std::initializer_list<std::pair<int, int>> ayahs, int milliseconds = 200) {
        const fs::path dir = InFolder("Audio/Qari");
        fs::create_directories(dir);
        for (const auto& [surah, ayah] : ayahs) {
            char name[32];
            std::snprintf(name, sizeof name, "%03d%03d.mp3", surah, ayah);
            fs::copy_file(Recording(milliseconds), dir / name, fs::copy_options::overwrite_existing);
        }
    }

    // The extra text lands in the same [settings] section, so it has to be whole key=value lines,
    // or empty. The file is written first because Start follows at once.
    TfrmMain& StartAt(int surah, int ayah, const std::string& more) {
        WriteFile("settings.ini", "[settings]\nSurah_id=" + std::to_string(surah) +
                                      "\nAyah_id=" + std::to_string(ayah) + "\nReciter_name=Qari\n" + more);
        return Start();
    }

    // Turns the main loop without blocking, so the deadline is checked even when no event comes,
    // and sleeps only when nothing was dispatched. A condition that is never true makes it run the
    // loop for a fixed time.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        while (!done()) {
            if (g_get_monotonic_time() > until) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
        }
        return true;
    }

    // The files that sounded, below the reciter's folder, in order.
    static std::vector<std::string> Heard() {
        std::vector<std::string> files;
        for (const test::TapStream& s : test::SoundedStreams())
            files.push_back(fs::path(s.file).stem().string());
        return files;
    }
};

TEST_F(MemorisingRun, ThreeAyahsPlayedTwiceEachAndTwiceOverThenTheRunStopsOnTheLast) {
    // Ayah 4 lies outside the range, so a run that went too far would find a file and show up in
    // Heard.
    Add({{112, 0}, {112, 1}, {112, 2}, {112, 3}, {112, 4}});
    TfrmMain& w = StartAt(112, 1, "Repeat=2\nRange_first=112:1\nRange_last=112:3\nRange_repeat=2\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return !w.State().IsPlaying; }, 15)) << "the run ends by itself";
    // Keeps the loop turning after the stop, so that a late extra play would still be recorded.
    RunUntil([] { return false; }, 0.4);
    // One pass is seven plays: the basmala once, untouched by Repeat=2, then three ayahs twice
    // each. Range_repeat=2 makes fourteen.
    const std::vector<std::string> pass = {"112000", "112001", "112001", "112002",
                                           "112002", "112003", "112003"};
    std::vector<std::string> twice = pass;
    twice.insert(twice.end(), pass.begin(), pass.end());
    EXPECT_EQ(Heard(), twice);
    EXPECT_EQ(w.State().CurrentSurah, 112);
    EXPECT_EQ(w.State().CurrentAyah, 3) << "the mark stays on the range's last ayah";
    EXPECT_EQ(w.txtAyah.Text(), "3");
    EXPECT_EQ(w.btnPlay.get_label(), "Play");
    EXPECT_FALSE(w.btnPause.get_sensitive());
    EXPECT_TRUE(errors.empty());
    Finish();
}

TEST_F(MemorisingRun, TheReciteBackWaitIsAsLongAsTheAyahAfterOrBeforeEachPlay) {
    const struct {
        const char* name;
        const char* setting;
        double factor;
    } cases[] = {{"after, as long", "after 1", 1.0},
                 {"after, one and a half", "after 1.5", 1.5},
                 {"before, twice", "before 2", 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearTap();
        Add({{112, 2}, {112, 3}}, 600);
        TfrmMain& w = StartAt(112, 2, std::string("Recite_back=") + c.setting + "\n");
        w.btnPlay.clicked();
        double length = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Only a positive length is kept, so a zero reading at the moment the loop ends
                // cannot wipe out the one measured earlier.
                if (w.State().ItemLengthSeconds > 0) length = w.State().ItemLengthSeconds;
                return test::SoundedCount() >= 2;
            },
            8));
        RunUntil([] { return false; }, 0.2);
        const std::vector<test::TapStream> heard = test::SoundedStreams();
        ASSERT_GE(heard.size(), 2u);
        // The first ends 50 ms before its end; the wait runs from there to the second's first sound.
        const double gap = (heard[1].firstSoundUs - heard[0].stoppedUs) / 1e6;
        // With a length of 0.6 s and a factor of 1.5 the gap must lie between 0.85 and 0.95 s.
        EXPECT_NEAR(gap, c.factor * length, 0.05) << "length " << length;
        Finish();
        window.reset();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MemorisingRun, TheStopTimerEndsTheRunAtTheEndOfTheSurahOrThePage) {
    const struct {
        const char* name;
        size_t item;  // of the Stop timer menu
        int surah, ayah;
        std::vector<std::string> heard;
    } cases[] = {
        {"the end of this surah", 1, 112, 3, {"112003", "112004"}},
        {"the end of this page, the last of the Mushaf", 2, 114, 5, {"114005", "114006"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearTap();
        // The files past each stopping point, such as 113:0 after 112:4 and 1:1 after 114:6, give
        // an overrun something to play.
        Add({{112, 3}, {112, 4}, {113, 0}, {113, 1}, {114, 5}, {114, 6}, {1, 1}});
        TfrmMain& w = StartAt(c.surah, c.ayah, "");
        w.Memorising().StopTimerItems[c.item]->set_active(true);
        w.btnPlay.clicked();
        ASSERT_TRUE(RunUntil([&] { return !w.State().IsPlaying; }, 8));
        RunUntil([] { return false; }, 0.5);
        EXPECT_EQ(Heard(), c.heard);
        // Both cases start one ayah before the last, so the mark must have moved on by exactly
        // one.
        EXPECT_EQ(w.State().CurrentAyah, c.ayah + 1);
        EXPECT_TRUE(w.Memorising().StopTimerItems[0]->get_active()) << "spent, the timer shows none";
        EXPECT_EQ(w.btnPlay.get_label(), "Play");
        Finish();
        window.reset();
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
