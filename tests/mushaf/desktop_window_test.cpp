// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a desktop's user meets it: the keyboard with each kind
// of control focused, what a screen reader finds in every window, the
// session's language, the window's size and place across a restart, and the
// Help and File menus' new windows and commands.
#include <atk/atk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "mushaf/shortcuts_window.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "tests/player/recordings.h"
#include "translation/text_lookup.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// A recording long enough that a run is still on when the test looks.
const fs::path& LongRecording() {
    // Both statics are made on the first call and shared by the later ones. The folder comes first
    // because the recording is written into it, and being made first it is also removed last.
    static const test::TempFolder shelf;
    static const fs::path made = [] {
        const fs::path path = shelf.Path("long.mp3");
        test::MakeToneMp3(path, {20.0, 44100, 2, 64});
        return path;
    }();
    return made;
}

class DesktopWindow : public WindowTest {
protected:
    // Starts at 2:255 with a reciter whose recordings there last.
    TfrmMain& StartReciting() {
        // The folder must exist before the copies, since copy_file does not make one. Each name is
        // the surah and the ayah in three digits, so 002255.mp3 is 2:255; three in a row let a run
        // go on past its first ayah.
        fs::create_directories(InFolder("Audio/Qari"));
        for (const char* name : {"002255.mp3", "002256.mp3", "002257.mp3"})
            fs::copy_file(LongRecording(), InFolder(std::string("Audio/Qari/") + name));
        WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=255\nReciter_name=Qari\nVolume=50\n");
        return Start();
    }
    // Closes the window a case before left open and starts afresh with the
    // shipped texts, in `language`, with the settings lines `more`.
    TfrmMain& StartInLanguage(const char* language, const std::string& more) {
        // Closing a window writes settings.ini, so it has to come before the new settings are
        // written, or they would be overwritten. The caller's extra lines follow the language line
        // as they are and need their own newlines.
        if (window) Finish();
        fs::remove_all(InFolder("Language"));
        fs::remove_all(InFolder("Translation"));
        UseShippedTexts();
        WriteFile("settings.ini", std::string("[settings]\nLanguage=") + language + "\n" + more);
        return Start();
    }
};

// Runs the window until `done` holds, for at most `seconds`.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    // The clock counts microseconds, hence the factor 1e6, and is not moved by changes of the
    // system's time. The condition is tested before the deadline, so one that already holds
    // succeeds even with no time allowed.
    const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    while (!done()) {
        if (g_get_monotonic_time() > until) return false;
        RunPendingEvents(10);
    }
    return true;
}

// What a key press may change, read once before and once after it, so that a case can check both
// the expected effect and that the rest stayed as it was.
struct Seen {
    int ayahIndex;
    int volume;
    int interval;
    bool playing;
    bool paused;
};

Seen Look(TfrmMain& w) {
    return {w.State().CurrentAyahIndex, static_cast<int>(w.TrackBar1.get_value()),
            w.txtInterval.SelectedIndex(), w.State().IsPlaying, w.State().IsPaused};
}

TEST_F(DesktopWindow, AFocusedControlKeepsTheKeysItUsesAndThePageTakesTheRest) {
    TfrmMain& w = StartReciting();
    ASSERT_EQ(w.get_focus(), &w.Image1) << "the page has the focus at start-up";
    // The index of 2:255, to which each case below returns, so the ayah expected after a move can
    // be reckoned from here once for the whole table.
    const int start = w.State().CurrentAyahIndex;
    const int nextPage = *FirstAyahOfPage(w.Tables(), w.State().CurrentPage + 1);

    // The one effect a case expects of its key; the checks after the key press hold the other
    // values to what they were.
    enum class Change {
        None,
        AyahForward,
        AyahBack,
        NextPage,
        VolumeUp,
        VolumeDown,
        VolumeZero,
        VolumeFull,
        Interval,
        Plays,
        Pauses,
        Stops
    };
    struct Case {
        const char* name;
        Gtk::Widget* focus;
        bool playing;  // a run is on before the key
        guint key;
        guint modifiers;
        Change change;
    };
    // The page is read from right to left, so Left goes forward and Right goes back. The same key
    // is tried with different focus: Down lowers the volume on the slider and chooses in the
    // interval list, and Space pauses a run from the page but stops it from the play button.
    const Case cases[] = {
        {"page: left goes forward", &w.Image1, false, GDK_KEY_Left, 0, Change::AyahForward},
        {"page: up goes back", &w.Image1, false, GDK_KEY_Up, 0, Change::AyahBack},
        {"page: page down", &w.Image1, false, GDK_KEY_Page_Down, 0, Change::NextPage},
        {"page: space starts a run", &w.Image1, false, GDK_KEY_space, 0, Change::Plays},
        {"page: space pauses a run", &w.Image1, true, GDK_KEY_space, 0, Change::Pauses},
        {"page: Control+period stops it", &w.Image1, true, GDK_KEY_period, GDK_CONTROL_MASK, Change::Stops},
        {"volume: right", &w.TrackBar1, false, GDK_KEY_Right, 0, Change::VolumeUp},
        {"volume: up", &w.TrackBar1, false, GDK_KEY_Up, 0, Change::VolumeUp},
        {"volume: left", &w.TrackBar1, false, GDK_KEY_Left, 0, Change::VolumeDown},
        {"volume: down", &w.TrackBar1, false, GDK_KEY_Down, 0, Change::VolumeDown},
        {"volume: page up", &w.TrackBar1, false, GDK_KEY_Page_Up, 0, Change::VolumeUp},
        {"volume: page down", &w.TrackBar1, false, GDK_KEY_Page_Down, 0, Change::VolumeDown},
        {"volume: home", &w.TrackBar1, false, GDK_KEY_Home, 0, Change::VolumeZero},
        {"volume: end", &w.TrackBar1, false, GDK_KEY_End, 0, Change::VolumeFull},
        {"volume: space is not the slider's", &w.TrackBar1, false, GDK_KEY_space, 0, Change::Plays},
        {"pause button: space pauses", &w.btnPause, true, GDK_KEY_space, 0, Change::Pauses},
        {"play button: space is its click, which stops", &w.btnPlay, true, GDK_KEY_space, 0, Change::Stops},
        {"play button: left is not the button's", &w.btnPlay, false, GDK_KEY_Left, 0, Change::AyahForward},
        {"interval list: down chooses in it", &w.txtInterval, false, GDK_KEY_Down, 0, Change::Interval},
        {"interval list: page down chooses in it", &w.txtInterval, false, GDK_KEY_Page_Down, 0,
         Change::Interval},
        {"interval list: right is not the list's", &w.txtInterval, false, GDK_KEY_Right, 0, Change::AyahBack},
        {"volume: Control+period stops from anywhere", &w.TrackBar1, true, GDK_KEY_period, GDK_CONTROL_MASK,
         Change::Stops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the same place each time: 2:255, volume 50, no interval, nothing playing.
        if (w.State().IsPlaying) w.btnPlayClick();
        w.ColorAyah(2, 255, 0, false, true);
        // The middle of the slider leaves room both ways, so that a key for louder or quieter has
        // a change to show.
        w.TrackBar1.set_value(50);
        w.txtInterval.Select(0);
        w.txtIntervalChange();
        if (c.playing) {
            w.btnPlayClick();
            // The run gets a moment to start, and the assertion after it makes sure that a case
            // about pausing or stopping really begins with one.
            RunPendingEvents(100);
            ASSERT_TRUE(w.State().IsPlaying);
        }
        c.focus->grab_focus();
        // A drop-down passes the focus on to its button.
        Gtk::Widget* const holder = w.get_focus();
        const Seen before = Look(w);
        PressKey(w, c.key, c.modifiers, 20);
        const Seen after = Look(w);

        const bool moves =
            c.change == Change::AyahForward || c.change == Change::AyahBack || c.change == Change::NextPage;
        // Moves are checked against an exact index: one on from 2:255, one back, or the first ayah
        // of the following page.
        const int expectedIndex = c.change == Change::AyahForward ? start + 1
                                  : c.change == Change::AyahBack  ? start - 1
                                  : c.change == Change::NextPage  ? nextPage
                                                                  : start;
        // A key that starts or stops a run gets no check of the ayah here. Otherwise the ayah must
        // have stayed, or, for a move, have come to the expected index.
        if (!moves && c.playing == after.playing) {
            EXPECT_EQ(after.ayahIndex, before.ayahIndex) << "the ayah stays";
        } else if (moves) {
            EXPECT_EQ(after.ayahIndex, expectedIndex);
        }
        switch (c.change) {
            case Change::VolumeUp:
                EXPECT_GT(after.volume, before.volume);
                break;
            case Change::VolumeDown:
                EXPECT_LT(after.volume, before.volume);
                break;
            case Change::VolumeZero:
                EXPECT_EQ(after.volume, 0);
                break;
            case Change::VolumeFull:
                EXPECT_EQ(after.volume, 100);
                break;
            default:
                EXPECT_EQ(after.volume, before.volume) << "the volume stays";
        }
        if (c.change == Change::Interval) {
            EXPECT_NE(after.interval, before.interval);
        } else {
            EXPECT_EQ(after.interval, before.interval) << "the interval stays";
        }
        // A paused run still counts as playing, so Pauses expects both flags to be set. A key that
        // has nothing to do with the run leaves it on or off as the case began.
        const bool playing = c.change == Change::Plays || c.change == Change::Pauses ||
                             (c.playing && c.change != Change::Stops);
        EXPECT_EQ(after.playing, playing);
        EXPECT_EQ(after.paused, c.change == Change::Pauses);
        EXPECT_EQ(w.get_focus(), holder) << "the focus stays";
    }
    // Paused, the same key resumes.
    w.Image1.grab_focus();
    // The last case stopped its run, so the first press starts one, the second pauses it and the
    // third has to resume it, not begin again or stop.
    PressKey(w, GDK_KEY_space, 0, 20);
    ASSERT_TRUE(w.State().IsPlaying);
    PressKey(w, GDK_KEY_space, 0, 20);
    ASSERT_TRUE(w.State().IsPaused);
    PressKey(w, GDK_KEY_space, 0, 20);
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_FALSE(w.State().IsPaused);
    w.btnPlayClick();
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, AClickGivesThePageTheFocusAndControlKeysWorkFromAnyControl) {
    TfrmMain& w = Start();
    w.TrackBar1.grab_focus();
    ASSERT_EQ(w.get_focus(), &w.TrackBar1);
    GdkEvent* const click = gdk_event_new(GDK_BUTTON_PRESS);
    // The event owns a reference to its window and gives it up when freed, so one is taken here;
    // without it the page's own window would lose a reference it still needs.
    click->button.window = GDK_WINDOW(g_object_ref(w.Image1.get_window()->gobj()));
    click->button.button = 1;
    click->button.x = 100;
    click->button.y = 100;
    // An event made by hand carries no device, and a real click has one, so the seat's pointer is
    // set as its source.
    gdk_event_set_device(click,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(GTK_WIDGET(w.Image1.gobj()), click);
    gdk_event_free(click);
    RunPendingEvents();
    EXPECT_EQ(w.get_focus(), &w.Image1);

    // The click has just moved the focus to the page, so it is put back on the slider to show that
    // the Control keys work from there as well.
    w.TrackBar1.grab_focus();
    const int zoom = w.Zoom();
    PressKey(w, GDK_KEY_plus, GDK_CONTROL_MASK, 20);
    EXPECT_GT(w.Zoom(), zoom) << "Control+plus with the volume slider focused";
    PressKey(w, GDK_KEY_f, GDK_CONTROL_MASK, 20);
    EXPECT_TRUE(w.frmSearch->get_visible()) << "Control+F with the volume slider focused";
    w.frmSearch->hide();
    EXPECT_TRUE(errors.empty());
}

// Every accessible below `object` that takes the focus, with a path naming where it is.
void CollectFocusable(AtkObject* object, const std::string& path,
                      std::vector<std::pair<std::string, AtkObject*>>& out) {
    // The state set comes with a reference of its own, released as soon as the three states are
    // read. A control must be visible and showing as well as focusable, so those in hidden parts
    // of a window are passed over.
    AtkStateSet* const states = atk_object_ref_state_set(object);
    const bool focusable = atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE) &&
                           atk_state_set_contains_state(states, ATK_STATE_VISIBLE) &&
                           atk_state_set_contains_state(states, ATK_STATE_SHOWING);
    g_object_unref(states);
    if (focusable) out.emplace_back(path, object);
    // The children are visited whether or not the object itself takes the focus, because controls
    // mostly sit inside containers that do not.
    const int count = atk_object_get_n_accessible_children(object);
    for (int i = 0; i < count; ++i) {
        AtkObject* const child = atk_object_ref_accessible_child(object, i);
        if (child == nullptr) continue;
        // The path grows by role and position at each level, in the form parent/role[2], so that a
        // nameless control can still be found from the failure message.
        CollectFocusable(
            child, path + "/" + atk_role_get_name(atk_object_get_role(child)) + "[" + std::to_string(i) + "]",
            out);
        // The list keeps plain pointers without a reference, so it is to be used only while the
        // window and its widgets stand, as the caller below does.
        g_object_unref(child);
    }
}

void ExpectEveryFocusableNamed(Gtk::Window& window, const char* which) {
    SCOPED_TRACE(which);
    // A hidden window has no showing controls, so the list would be empty and every check would
    // pass without having looked at anything.
    ASSERT_TRUE(window.get_visible());
    std::vector<std::pair<std::string, AtkObject*>> focusable;
    CollectFocusable(gtk_widget_get_accessible(GTK_WIDGET(window.gobj())), which, focusable);
    for (const auto& [path, object] : focusable) {
        const char* name = atk_object_get_name(object);
        // A missing name and an empty one are equally useless to a screen reader, so both fail.
        EXPECT_TRUE(name != nullptr && *name != '\0') << path << " has no name";
        const AtkRole role = atk_object_get_role(object);
        EXPECT_NE(role, ATK_ROLE_INVALID) << path;
        EXPECT_NE(role, ATK_ROLE_UNKNOWN) << path;
    }
}

TEST_F(DesktopWindow, AScreenReaderFindsANameForEveryControlOfEveryWindow) {
    // The whole round is made once from left to right and once from right to left; each turn
    // closes the window of the one before and starts afresh with the shipped texts.
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        TfrmMain& w = StartInLanguage(language, "Show_translation=1\n");
        // The notice about a recording that cannot be played is put up for the walk, since its
        // controls would otherwise be hidden and left out. It is taken down again before the other
        // windows are opened.
        w.ShowUnplayable(InFolder("Audio/Qari/002255.mp3"), true);
        RunPendingEvents();
        ExpectEveryFocusableNamed(w, "main window");
        w.HideUnplayable();
        w.Search1Click();
        // Pending events are run after each window is opened and before it is walked, so that its
        // controls are on screen and report themselves as showing.
        RunPendingEvents();
        ExpectEveryFocusableNamed(*w.frmSearch, "search window");
        w.frmSearch->hide();
        w.About1Click();
        RunPendingEvents();
        ExpectEveryFocusableNamed(*w.frmAbout, "about window");
        // The picture is asked for directly, because the walk only collects what takes the focus.
        EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(GTK_WIDGET(w.frmAbout->Image1.gobj()))),
                     "Velmora 1.0.1")
            << "the about window's picture";
        w.frmAbout->hide();
        w.Soundtranslation1Click();
        RunPendingEvents();
        ExpectEveryFocusableNamed(*w.frmTranslation, "spoken translation window");
        w.frmTranslation->hide();
        w.GetRecitations1Click();
        RunPendingEvents();
        ExpectEveryFocusableNamed(*w.frmRecitations, "recitations window");
        w.frmRecitations->hide();
        w.Shortcuts1Click();
        RunPendingEvents();
        // The shortcuts window is looked up among all open windows by its style class, and only a
        // visible one is walked.
        for (Gtk::Window* shown : Gtk::Window::list_toplevels()) {
            if (shown->get_visible() && shown->get_style_context()->has_class("velmora-shortcuts")) {
                ExpectEveryFocusableNamed(*shown, "shortcuts window");
                shown->hide();
            }
        }
        RunPendingEvents();
    }
    EXPECT_TRUE(errors.empty());
}

// The position bar is a slider to a screen reader, named in the window's
// language and telling where the recitation stands in the item; the access
// key of its caption reaches it.
TEST_F(DesktopWindow, AScreenReaderReadsThePositionBarAsASliderWithItsPlace) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        if (window) Finish();  // before its recording is written again
        fs::create_directories(InFolder("Audio/Qari"));
        fs::copy_file(LongRecording(), InFolder("Audio/Qari/002255.mp3"),
                      fs::copy_options::overwrite_existing);
        TfrmMain& w = StartInLanguage(language, "Surah_id=2\nAyah_id=255\nReciter_name=Qari\n");
        AtkObject* const bar = gtk_widget_get_accessible(GTK_WIDGET(w.TrackBar2.gobj()));
        EXPECT_EQ(atk_object_get_role(bar), ATK_ROLE_SLIDER);
        EXPECT_EQ(std::string(atk_object_get_name(bar)), w.TranslateText("Position:"));
        ASSERT_TRUE(ATK_IS_VALUE(bar));
        // The value starts at -1, which is below the bar's range, so a call that sets nothing
        // cannot pass for a position. The text handed back belongs to the caller and is freed
        // unread.
        const auto read = [bar] {
            double value = -1;
            gchar* text = nullptr;
            atk_value_get_value_and_text(ATK_VALUE(bar), &value, &text);
            g_free(text);
            return value;
        };
        w.btnPlayClick();
        // Waits until the bar is clearly away from its start, so that the comparison after it is
        // not merely of two zeros.
        EXPECT_TRUE(RunUntil([&] { return w.TrackBar2.get_value() > 300; }, 5));
        // No events run between the two readings, so the bar cannot move from one to the other and
        // they may be compared exactly.
        EXPECT_EQ(read(), w.TrackBar2.get_value()) << "the reader hears where the bar stands";
        // The range is a copy that belongs to the caller. It is checked for null before its limits
        // are read, and freed after them.
        AtkRange* const range = atk_value_get_range(ATK_VALUE(bar));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(atk_range_get_lower_limit(range), 0);
        EXPECT_EQ(atk_range_get_upper_limit(range), w.TrackBar2.get_adjustment()->get_upper())
            << "the item's length";
        atk_range_free(range);

        // The focus is first put on the page, so that finding it on the bar afterwards is the work
        // of the caption's access key alone.
        w.Image1.grab_focus();
        w.lblPosition.mnemonic_activate(false);
        EXPECT_TRUE(w.TrackBar2.is_focus()) << "the caption's access key reaches the bar";
        w.btnPlayClick();
        RunPendingEvents();
    }
    EXPECT_TRUE(errors.empty());
}

// While the bar follows the recitation, neither the window nor the volume bar
// beside it is laid out again.
TEST_F(DesktopWindow, ThePositionBarFollowsTheRecitationWithoutLayingTheWindowOut) {
    TfrmMain& w = StartReciting();
    w.btnPlayClick();
    // The count begins only once the bar has moved, so that the layout done while the run starts
    // is not counted.
    ASSERT_TRUE(RunUntil([&] { return w.TrackBar2.get_value() > 0; }, 5));
    int allocations = 0;
    std::vector<sigc::connection> counted;
    for (Gtk::Widget* watched : std::initializer_list<Gtk::Widget*>{&w, &w.TrackBar1, &w.lblPosition}) {
        // All three widgets add to the same counter, which the handlers hold by reference; they
        // must be disconnected before it goes out of scope.
        counted.push_back(watched->signal_size_allocate().connect([&](Gtk::Allocation&) { ++allocations; }));
    }
    // The bar moves in steps of whole pixels, each some hundreds of
    // milliseconds of this recording: run until it has gone a second on.
    const double before = w.TrackBar2.get_value();
    EXPECT_TRUE(RunUntil([&] { return w.TrackBar2.get_value() > before + 1000; }, 5)) << "the bar followed";
    // The handlers go before the run is stopped, so that any layout the stop brings about is not
    // blamed on the moving bar.
    for (sigc::connection& c : counted) c.disconnect();
    EXPECT_EQ(allocations, 0) << "size allocations while the bar moved";
    w.btnPlayClick();
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, ThePageTellsAScreenReaderItsNumberAndTheMarkedAyah) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=255\nShow_translation=1\n");
    TfrmMain& w = Start();
    RunPendingEvents(300);  // the ayah texts are read once the page is up
    AtkObject* const page = gtk_widget_get_accessible(GTK_WIDGET(w.Image1.gobj()));
    // Name and description are fetched anew at each call, because they change during the test. A
    // null becomes an empty string, since a std::string may not be built from one.
    const auto name = [page] {
        return std::string(atk_object_get_name(page) ? atk_object_get_name(page) : "");
    };
    const auto description = [page] {
        return std::string(atk_object_get_description(page) ? atk_object_get_description(page) : "");
    };
    EXPECT_EQ(name(), "Page 42");
    // The ayah index counts from 1 and the table of texts from 0, hence the one taken off.
    const std::string arabic = w.Tables().TXTAYATEXT[static_cast<size_t>(w.State().CurrentAyahIndex - 1)];
    ASSERT_FALSE(arabic.empty());
    EXPECT_NE(description().find("Surah " + SurahName(w.txtSurah.Items(), 2) + ", ayah 255"),
              std::string::npos)
        << description();
    EXPECT_NE(description().find(arabic), std::string::npos) << description();
    // The expected translation is read from the window's own text box, so the test does not depend
    // on the wording that was shipped.
    const std::string translation = w.txtTranslation.get_buffer()->get_text();
    ASSERT_FALSE(translation.empty());
    EXPECT_NE(description().find(translation), std::string::npos) << description();

    // A screen reader hears the change of the focused page's description as the mark moves.
    int changes = 0;
    // The swapped connection hands the counter to the handler as its first argument, and the plus
    // sign turns the lambda into the plain function pointer that the macro needs.
    const gulong watch = g_signal_connect_swapped(page, "notify::accessible-description",
                                                  G_CALLBACK(+[](int* count) { ++*count; }), &changes);
    w.NextAyahKey();
    RunPendingEvents();
    // One move may set the description more than once, so the test asks for at least one change
    // and not for an exact number.
    EXPECT_GE(changes, 1);
    EXPECT_NE(description().find("ayah 256"), std::string::npos) << description();
    w.NextPageKey();
    RunPendingEvents();
    EXPECT_EQ(name(), "Page 43");
    g_signal_handler_disconnect(page, watch);

    // In the interface language.
    w.ChangeLanguage("fr", false);
    RunPendingEvents();
    // The word for page is the same in French, so the name alone would not show the change; the
    // surah's title in the description does.
    EXPECT_EQ(name(), "Page 43");
    EXPECT_NE(description().find("Sourate "), std::string::npos) << description();
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, TheSessionsLanguageIsFollowedUnlessOneIsRemembered) {
    UseShippedTexts();
    struct Case {
        const char* language;  // LANGUAGE, nullptr for unset
        const char* lang;      // LANG
        const char* settings;
        const char* expected;
    };
    // LANGUAGE goes before LANG, and its first entry counts: tr:fr gives tr. German has no
    // interface and falls back to English. A remembered ur wins over a French session, and a
    // language line left empty gives English even in an Arabic session.
    const Case cases[] = {
        {nullptr, "fr_FR.UTF-8", "", "fr"},
        {nullptr, "ar_SA.UTF-8", "", "ar"},
        {nullptr, "fa_IR.UTF-8", "", "fa"},
        {nullptr, "de_DE.UTF-8", "", "en"},
        {"tr:fr", "fr_FR.UTF-8", "", "tr"},
        {nullptr, "fr_FR.UTF-8", "Language=ur\n", "ur"},
        {nullptr, "ar_SA.UTF-8", "Language=\n", "en"},
    };
    // The old values are copied because the pointers returned may not survive the changes below.
    // Whether LANGUAGE was set at all is kept apart, as an unset variable and an empty one are not
    // the same.
    const std::string savedLanguage = g_getenv("LANGUAGE") ? g_getenv("LANGUAGE") : "";
    const bool hadLanguage = g_getenv("LANGUAGE") != nullptr;
    const std::string savedLang = g_getenv("LANG") ? g_getenv("LANG") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + (c.language ? c.language : "") + " " + c.settings);
        if (c.language) {
            g_setenv("LANGUAGE", c.language, TRUE);
        } else {
            g_unsetenv("LANGUAGE");
        }
        g_setenv("LANG", c.lang, TRUE);
        // The file is written anew for each case, because closing the window stores the language
        // it used, which the next case would otherwise find remembered.
        WriteFile("settings.ini", std::string("[settings]\n") + c.settings);
        TfrmMain& w = Start();
        EXPECT_TRUE(LanguageItem(w, c.expected).get_active());
        Finish();
        // The newlines on both sides make the search match a whole line, not the end of a longer
        // key or the start of a longer value.
        EXPECT_NE(ReadFile("settings.ini").find(std::string("\nLanguage=") + c.expected + "\n"),
                  std::string::npos)
            << ReadFile("settings.ini");
    }
    g_setenv("LANG", savedLang.c_str(), TRUE);
    if (hadLanguage) {
        g_setenv("LANGUAGE", savedLanguage.c_str(), TRUE);
    } else {
        g_unsetenv("LANGUAGE");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, TheWindowComesBackWithTheSizeAndPlaceItWasLeftAt) {
    TfrmMain& first = Start();
    int width = 0, height = 0;
    first.get_size(width, height);
    const Glib::RefPtr<Gdk::Monitor> monitor = Gdk::Display::get_default()->get_monitor(0);
    Gdk::Rectangle area;
    monitor->get_workarea(area);
    EXPECT_EQ(width, 752);
    // The full height is expected only where the monitor's work area can hold it; on a smaller
    // screen the window has to be lower, but at least 518.
    if (area.get_height() >= 926) {
        EXPECT_EQ(height, 926) << "a whole page at 100 % under the menu bar";
    } else {
        EXPECT_GE(height, 518);
    }
    first.resize(900, 600);
    first.move(40, 30);
    // Size and place are requests to the window system, so they get time to take effect before the
    // window is closed and its geometry written.
    RunPendingEvents(200);
    Finish();
    const std::string written = ReadFile("settings.ini");
    for (const char* line : {"Window_left=40\n", "Window_top=30\n", "Window_width=900\n",
                             "Window_height=600\n", "Window_maximised=0\n"}) {
        // The newline in each line searched for keeps a left edge of 40 from being found in 400.
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    }
    EXPECT_LT(written.find("Skip_missing_recordings="), written.find("Window_left="))
        << "after the older keys";

    TfrmMain& again = Start();
    again.get_size(width, height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 600);
    int x = 0, y = 0;
    again.get_position(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    // The window is closed before the file is replaced, since closing writes the settings and
    // would undo the replacement.
    Finish();

    // A place off every screen is brought back into the work area.
    WriteFile("settings.ini",
              "[settings]\nWindow_left=30000\nWindow_top=-5000\nWindow_width=800\nWindow_height=500\n");
    TfrmMain& moved = Start();
    moved.get_position(x, y);
    // The size is kept and only the place is corrected: too far right ends flush with the right
    // edge, so a work area 1920 wide from 0 gives 1120, and too far up ends at its top.
    EXPECT_EQ(x, area.get_x() + area.get_width() - 800);
    EXPECT_EQ(y, area.get_y());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, AChosenFitIsKeptAsThePageAreaChanges) {
    // Size and place are fixed from the start, so the zoom values compared below do not depend on
    // the screen.
    WriteFile("settings.ini",
              "[settings]\nSurah_id=2\nAyah_id=255\nWindow_left=0\nWindow_top=0\n"
              "Window_width=752\nWindow_height=700\nWindow_maximised=0\n");
    UseShippedTexts();
    TfrmMain& w = Start();
    w.FitWidth1Click();
    RunPendingEvents(100);
    const int narrow = w.Zoom();
    // Only the width changes, the height staying at 700, so a larger zoom can come only from the
    // fit to the width.
    w.resize(1200, 700);
    RunPendingEvents(300);
    EXPECT_GT(w.Zoom(), narrow) << "a wider window, a wider page";
    w.FitHeight1Click();
    RunPendingEvents(100);
    const int tall = w.Zoom();
    // The window keeps its size here; the page area shrinks from within, and the fit to the height
    // has to follow that too.
    w.Translation1Click();
    RunPendingEvents(300);
    ASSERT_TRUE(w.MemoScroll.get_visible());
    EXPECT_LT(w.Zoom(), tall) << "the translation row takes height from the page";
    // A zoom chosen by step is left as it is.
    w.ZoomIn1Click();
    const int chosen = w.Zoom();
    w.resize(900, 600);
    RunPendingEvents(300);
    EXPECT_EQ(w.Zoom(), chosen);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, TheSmallestWindowKeepsPlayAndThePositionBarInView) {
    TfrmMain& w = Start();
    // The size asked for is smaller than the controls need, so the window settles at its own
    // minimum; what it really got is read below instead of assuming 200 by 150.
    w.resize(200, 150);
    RunPendingEvents(300);
    const int width = w.get_allocated_width(), height = w.get_allocated_height();
    for (Gtk::Widget* control :
         std::initializer_list<Gtk::Widget*>{&w.btnPlay, &w.btnPause, &w.TrackBar2, &w.TrackBar1}) {
        // The control's rectangle is taken in the window's coordinates, so its right and bottom
        // edges can be compared directly with the window's size.
        const Gdk::Rectangle at = InWindow(w, *control);
        EXPECT_LE(at.get_x() + at.get_width(), width) << control->get_name();
        EXPECT_LE(at.get_y() + at.get_height(), height) << control->get_name();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopWindow, HelpListsEveryKeyAndFileQuitCloses) {
    UseShippedTexts();
    TfrmMain& w = Start();
    EXPECT_EQ(ShownShortcut(w.Shortcuts1), std::pair(guint{GDK_KEY_F1}, guint{0}));
    PressKey(w, GDK_KEY_F1, 0, 20);
    ShortcutsWindow* shortcuts = nullptr;
    for (Gtk::Window* shown : Gtk::Window::list_toplevels()) {
        if (shown->get_visible()) {
            // The cast picks the window out by its type, as the test has no member that leads to
            // it. The pointer is used again after the window is hidden, because it is the same one
            // that is opened later.
            if (auto* found = dynamic_cast<ShortcutsWindow*>(shown)) shortcuts = found;
        }
    }
    ASSERT_NE(shortcuts, nullptr) << "F1 opens it";
    EXPECT_EQ(shortcuts->get_transient_for(), &w);
    // Every key of the table is listed once under its title.
    std::map<std::string, std::vector<std::string>> listed;
    for (const ShortcutGroup& group : shortcuts->Shown()) {
        for (const ShortcutLine& line : group.lines) listed[line.title] = line.accelerators;
    }
    for (const MainCommand& command : MainCommands()) {
        // A first key of 0 marks a command without a key, which has no line to look for.
        if (command.keys[0].keyval == 0) continue;
        // The title goes through the same translation as the interface and loses its access-key
        // marks, to match the text under which the window lists it.
        const std::string title = WithoutAccessKeys(w.TranslateText(ShortcutTitleText(command)));
        // This has to stop the test when the title is missing: the lookup below would add an empty
        // list, and an empty list has no front to read.
        ASSERT_TRUE(listed.contains(title)) << command.name;
        gchar* first = gtk_accelerator_name(command.keys[0].keyval,
                                            static_cast<GdkModifierType>(command.keys[0].modifiers));
        EXPECT_EQ(listed[title].front(), first) << command.name;
        g_free(first);
    }
    for (const char* title :
         {"Next ayah", "Play, pause or resume", "Keyboard shortcuts", "Quit", "Full screen"})
        EXPECT_TRUE(listed.contains(title)) << title;
    EXPECT_EQ(listed["Next ayah"], (std::vector<std::string>{"Left", "Down"}))
        << "the keypad's keys not repeated";
    PressKey(*shortcuts, GDK_KEY_Escape, 0, 20);
    EXPECT_FALSE(shortcuts->get_visible());
    // Control+? opens it too, in the language in force.
    w.ChangeLanguage("ar", false);
    // The question mark is typed with Shift, so the key press carries both modifiers.
    PressKey(w, GDK_KEY_question, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 20);
    EXPECT_TRUE(shortcuts->get_visible());
    // The language was changed while the window was hidden, so opening it again must show the new
    // title and turn its direction to right to left.
    EXPECT_EQ(shortcuts->get_title(), "اختصارات لوحة المفاتيح");
    EXPECT_EQ(shortcuts->get_direction(), Gtk::TEXT_DIR_RTL);
    shortcuts->hide();

    // The about window stands over the main window.
    w.About1Click();
    RunPendingEvents();
    EXPECT_EQ(w.frmAbout->get_transient_for(), &w);
    EXPECT_EQ(w.frmAbout->property_window_position().get_value(), Gtk::WIN_POS_CENTER_ON_PARENT);
    w.frmAbout->hide();

    // Control+Q closes the window as its close button does, and the settings are written.
    EXPECT_EQ(ShownShortcut(w.Quit1), std::pair(guint{GDK_KEY_q}, guint{GDK_CONTROL_MASK}));
    // Quitting is tried with the slider focused, to show that the key is not lost to the control
    // that holds the focus.
    w.TrackBar1.grab_focus();
    PressKey(w, GDK_KEY_q, GDK_CONTROL_MASK, 20);
    EXPECT_FALSE(w.get_visible());
    Finish();
    // Arabic was chosen during this run and not in a settings file, so finding it here shows that
    // quitting by the key leads to the settings being saved.
    EXPECT_NE(ReadFile("settings.ini").find("Language=ar"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
