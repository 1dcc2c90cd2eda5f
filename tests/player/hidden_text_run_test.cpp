// SPDX-License-Identifier: GPL-3.0-or-later
// A recitation over hidden text, heard through the listening output: each
// ayah shows as it begins to sound, or only once it has been recited, and
// the blue mark goes with the recitation over what shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mushaf/page_mark.h"
#include "output_tap.h"
#include "player/audio_library.h"
#include "recordings.h"
#include "tests/mushaf/hidden_pixels.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// What the page showed of an ayah when a recording began to sound.
struct Moment {
    int ayah = 0;        // the ayah the window marks
    bool shown = false;  // its words, none hidden
    bool next = false;   // the words of the ayah after it, none hidden
    int blueWords = 0;   // marked pixels on the screen's picture outside the signs' boxes
    int blueSigns = 0;   // and inside them
};

class HiddenTextRun : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::RegisterOutputTap();
        test::ClearTap();
        g_setenv(kAudioOutputVariable, test::kOutputTap, TRUE);
    }
    void TearDown() override {
        watch_.disconnect();
        WindowTest::TearDown();
    }

    // Recordings of 1:2 to 1:5, long enough to be seen while they sound.
    TfrmMain& StartWith(const std::string& settings) {
        const fs::path dir = InFolder("Audio/Qari");
        fs::create_directories(dir);
        test::TempFolder made;
        const fs::path tone = made.Path("tone.mp3");
        test::MakeToneMp3(tone, {0.4, 44100, 2, 128});
        for (const char* name : {"001002.mp3", "001003.mp3", "001004.mp3", "001005.mp3"}) {
            fs::copy_file(tone, dir / name);
        }
        WriteFile("settings.ini",
                  "[settings]\nSurah_id=1\nAyah_id=2\nReciter_name=Qari\nHide_text=1\n" + settings);
        TfrmMain& w = Start();
        watch_ = Glib::signal_timeout().connect(
            [this] {
                Look();
                return true;
            },
            1);
        return w;
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        while (!done()) {
            if (g_get_monotonic_time() > until) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
        }
        return true;
    }

    std::vector<Moment> moments;
    std::vector<int> finishedShown;  // for each ayah heard to its end: shown just after it

private:
    bool AyahShown(int ayah) const {
        for (const WordBox& box : HiddenWords::BoxesOf(1)) {
            if (box.ayah == ayah && window->Hiding().IsHidden(box)) return false;
        }
        return true;
    }
    void Look() {
        if (!window) return;
        while (moments.size() < test::SoundedCount()) {
            const int ayah = window->State().CurrentAyah;
            Moment moment{ayah, AyahShown(ayah), AyahShown(ayah + 1)};
            const Shot shot = Take(window->ShownPicture());
            std::vector<ShownBox> signs;
            for (const WordBox& box : HiddenWords::BoxesOf(1)) {
                if (box.IsSign()) signs.push_back(Shown(box, window->PixelRows()));
            }
            for (int y = 0; y < shot.height; ++y) {
                for (int x = 0; x < shot.width; ++x) {
                    const std::uint32_t pixel = shot.At(x, y);
                    if ((pixel & 0xFF) != kMarkBlue || ((pixel >> 8) & 0xFF) >= 120) continue;
                    const bool onSign = std::any_of(signs.begin(), signs.end(),
                                                    [&](const ShownBox& b) { return b.Contains(x, y); });
                    ++(onSign ? moment.blueSigns : moment.blueWords);
                }
            }
            moments.push_back(moment);
        }
    }
    sigc::connection watch_;
};

TEST_F(HiddenTextRun, ListeningShowsEachAyahAsItBeginsAndTheMarkFollows) {
    TfrmMain& w = StartWith("");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return moments.size() >= 3; }, 8));
    w.btnPlay.clicked();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(moments[i].ayah, static_cast<int>(i) + 2) << i;
        EXPECT_TRUE(moments[i].shown) << "1:" << moments[i].ayah << " as it sounds";
        EXPECT_FALSE(moments[i].next) << "1:" << moments[i].ayah + 1 << " not yet";
        EXPECT_GT(moments[i].blueWords, 300) << "1:" << moments[i].ayah << "'s words marked";
        EXPECT_GT(moments[i].blueSigns, 50) << "1:" << moments[i].ayah << "'s sign marked";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HiddenTextRun, SelfTestingShowsEachAyahOnlyOnceItHasBeenRecited) {
    TfrmMain& w = StartWith("Hide_reveal_after_recital=1\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return moments.size() >= 3; }, 8));
    w.btnPlay.clicked();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(moments[i].ayah, static_cast<int>(i) + 2) << i;
        EXPECT_FALSE(moments[i].shown) << "1:" << moments[i].ayah << " hidden while it sounds";
        EXPECT_EQ(moments[i].blueWords, 0) << "1:" << moments[i].ayah << ": no mark shows on hidden words";
        EXPECT_GT(moments[i].blueSigns, 50)
            << "1:" << moments[i].ayah << ": its sign, marked, shows where the reciter is";
    }
    for (const WordBox& box : HiddenWords::BoxesOf(1)) {
        if (box.ayah == 2 || box.ayah == 3) {
            EXPECT_FALSE(w.Hiding().IsHidden(box)) << "1:" << box.ayah << " shows once recited";
        }
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
