// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in the real main window: the keys as the display delivers
// them, whatever control has the focus.
#include <gtest/gtest.h>

#include "corpus/ayah_tables.h"
#include "search/search_window.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

struct Mark {
    int surah, ayah, page;
};

Mark MarkOf(TfrmMain& w) {
    return {w.State().CurrentSurah, w.State().CurrentAyah, w.State().CurrentPage};
}

Mark MarkOfIndex(TfrmMain& w, int index) {
    const size_t line = static_cast<size_t>(index - 1);
    return {LineNumber(w.Tables().TXTSORANO[line]), LineNumber(w.Tables().TXTAYANO[line]),
            LineNumber(w.Tables().TXTPAGENO[line])};
}

// Marks an ayah by its AyahIndex, as the page click does.
void ChooseMark(TfrmMain& w, int index) {
    const Mark m = MarkOfIndex(w, index);
    w.ColorAyah(m.surah, m.ayah, 0, false, true);
}

void ExpectMark(TfrmMain& w, const Mark& expected) {
    const Mark m = MarkOf(w);
    EXPECT_EQ(m.surah, expected.surah);
    EXPECT_EQ(m.ayah, expected.ayah);
    EXPECT_EQ(m.page, expected.page);
    // As after a choice in a selector: all four agree with the mark.
    EXPECT_EQ(w.txtPage.Text(), std::to_string(expected.page));
    EXPECT_EQ(w.txtSurah.SelectedIndex(), expected.surah - 1);
    EXPECT_EQ(w.txtAyah.Text(), std::to_string(expected.ayah));
}

using Shortcuts = WindowTest;

// With the page focused, or a control that has no use for these keys (a
// button); the controls that use them keep them (desktop_window_test.cpp).
TEST_F(Shortcuts, PagesAndAyahsMoveWhileThePageOrAControlThatDoesNotUseTheKeysHasTheFocus) {
    TfrmMain& w = Start();
    ASSERT_EQ(w.State().CurrentAyahIndex, 724);
    const int index = w.State().CurrentAyahIndex;
    const int nextPageFirst = *FirstAyahOfPage(w.Tables(), 118);
    const int thisPageFirst = *FirstAyahOfPage(w.Tables(), 117);

    Gtk::Widget* const focused[] = {&w.Image1, &w.btnPlay, &w.lnkGetRecitations};
    for (Gtk::Widget* focus : focused) {
        SCOPED_TRACE(focus->get_name());
        const Selector* selector = dynamic_cast<Selector*>(focus);
        const int selectorIndex = selector != nullptr ? selector->SelectedIndex() : -1;
        focus->grab_focus();
        // A drop-down passes the focus on to its button.
        Gtk::Widget* const holder = w.get_focus();
        ASSERT_NE(holder, nullptr);
        ChooseMark(w, index);
        const double volume = w.TrackBar1.get_value();

        struct Case {
            const char* name;
            guint key;
            int expectedIndex;
        };
        const Case cases[] = {
            {"left goes forward in the Mushaf", GDK_KEY_Left, index + 1},
            {"right goes back", GDK_KEY_Right, index},
            {"right again", GDK_KEY_Right, index - 1},
            {"down goes forward", GDK_KEY_Down, index},
            {"up goes back", GDK_KEY_Up, index - 1},
            {"keypad left", GDK_KEY_KP_Left, index},
            {"page down: the first ayah of the next page", GDK_KEY_Page_Down, nextPageFirst},
            {"page up: the first ayah of the page before", GDK_KEY_Page_Up, thisPageFirst},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            PressKey(w, c.key);
            ExpectMark(w, MarkOfIndex(w, c.expectedIndex));
        }
        EXPECT_EQ(w.get_focus(), holder) << "the focus stays where it was";
        EXPECT_EQ(w.TrackBar1.get_value(), volume) << "the volume bar took no arrow";
        if (selector != nullptr && selector != &w.txtPage && selector != &w.txtAyah) {
            EXPECT_EQ(selector->SelectedIndex(), selectorIndex) << "the focused list took no arrow";
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Shortcuts, TheEndsOfSurahsAndOfTheQuranAndTheBasmalaMark) {
    TfrmMain& w = Start();
    // From the last ayah of al-Fatiha into al-Baqarah and back.
    w.ColorAyah(1, 7, 0, false, true);
    PressKey(w, GDK_KEY_Left);
    ExpectMark(w, {2, 1, 2});
    PressKey(w, GDK_KEY_Right);
    ExpectMark(w, {1, 7, 1});
    // Nothing lies before 1:1 or after the last page and the last ayah.
    w.ColorAyah(1, 1, 0, false, true);
    PressKey(w, GDK_KEY_Right);
    PressKey(w, GDK_KEY_Page_Up);
    ExpectMark(w, {1, 1, 1});
    w.ColorAyah(114, 6, 0, false, true);
    PressKey(w, GDK_KEY_Left);
    PressKey(w, GDK_KEY_Page_Down);
    ExpectMark(w, {114, 6, 604});
    // While a surah's basmala is marked, forward is its first ayah.
    w.ColorAyah(3, 1, 0, true, true);
    ASSERT_EQ(w.State().CurrentAyah, 0);
    PressKey(w, GDK_KEY_Left);
    ExpectMark(w, {3, 1, 50});
    EXPECT_TRUE(errors.empty());
}

TEST_F(Shortcuts, ControlFOpensTheSearchAndTheMenusShowTheKeys) {
    TfrmMain& w = Start();
    const auto accel = ShownShortcut;
    EXPECT_EQ(accel(w.Play1), std::pair(guint{GDK_KEY_period}, guint{GDK_CONTROL_MASK})) << "Stop's own key";
    EXPECT_EQ(accel(w.Pause1), std::pair(guint{GDK_KEY_space}, guint{0}));
    EXPECT_EQ(accel(w.Search1), std::pair(guint{GDK_KEY_f}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(accel(w.Fullscreen1), std::pair(guint{GDK_KEY_F11}, guint{0}));
    EXPECT_EQ(w.Fullscreen1.get_label(), "_Full screen");
    Finish();
    CopyShippedLanguage("fr");
    WriteFile("settings.ini", "[settings]\nLanguage=fr\n");
    TfrmMain& french = Start();
    EXPECT_EQ(french.Fullscreen1.get_label(), "_Plein écran");
    EXPECT_EQ(accel(french.Fullscreen1), std::pair(guint{GDK_KEY_F11}, guint{0}))
        << "kept through the change";

    // A plain F is no shortcut; Control+F opens the search window.
    PressKey(french, GDK_KEY_f);
    EXPECT_FALSE(french.frmSearch->get_visible());
    PressKey(french, GDK_KEY_f, GDK_CONTROL_MASK);
    EXPECT_TRUE(french.frmSearch->get_visible());
    french.frmSearch->hide();
    RunPendingEvents();

    // Full screen needs a window manager: the end-to-end test presses F11.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
