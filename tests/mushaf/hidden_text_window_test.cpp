// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding the text in the real main window: the View menu and its keys, the
// page's pixels at the zoom and in the night palette as words are hidden and
// revealed, a press on a hidden word, the mark moving on, and the settings.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "hidden_pixels.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

class HiddenTextWindow : public WindowTest {};

void PressKey(TfrmMain& w, guint keyval, guint state) {
    GdkEvent* const event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
    event->key.keyval = keyval;
    event->key.state = state;
    gdk_event_set_device(event,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    RunPendingEvents(10);
}

// The first hidden word of the shown page.
const WordBox* FirstHidden(TfrmMain& w) {
    for (const WordBox& box : HiddenWords::BoxesOf(w.State().CurrentPage)) {
        if (w.Hiding().IsHidden(box)) return &box;
    }
    return nullptr;
}

TEST_F(HiddenTextWindow, HiddenWordsTakeThePapersColourAndRevealedOnesComeBackUnchanged) {
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=7\n");
    TfrmMain& w = Start();
    Gtk::CheckMenuItem& hide = w.HideText1;
    const struct {
        int zoom;
        bool night;
    } cases[] = {
        {kNaturalRows, false}, {2 * kNaturalRows, false}, {kNaturalRows, true}, {2 * kNaturalRows, true}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(ZoomPercent(c.zoom)) + " %" + (c.night ? " at night" : "");
        hide.set_active(false);
        w.NightPalette1.set_active(c.night);
        w.SetZoom(c.zoom);
        w.ColorAyah(2, 7, 0, false, true);
        RunPendingEvents();
        const Shot before = Take(w.ShownPicture());

        // Ctrl+H hides what follows the marked ayah.
        PressKey(w, GDK_KEY_h, GDK_CONTROL_MASK);
        ASSERT_TRUE(hide.get_active()) << what;
        const int hidden = CheckHidden(w, before, what + ", hidden");
        EXPECT_GT(hidden, 80) << what;
        const WordBox* first = FirstHidden(w);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::pair(int{first->surah}, int{first->ayah}), std::pair(2, 8)) << what;

        // Ctrl+J: one word more; Ctrl+K: the rest of that ayah.
        PressKey(w, GDK_KEY_j, GDK_CONTROL_MASK);
        EXPECT_EQ(CheckHidden(w, before, what + ", a word revealed"), hidden - 1);
        PressKey(w, GDK_KEY_k, GDK_CONTROL_MASK);
        const int afterAyah = CheckHidden(w, before, what + ", the ayah revealed");
        EXPECT_LT(afterAyah, hidden - 1) << what;
        ASSERT_NE(FirstHidden(w), nullptr) << what;
        EXPECT_EQ(std::pair(int{FirstHidden(w)->surah}, int{FirstHidden(w)->ayah}), std::pair(2, 9)) << what;

        // A press on a hidden word reveals up to it and leaves the mark.
        const WordBox target = *std::next(FirstHidden(w), 2);
        const int x = static_cast<int>(ScaledEdge((target.left + target.right) / 2, w.Zoom()));
        const int y = static_cast<int>(ScaledEdge((target.top + target.bottom) / 2, w.Zoom()));
        w.Image1MouseDown(GDK_BUTTON_PRIMARY, x, y);
        RunPendingEvents();
        EXPECT_FALSE(w.Hiding().IsHidden(target)) << what;
        EXPECT_EQ(w.State().CurrentAyah, 7) << what << ": the mark stays";
        CheckHidden(w, before, what + ", pressed");

        // Moving the mark forward reveals what it passes; back, hides again.
        w.ColorAyah(2, 10, 0, false, true);
        RunPendingEvents();
        ASSERT_NE(FirstHidden(w), nullptr) << what;
        EXPECT_EQ(FirstHidden(w)->ayah, 11) << what;
        w.ColorAyah(2, 7, 0, false, true);
        RunPendingEvents();
        EXPECT_EQ(CheckHidden(w, before, what + ", back at 2:7"), hidden) << what;
    }
    EXPECT_TRUE(errors.empty());
}

// The few places where one item's ink reaches into a neighbour's box: the
// word before an ayah's sign, a word whose tail runs under the next word.
TEST_F(HiddenTextWindow, WhereANeighboursInkReachesIntoAHiddenWordsBoxTheNeighbourShowsWhole) {
    TfrmMain& w = Start();
    struct Case {
        int surah, ayah, page;  // marked (an ayah, or a page's first): the hiding begins after it
        bool wholePage, cue;
        int reveals = 0;  // words then revealed one by one
    };
    // The places the font in use gives: a hidden word whose box the ink of
    // the word before it, revealed, reaches into.
    std::vector<Case> cases;
    for (int page = 1; page <= layout::kWordBoxPages && cases.size() < 6; ++page) {
        const std::span<const WordBox> boxes = HiddenWords::BoxesOf(page);
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].reachedBy >= 0 || boxes[i].IsSign()) continue;
            const size_t earlier = static_cast<size_t>(static_cast<long>(i) + boxes[i].reachedBy);
            if (boxes[earlier].IsSign()) continue;
            int words = 0;
            for (size_t k = 0; k <= earlier; ++k) words += boxes[k].IsSign() ? 0 : 1;
            cases.push_back({0, 0, page, true, false, words});
            break;
        }
    }
    ASSERT_GE(cases.size(), 2u) << "the pages have no word beside a neighbour that reaches into its box";
    for (const int zoom : {kNaturalRows, 2 * kNaturalRows}) {
        w.SetZoom(zoom);
        for (const auto& c : cases) {
            const std::string what = std::to_string(c.surah) + ":" + std::to_string(c.ayah) + " page " +
                                     std::to_string(c.page) + (c.wholePage ? ", the whole page" : "") +
                                     (c.cue ? ", with cues" : "") + " at " +
                                     std::to_string(ZoomPercent(zoom)) + " %";
            w.HideText1.set_active(false);
            w.ColorAyah(c.surah, c.ayah, c.page, false, true);
            RunPendingEvents();
            const Shot before = Take(w.ShownPicture());
            w.HideWholePage1.set_active(c.wholePage);
            w.KeepFirstWord1.set_active(c.cue);
            w.HideText1.set_active(true);
            for (int k = 0; k < c.reveals; ++k) w.RevealNextWord1Click();
            RunPendingEvents();
            int reached = 0;
            for (const WordBox& box : HiddenWords::BoxesOf(w.State().CurrentPage))
                reached += box.reachedBy != 0;
            EXPECT_GT(reached, 0) << what << ": a page with such a place";
            EXPECT_GT(CheckHidden(w, before, what), 0) << what;
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HiddenTextWindow, TheChoicesHideTheWholePageOrKeepACueAndAreRemembered) {
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=3\nHide_text=1\nHide_whole_page=1\n");
    TfrmMain& w = Start();
    EXPECT_TRUE(w.HideText1.get_active());
    EXPECT_TRUE(w.HideWholePage1.get_active());
    EXPECT_FALSE(w.KeepFirstWord1.get_active());
    EXPECT_TRUE(w.Hiding().Options().wholePage);
    // The whole page, the marked ayah too; the surah's heading and basmala stay.
    for (const WordBox& box : HiddenWords::BoxesOf(2)) {
        EXPECT_EQ(w.Hiding().IsHidden(box), !box.IsSign()) << box.surah << ":" << box.ayah << " " << box.word;
    }
    w.HideWholePage1.set_active(false);
    w.KeepFirstWord1.set_active(true);
    RunPendingEvents();
    int cues = 0;
    for (const WordBox& box : HiddenWords::BoxesOf(2)) {
        const bool expected = box.ayah > 3 && !box.IsSign() && box.word != 1;
        EXPECT_EQ(w.Hiding().IsHidden(box), expected) << box.surah << ":" << box.ayah << " " << box.word;
        cues += box.ayah > 3 && box.word == 1;
    }
    EXPECT_GT(cues, 0);
    w.RevealAfterRecital1.set_active(true);
    Finish();
    const std::string settings = ReadFile("settings.ini");
    for (const char* line : {"\nHide_text=1\n", "\nHide_whole_page=0\n", "\nHide_keep_first_word=1\n",
                             "\nHide_reveal_after_recital=1\n"}) {
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
    }
}

TEST_F(HiddenTextWindow, TheRevealKeysDoNothingWhileTheTextShows) {
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=3\n");
    TfrmMain& w = Start();
    RunPendingEvents();
    const Shot before = Take(w.ShownPicture());
    EXPECT_FALSE(w.RevealNextWord1.get_sensitive());
    EXPECT_FALSE(w.RevealRestOfAyah1.get_sensitive());
    PressKey(w, GDK_KEY_j, GDK_CONTROL_MASK);
    PressKey(w, GDK_KEY_k, GDK_CONTROL_MASK);
    EXPECT_EQ(CheckHidden(w, before, "nothing hidden"), 0);
    w.Image1MouseDown(GDK_BUTTON_PRIMARY, 300, 330);
    RunPendingEvents();
    EXPECT_NE(w.State().CurrentAyah, 3) << "a press on the page marks its ayah as ever";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
