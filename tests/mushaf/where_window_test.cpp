// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's place in the real main window: the keys and the Go menu, the
// go-to box, the panel's hizb line, the page selector's typed number, and
// what Ctrl+C and the page's menu put on the clipboard.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "corpus/ayah_tables.h"
#include "corpus/where_tables.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Drives the main window by key presses, menu handlers and typed text, then reads back its state,
// labels and clipboard. StartAt writes settings.ini before the window starts, so a test begins at
// a known ayah; later moves set the mark through ColorAyah. Checks on queued work come after
// RunPendingEvents, which lets the window catch up. Expected copies are built from the corpus
// tables and the shipped translation file. Each test ends by checking that the fixture's errors
// list stayed empty.
std::string Clipboard() {
    RunPendingEvents(10);
    // wait_for_text runs the main loop until the text arrives, so other handlers may run inside
    // this call.
    return Gtk::Clipboard::get()->wait_for_text();
}

// The file's lines in order, so the ayah with index n, counted from 1, is at n - 1. A file that
// cannot be opened gives an empty vector, which the caller's size check catches.
std::vector<std::string> TranslationLines(const std::string& file) {
    std::ifstream in(std::string(VELMORA_SHIPPED_TRANSLATION_DIR "/") + file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // A byte order mark can only stand before the first line; left in, it would become part of the
    // first ayah's text.
    if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
    return lines;
}

struct Place {
    int surah, ayah;
};

class WhereWindow : public WindowTest {
protected:
    // `more` goes into the settings unchanged after Ayah_id, so it must be whole lines. The
    // language is fixed to English because the tests compare English labels.
    TfrmMain& StartAt(int surah, int ayah, const std::string& more = "") {
        UseShippedTexts();
        WriteFile("settings.ini", "[settings]\nLanguage=en\nSurah_id=" + std::to_string(surah) +
                                      "\nAyah_id=" + std::to_string(ayah) + "\n" + more);
        return Start();
    }

    // The state and the three selectors must agree. The surah selector counts from 0, hence
    // p.surah - 1. The page is only compared with the state's own page, so a test that cares which
    // page it is checks CurrentPage itself.
    void ExpectAt(TfrmMain& w, Place p) {
        EXPECT_EQ(w.State().CurrentSurah, p.surah);
        EXPECT_EQ(w.State().CurrentAyah, p.ayah);
        EXPECT_EQ(w.txtSurah.SelectedIndex(), p.surah - 1);
        EXPECT_EQ(w.txtAyah.Text(), std::to_string(p.ayah));
        EXPECT_EQ(w.txtPage.Text(), std::to_string(w.State().CurrentPage));
    }
};

TEST_F(WhereWindow, SurahAndJuzKeysAndTheGoMenusSteps) {
    TfrmMain& w = StartAt(2, 255);
    struct Case {
        const char* what;
        Place from;
        std::function<void()> act;
        Place to;
    };
    const guint ctrl = GDK_CONTROL_MASK, alt = GDK_MOD1_MASK;
    // A step back goes to the start of the division before, not to the start of the one the mark
    // is in: hizb 5 begins at 2:253, yet from 2:255 the previous hizb is 2:203. At either end the
    // mark does not move at all, so 1:3 stays 1:3 and does not become 1:1.
    const Case cases[] = {
        {"Ctrl+Page Down", {2, 255}, [&] { PressKey(w, GDK_KEY_Page_Down, ctrl); }, {3, 1}},
        {"Ctrl+Page Up", {2, 255}, [&] { PressKey(w, GDK_KEY_Page_Up, ctrl); }, {1, 1}},
        {"Ctrl+Page Down on the keypad",
         {113, 5},
         [&] { PressKey(w, GDK_KEY_KP_Page_Down, ctrl); },
         {114, 1}},
        {"no surah after the last", {114, 6}, [&] { PressKey(w, GDK_KEY_Page_Down, ctrl); }, {114, 6}},
        {"no surah before the first", {1, 3}, [&] { PressKey(w, GDK_KEY_Page_Up, ctrl); }, {1, 3}},
        {"Alt+Page Down", {2, 255}, [&] { PressKey(w, GDK_KEY_Page_Down, alt); }, {3, 93}},
        {"Alt+Page Up", {2, 255}, [&] { PressKey(w, GDK_KEY_Page_Up, alt); }, {2, 142}},
        {"Alt+Page Up from a juz's first ayah", {2, 142}, [&] { PressKey(w, GDK_KEY_Page_Up, alt); }, {1, 1}},
        {"no juz after the last", {78, 1}, [&] { PressKey(w, GDK_KEY_Page_Down, alt); }, {78, 1}},
        {"Shift changes nothing",
         {2, 255},
         [&] { PressKey(w, GDK_KEY_Page_Down, ctrl | GDK_SHIFT_MASK); },
         {3, 1}},
        {"Page Down alone is still the next page",
         {2, 255},
         [&] { PressKey(w, GDK_KEY_Page_Down); },
         {2, 257}},
        {"next hizb", {2, 255}, [&] { w.NextHizb1Click(); }, {3, 15}},
        {"previous hizb from within one", {2, 255}, [&] { w.PreviousHizb1Click(); }, {2, 203}},
        {"next quarter", {2, 255}, [&] { w.NextQuarter1Click(); }, {2, 263}},
        {"previous quarter from within one", {2, 255}, [&] { w.PreviousQuarter1Click(); }, {2, 243}},
        {"previous quarter from a quarter's first ayah",
         {2, 243},
         [&] { w.PreviousQuarter1Click(); },
         {2, 233}},
        {"no quarter after the last", {114, 1}, [&] { w.NextQuarter1Click(); }, {114, 1}},
        {"the hizb menu's item", {1, 1}, [&] { w.HizbItem(31).activate(); }, {18, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark is set directly before each step, so a failing case does not shift the start of
        // the next.
        w.ColorAyah(c.from.surah, c.from.ayah, 0, false, true);
        c.act();
        RunPendingEvents();
        ExpectAt(w, c.to);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, TheMenusShowTheKeys) {
    TfrmMain& w = StartAt(2, 255);
    // Reads the shortcut the item displays, as a key and modifier pair; whether the keys work is
    // tested by pressing them in the other tests.
    const auto item = [&](const char* name) { return ShownShortcut(w.MenuItemNamed(name)); };
    EXPECT_EQ(item("GoTo1"), std::pair(guint{GDK_KEY_g}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(item("NextSurah1"), std::pair(guint{GDK_KEY_Page_Down}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(item("PreviousJuz1"), std::pair(guint{GDK_KEY_Page_Up}, guint{GDK_MOD1_MASK}));
    EXPECT_EQ(item("Copy1"), std::pair(guint{GDK_KEY_c}, guint{GDK_CONTROL_MASK}));
    // The sixty hizbs are there once the Go menu opens, and follow the language.
    Gtk::Menu& hizbs = *w.MenuItemNamed("Hizb1").get_submenu();
    w.MenuItemNamed("Go1").get_submenu()->show();
    RunPendingEvents();
    w.MenuItemNamed("Go1").get_submenu()->hide();
    ASSERT_EQ(hizbs.get_children().size(), 60u);
    EXPECT_EQ(w.HizbItem(5).get_label(), "Hizb 5  Al-Baqara 2:253");
    LanguageItem(w, "ar").activate();
    RunPendingEvents();
    EXPECT_EQ(w.HizbItem(5).get_label(), "الحزب 5  البقرة 2:253");
    // Still sixty: a change of language must relabel the items, not append a second set.
    EXPECT_EQ(hizbs.get_children().size(), 60u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, TheGoToBoxSaysWhereEnterGoesAndGoesThere) {
    // Starts away from every place typed below, so a box that went nowhere would be noticed.
    TfrmMain& w = StartAt(5, 55);
    PressKey(w, GDK_KEY_g, GDK_CONTROL_MASK);
    // This pointer is used again after the box has closed and reopened, so closing must hide the
    // box and not destroy it.
    GoToBox* box = w.GoToBox1();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->get_visible());
    struct Case {
        const char* typed;
        const char* shown;
        bool goes;
    };
    // Names are shown in the interface language whatever script was typed. Surah 2 has 286 ayahs,
    // so 2:287 is refused with a message, while an empty line is refused without one.
    const Case cases[] = {
        {"", "", false},
        {"2:255", "Al-Baqara 2:255", true},
        {"baq", "Al-Baqara 2:1", true},
        {"p 50", "Page: 50", true},
        {"٢:٢٨٧", "No such ayah, surah or page", false},
        {"البقرة ٢٥", "Al-Baqara 2:25", true},
        {"hizb 5", "Al-Baqara 2:253", true},
        {"juz 2", "Al-Baqara 2:142", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->txtPlace.set_text(c.typed);
        RunPendingEvents(5);
        EXPECT_EQ(box->lblPlace.get_text(), c.shown);
        EXPECT_EQ(box->btnGo.get_sensitive(), c.goes);
    }
    // Enter in the line goes, and the box closes.
    box->txtPlace.set_text("2:255");
    // Activating the entry is what Enter does in it.
    box->txtPlace.activate();
    RunPendingEvents();
    EXPECT_FALSE(box->get_visible());
    ExpectAt(w, {2, 255});
    // A page goes to its first ayah.
    w.GoTo1Click();
    box->txtPlace.set_text("p 50");
    box->txtPlace.activate();
    RunPendingEvents();
    ExpectAt(w, {3, 1});
    EXPECT_EQ(w.State().CurrentPage, 50);
    // Text that names no place leaves the box open and the mark where it was.
    w.GoTo1Click();
    EXPECT_EQ(box->txtPlace.get_text(), "") << "the box opens empty";
    box->txtPlace.set_text("zzz");
    // Go is called directly, so the refusal is tested in Go itself and does not depend on the
    // button being insensitive.
    box->Go();
    RunPendingEvents();
    EXPECT_TRUE(box->get_visible());
    ExpectAt(w, {3, 1});
    box->hide();
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, TheGoToBoxInArabic) {
    UseShippedTexts();
    // Written here and not through StartAt, which fixes the language to English.
    WriteFile("settings.ini", "[settings]\nLanguage=ar\nSurah_id=5\nAyah_id=55\n");
    TfrmMain& w = Start();
    w.GoTo1Click();
    GoToBox& box = *w.GoToBox1();
    EXPECT_EQ(box.get_title(), "انتقال إلى");
    box.txtPlace.set_text("بقر ٢٥٥");
    RunPendingEvents(5);
    EXPECT_EQ(box.lblPlace.get_text(), "البقرة 2:255");
    box.txtPlace.set_text("الجزء ٢");
    RunPendingEvents(5);
    EXPECT_EQ(box.lblPlace.get_text(), "البقرة 2:142");
    box.txtPlace.set_text("ص ٥٠");
    RunPendingEvents(5);
    EXPECT_EQ(box.lblPlace.get_text(), "الصفحة: 50");
    box.txtPlace.activate();
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentPage, 50);
    EXPECT_EQ(box.get_direction(), Gtk::TEXT_DIR_RTL);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, ThePanelNamesTheHizbAndQuarterAndASajdah) {
    TfrmMain& w = StartAt(1, 1);
    struct Case {
        Place at;
        const char* shown;
    };
    // Quarters are counted from 1 to 4 within their hizb, not through the whole text: the last
    // ayah is in quarter 4 of hizb 60.
    const Case cases[] = {
        {{1, 1}, "Hizb: 1, quarter 1"},
        {{2, 26}, "Hizb: 1, quarter 2"},
        {{2, 255}, "Hizb: 5, quarter 1"},
        {{7, 206}, "Hizb: 18, quarter 2 - Sajdah"},
        {{96, 19}, "Hizb: 60, quarter 3 - Sajdah"},
        {{114, 6}, "Hizb: 60, quarter 4"},
    };
    for (const Case& c : cases) {
        w.ColorAyah(c.at.surah, c.at.ayah, 0, false, true);
        // No events are run after ColorAyah, so the label must already be right when it returns.
        EXPECT_EQ(w.lblHizb.get_text(), c.shown) << c.at.surah << ":" << c.at.ayah;
    }
    // The line follows the language, like the rest of the panel.
    LanguageItem(w, "ar").activate();
    RunPendingEvents();
    EXPECT_EQ(w.lblHizb.get_text(), "الحزب: 60، الربع 4");
    w.ColorAyah(7, 206, 0, false, true);
    EXPECT_EQ(w.lblHizb.get_text(), "الحزب: 18، الربع 2 - سجدة");
    // The panel's seven rows all lie within the box.
    const Gdk::Rectangle box = InWindow(w, w.GroupBox1);
    const Gdk::Rectangle line = InWindow(w, w.lblHizb);
    EXPECT_LE(line.get_y() + line.get_height(), box.get_y() + box.get_height());
    EXPECT_GE(line.get_y(), InWindow(w, w.lblRevelation).get_y() + w.lblRevelation.get_allocated_height());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, DigitsTypedIntoThePageSelectorChooseThePage) {
    TfrmMain& w = StartAt(2, 255);
    // The digits go to the widget with the focus, so the page selector must hold it first.
    w.txtPage.grab_focus();
    struct Case {
        const char* what;
        std::vector<guint> keys;
        int page;
    };
    // Keys without a name of their own are 0x1000000 plus the Unicode code point: 0x1000661 is
    // U+0661, the Arabic-Indic 1, so the second case types 1, 0, 7.
    const Case cases[] = {
        {"5 then 0", {GDK_KEY_5, GDK_KEY_0}, 50},
        {"Arabic-Indic digits", {0x1000661, 0x1000660, 0x1000667}, 107},
        {"Persian digits and the keypad", {0x10006F6, GDK_KEY_KP_0, GDK_KEY_KP_4}, 604},
        {"a number past the last page starts again", {GDK_KEY_6, GDK_KEY_0, GDK_KEY_5}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const guint key : c.keys) PressKey(w, key);
        // Chosen as the typing stops, not at each digit.
        EXPECT_EQ(w.txtPage.Text(), std::to_string(c.page));
        // Enter must also end the number: after 50, a leftover would take the next case's 1 as
        // 501, which is still within 604.
        PressKey(w, GDK_KEY_Return);
        EXPECT_EQ(w.State().CurrentPage, c.page);
        EXPECT_EQ(w.State().CurrentAyahIndex, *FirstAyahOfPage(w.Tables(), c.page));
    }
    // After the pause the page is gone to without Enter.
    PressKey(w, GDK_KEY_9);
    EXPECT_EQ(w.State().CurrentPage, 5) << "not at once";
    // The clock counts microseconds, so the loop waits two seconds at most and a page that never
    // changes fails the test instead of hanging it.
    const gint64 until = g_get_monotonic_time() + 2'000'000;
    while (w.State().CurrentPage != 9 && g_get_monotonic_time() < until) RunPendingEvents(20);
    EXPECT_EQ(w.State().CurrentPage, 9);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, CtrlCCopiesTheMarkedAyahWithItsReferenceAndShownTranslation) {
    TfrmMain& w = StartAt(2, 255);
    const CorpusTables& tables = w.Tables();
    // Ayah indices count from 1 and the table from 0.
    const auto uthmani = [&](int index) { return tables.TXTAYAUTHMANI[index - 1]; };
    const int kursi = *AyahIndexOf(tables, 2, 255);
    const std::vector<std::string> english = TranslationLines("en/saheeh_international.txt");
    // Stops the test here if the file is missing or short, since the lines are subscripted below
    // without a check.
    ASSERT_EQ(english.size(), 6236u);

    PressKey(w, GDK_KEY_c, GDK_CONTROL_MASK);
    EXPECT_EQ(Clipboard(), uthmani(kursi) + "\nAl-Baqara 2:255\n") << "no translation while none is shown";

    w.Translation1.activate();
    RunPendingEvents();
    ASSERT_TRUE(w.MemoScroll.get_visible());
    PressKey(w, GDK_KEY_c, GDK_CONTROL_MASK);
    EXPECT_EQ(Clipboard(), uthmani(kursi) + "\nAl-Baqara 2:255\n" + english[kursi - 1] + "\n");

    // The ayah-end sign, when chosen, in the Mushaf's digits; Ctrl+Insert too.
    w.CopyAyahEnd1.set_active(true);
    w.ColorAyah(112, 4, 0, false, true);
    const int ikhlas = *AyahIndexOf(tables, 112, 4);
    PressKey(w, GDK_KEY_Insert, GDK_CONTROL_MASK);
    EXPECT_EQ(Clipboard(), uthmani(ikhlas) + " ۝٤\nAl-Ikhlas 112:4\n" + english[ikhlas - 1] + "\n");
    // Turned off again so that the copies expected below carry no sign.
    w.CopyAyahEnd1.set_active(false);

    // The reference in the interface language.
    LanguageItem(w, "ar").activate();
    RunPendingEvents();
    w.ColorAyah(2, 255, 0, false, true);
    PressKey(w, GDK_KEY_c, GDK_CONTROL_MASK);
    EXPECT_EQ(Clipboard(), uthmani(kursi) + "\nالبقرة 2:255\n" + english[kursi - 1] + "\n");

    // A selection in the translation is copied as it is.
    w.txtTranslation.grab_focus();
    Glib::RefPtr<Gtk::TextBuffer> memo = w.txtTranslation.get_buffer();
    // The buffer's offset counts characters and substr below counts bytes, so the two agree only
    // while the first five characters are one byte each.
    memo->select_range(memo->begin(), memo->get_iter_at_offset(5));
    PressKey(w, GDK_KEY_c, GDK_CONTROL_MASK);
    EXPECT_EQ(Clipboard(), english[kursi - 1].substr(0, 5));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, ARightClickOnThePageOffersToCopyTheMarkedAyah) {
    TfrmMain& w = StartAt(2, 255);
    RunPendingEvents();
    // A press of the right button on the page, as the display delivers it.
    GdkEvent* const event = gdk_event_new(GDK_BUTTON_PRESS);
    // gdk_event_free drops a reference to the event's window, so one is taken here; without it the
    // widget would lose its own.
    event->button.window = GDK_WINDOW(g_object_ref(w.Image1.get_window()->gobj()));
    event->button.button = GDK_BUTTON_SECONDARY;
    event->button.x = 200;
    event->button.y = 200;
    event->button.time = GDK_CURRENT_TIME;
    // An event made by hand has no device until one is set.
    gdk_event_set_device(event,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    RunPendingEvents();
    ASSERT_TRUE(w.PagePopup.Menu.get_visible());
    EXPECT_EQ(w.State().CurrentAyahIndex, *AyahIndexOf(w.Tables(), 2, 255)) << "the mark stays";
    std::vector<Gtk::Widget*> items = w.PagePopup.Menu.get_children();
    ASSERT_GE(items.size(), 2u);
    // A cast to a reference throws when the item is of another type, so a changed order of items
    // fails here.
    auto& copy = dynamic_cast<Gtk::MenuItem&>(*items[0]);
    EXPECT_EQ(copy.get_label(), "Copy Al-Baqara 2:255");
    auto& sign = dynamic_cast<Gtk::CheckMenuItem&>(*items[1]);
    EXPECT_FALSE(sign.get_active());
    sign.activate();
    EXPECT_TRUE(w.CopyAyahEnd1.get_active()) << "the page's item and the Edit menu's are one choice";
    w.PagePopup.Menu.popdown();
    RunPendingEvents();
    // The keyboard's menu key opens the same menu.
    PressKey(w, GDK_KEY_Menu);
    EXPECT_TRUE(w.PagePopup.Menu.get_visible());
    w.PagePopup.Menu.popdown();
    // The sign was turned on through the menu above, so this copy carries it. The translation is
    // not shown and is left out.
    copy.activate();
    EXPECT_EQ(Clipboard(), w.Tables().TXTAYAUTHMANI[*AyahIndexOf(w.Tables(), 2, 255) - 1] +
                               " ۝٢٥٥\nAl-Baqara 2:255\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WhereWindow, TheAyahEndChoiceIsRemembered) {
    TfrmMain& w = StartAt(2, 255);
    EXPECT_FALSE(w.CopyAyahEnd1.get_active());
    w.CopyAyahEnd1.activate();
    // Finish has the choice written out, so the file is read only after it; the checks that follow
    // use the window from the second Start.
    Finish();
    EXPECT_NE(ReadFile("settings.ini").find("\nCopy_ayah_end=1\n"), std::string::npos);
    TfrmMain& again = Start();
    EXPECT_TRUE(again.CopyAyahEnd1.get_active());
    EXPECT_NE(again.CopiedText().find(" ۝٢٥٥\n"), std::string::npos);
    for (const char* value : {"0", "yes", ""}) {
        Finish();
        // Written after Finish, which saves the settings and would otherwise replace this file.
        // Only 1 turns the choice on; other text counts as off.
        WriteFile("settings.ini", std::string("[settings]\nCopy_ayah_end=") + value + "\n");
        EXPECT_FALSE(Start().CopyAyahEnd1.get_active()) << value;
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
