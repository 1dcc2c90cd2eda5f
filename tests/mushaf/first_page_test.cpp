// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first frame, read back from the display as it was painted:
// the remembered page with its ayah marked and the selectors naming it, also
// when the desktop never activates the window (no window manager, a window
// opened in the background).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "corpus/reference_tables.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// What a reader saw when the first frame reached the display.
struct FirstFrame {
    bool painted = false;
    bool activated = false;
    int page = 0;
    int surahIndex = -1, juzIndex = -1, ayahItems = 0;
    std::string pageShown, ayahShown, ayaCount, translation;
    bool translationShown = false;
    // Blue pixels on screen in the page rows [markTop, markBottom) and elsewhere on the page.
    int blueOnMark = 0, blueElsewhere = 0;
};

int BlueInRows(const Glib::RefPtr<Gdk::Pixbuf>& shot, int top, int bottom) {
    int count = 0;
    for (int row = std::max(top, 0); row < std::min(bottom, shot->get_height()); ++row) {
        const guint8* line = shot->get_pixels() + row * shot->get_rowstride();
        for (int col = 0; col < shot->get_width(); ++col) {
            const guint8* p = line + col * shot->get_n_channels();
            count += p[2] == 255 && p[0] < 120 && p[1] < 120;
        }
    }
    return count;
}

struct Case {
    const char* name;
    std::string settings;
    int surah, ayah, page, juz;
    int markTop, markBottom;  // page rows of the marked ayah's lines; 0 and 0: wherever in view
    bool translation;
};

// Shows the window and waits until its first frame has reached the display.
FirstFrame ShowAndWatchFirstFrame(TfrmMain& w, const Case& c) {
    FirstFrame seen;
    const auto look = [&] {
        seen.painted = true;
        seen.activated = w.State().FirstActivation;
        seen.page = w.State().CurrentPage;
        seen.pageShown = w.txtPage.Text();
        seen.surahIndex = w.txtSurah.SelectedIndex();
        seen.ayahShown = w.txtAyah.Text();
        seen.ayahItems = w.txtAyah.Count();
        seen.juzIndex = w.txtJuz.SelectedIndex();
        seen.ayaCount = w.lblAyaCount.get_text();
        seen.translation = w.txtTranslation.get_buffer()->get_text();
        seen.translationShown = w.MemoScroll.get_mapped();
        int x = 0, y = 0;
        if (!w.ScrollBox1.translate_coordinates(w, 0, 0, x, y)) return;
        const int view = static_cast<int>(w.ScrollBox1.get_vadjustment()->get_value());
        const Glib::RefPtr<Gdk::Pixbuf> shot = Gdk::Pixbuf::create(
            w.get_window(), x, y, w.ScrollBox1.get_allocated_width(), w.ScrollBox1.get_allocated_height());
        if (!shot) return;
        seen.blueOnMark = BlueInRows(shot, c.markTop - view, c.markBottom - view);
        seen.blueElsewhere = BlueInRows(shot, 0, shot->get_height()) - seen.blueOnMark;
    };
    sigc::slot<void> afterPaint = look;
    GdkFrameClock* clock = nullptr;
    gulong painted = 0;
    sigc::connection drawn = w.signal_draw().connect(
        [&](const Cairo::RefPtr<Cairo::Context>&) {
            if (clock != nullptr) return false;
            // The frame is on the display once its paint is over.
            clock = gdk_window_get_frame_clock(w.get_window()->gobj());
            painted = g_signal_connect_swapped(
                clock, "after-paint", G_CALLBACK(+[](sigc::slot<void>* slot) { (*slot)(); }), &afterPaint);
            return false;
        },
        true);
    w.show();
    for (int wait = 0; wait < 200 && !seen.painted; ++wait) RunPendingEvents(5);
    if (clock != nullptr) g_signal_handler_disconnect(clock, painted);
    drawn.disconnect();
    return seen;
}

using FirstPage = WindowTest;

TEST_F(FirstPage, TheFirstFrameOfAWindowNeverActivatedShowsTheRememberedPageMarked) {
    const Case cases[] = {
        {"no settings", "", 5, 55, 117, 6, 600, 720, false},
        {"the Throne verse with its translation", "[settings]\nSurah_id=2\nAyah_id=255\nShow_translation=1\n",
         2, 255, 42, 3, 0, 0, true},
    };
    UseShippedTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("settings.ini", c.settings);
        window = std::make_unique<TfrmMain>();
        // Never handed the focus, as a window opened in the background: with
        // no window manager, the focus follows the pointer, so it is put
        // outside the window.
        window->set_accept_focus(false);
        window->set_focus_on_map(false);
        Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default();
        display->get_default_seat()->get_pointer()->warp(display->get_default_screen(), 0, 0);
        const FirstFrame seen = ShowAndWatchFirstFrame(*window, c);
        ASSERT_TRUE(seen.painted);
        EXPECT_FALSE(seen.activated) << "the desktop activated the window";
        EXPECT_EQ(seen.page, c.page);
        EXPECT_EQ(seen.pageShown, std::to_string(c.page));
        EXPECT_EQ(seen.surahIndex + 1, c.surah);
        EXPECT_EQ(seen.ayahShown, std::to_string(c.ayah));
        EXPECT_EQ(seen.ayahItems, SurahAyahCountOf(c.surah));
        EXPECT_EQ(seen.juzIndex + 1, c.juz);
        EXPECT_EQ(seen.ayaCount, "Aya Count: " + std::to_string(SurahAyahCountOf(c.surah)));
        if (c.markBottom > c.markTop) {
            EXPECT_GT(seen.blueOnMark, 200) << "the marked lines";
            EXPECT_EQ(seen.blueElsewhere, 0) << "nothing but the ayah";
        } else {
            EXPECT_GT(seen.blueElsewhere, 200) << "the mark in view";
        }
        EXPECT_EQ(seen.translationShown, c.translation);
        if (c.translation) {
            EXPECT_FALSE(seen.translation.empty()) << "the translation of the marked ayah";
        }

        // Activated later, the window keeps what it shows, and writes it at the end.
        window->FormActivate();
        RunPendingEvents();
        EXPECT_EQ(window->State().CurrentSurah, c.surah);
        EXPECT_EQ(window->State().CurrentAyah, c.ayah);
        EXPECT_EQ(window->State().CurrentPage, c.page);
        Finish();
        const std::string written = ReadFile("settings.ini");
        for (const std::string& line :
             {"Surah_id=" + std::to_string(c.surah), "Ayah_id=" + std::to_string(c.ayah),
              std::string("Show_translation=") + (c.translation ? "1" : "0")}) {
            EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << " in\n" << written;
        }
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
