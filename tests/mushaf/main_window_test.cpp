// SPDX-License-Identifier: GPL-3.0-or-later
// The Mushaf window as a reader meets it: start-up, the marked ayah, the
// selectors, clicks and the settings kept between runs.
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "mushaf/night_palette.h"
#include "mushaf/page_mark.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Blue text pixels, as the mark leaves them, in rows [top, bottom) of an image
// whose bytes are laid out like the page copy.
int MarkedPixels(const std::uint8_t* data, int width, int stride, int top, int bottom) {
    // The end row is exclusive, so bands that meet, such as 61 to 120 and 120 to 600, never count
    // a row twice.
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = data + y * stride + x * 4;
            // Blue sits at byte 0 or byte 2, and the last test looks at the opposite end for red.
            // White paper fails because its green is 255, and black text fails because its blue is
            // 0. Only full blue with little red and green counts, so softened glyph edges are left
            // out and the callers compare with a lower bound instead of an exact number.
            count += p[kBlueByte] == 255 && p[1] < 120 && p[kBlueByte == 0 ? 2 : 0] < 120;
        }
    }
    return count;
}

// All four numbers count from 1. `index` runs through the whole text: 5:55 follows the 7, 286, 200
// and 176 ayahs of the first four surahs, 669 in all, so it is 724.
struct Position {
    int surah, ayah, index, page;
};

// Checks the window's state first and then the selectors against the same numbers, so a move that
// updates one but not the other fails here.
void ExpectPosition(TfrmMain& w, const Position& p) {
    const MainState& s = w.State();
    EXPECT_EQ(s.CurrentSurah, p.surah);
    EXPECT_EQ(s.CurrentAyah, p.ayah);
    EXPECT_EQ(s.CurrentAyahIndex, p.index);
    EXPECT_EQ(s.CurrentPage, p.page);
    // The four selectors agree with the mark.
    EXPECT_EQ(w.txtPage.Text(), std::to_string(p.page));
    // Selector indexes start at 0 while surahs and juz' start at 1, hence the shift by one here
    // and in the juz' check below.
    EXPECT_EQ(w.txtSurah.SelectedIndex(), p.surah - 1);
    EXPECT_EQ(w.txtAyah.Text(), std::to_string(p.ayah));
    // The ayah list must be as long as the marked surah, so a jump to another surah has to refill
    // it as well as select in it.
    EXPECT_EQ(w.txtAyah.Count(), SurahAyahCountOf(p.surah));
    EXPECT_EQ(w.txtJuz.SelectedIndex() + 1, JuzOfAyah(p.surah, p.ayah));
}

using MainWindow = WindowTest;

// No settings file is written first, so the position, repeat, interval and volume checked here are
// the program's own defaults.
TEST_F(MainWindow, FirstRunOpensOnTheRememberedDefaultWithItsLinesBlueOnScreen) {
    TfrmMain& w = Start();
    ExpectPosition(w, {5, 55, 724, 117});
    EXPECT_EQ(w.txtRepeat.Text(), "1");
    EXPECT_EQ(w.txtInterval.SelectedIndex(), 0);
    EXPECT_EQ(w.TrackBar1.get_value(), 75);
    EXPECT_FALSE(w.MemoScroll.get_visible());
    EXPECT_EQ(w.lblSurahName.get_text(), "Surah name: Al-Ma'ida");
    EXPECT_EQ(w.lblSora.get_text(), "Surah Al-Ma'ida: 55\nJuz': 6");

    // What the screen shows, read back from the display: the visible part of
    // the page area, whose top row is page row `viewTop`.
    const PagePixels& page = *w.Pixels();
    int boxX = 0, boxY = 0;
    // The picture is taken from the window's own surface, so the scroll box's corner is needed in
    // window coordinates.
    ASSERT_TRUE(w.ScrollBox1.translate_coordinates(w, 0, 0, boxX, boxY));
    const int viewTop = static_cast<int>(w.ScrollBox1.get_vadjustment()->get_value());
    // The box may be larger than the page or the part of it left below `viewTop`. Taking the
    // smaller size keeps the background around the page out of the picture.
    const int shownRows = std::min(w.ScrollBox1.get_allocated_height(), page.Height() - viewTop);
    const int shownColumns = std::min(w.ScrollBox1.get_allocated_width(), page.Width());
    ASSERT_GT(shownRows, 0);
    Glib::RefPtr<Gdk::Pixbuf> shot = Gdk::Pixbuf::create(w.get_window(), boxX, boxY, shownColumns, shownRows);
    ASSERT_TRUE(shot);
    // Pixbufs run red, green, blue.
    const auto blueInRows = [&](int pageTop, int pageBottom) {
        int count = 0;
        // Page rows are clipped to the visible band and then shifted into the picture. With
        // `viewTop` 300, page rows 600 to 659 are read from picture rows 300 to 359. Rows scrolled
        // out of view add nothing to the count.
        for (int row = std::max(pageTop, viewTop); row < std::min(pageBottom, viewTop + shownRows); ++row) {
            const guint8* line = shot->get_pixels() + (row - viewTop) * shot->get_rowstride();
            for (int col = 0; col < shownColumns; ++col) {
                // The step comes from the picture itself, since a pixbuf may hold three or four
                // channels per pixel.
                const guint8* p = line + col * shot->get_n_channels();
                count += p[2] == 255 && p[0] < 120 && p[1] < 120;
            }
        }
        return count;
    };
    ASSERT_LE(viewTop, 600) << "line 11 is in view";
    EXPECT_GT(blueInRows(600, 660), 200) << "line 11";
    EXPECT_GT(blueInRows(660, 720), 200) << "line 12";
    EXPECT_EQ(blueInRows(720, 900), 0) << "nothing below the ayah";
    EXPECT_EQ(blueInRows(0, 600), 0) << "nothing above the ayah";
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, SelectorsMoveTheMarkAndKeepEachOtherInStep) {
    TfrmMain& w = Start();
    Choose(w.txtJuz, 15);
    ExpectPosition(w, {18, 75, *AyahIndexOf(w.Tables(), 18, 75),
                       LineNumber(w.Tables().TXTPAGENO[*AyahIndexOf(w.Tables(), 18, 75) - 1])});

    Choose(w.txtPage, 106);
    ExpectPosition(w, {5, 3, *AyahIndexOf(w.Tables(), 5, 3), 107});
    EXPECT_EQ(w.txtAyah.Count(), 120);

    Choose(w.txtPage, 49);
    ExpectPosition(w, {3, 1, 294, 50});
    EXPECT_EQ(w.txtSurah.Text(), "3- Al Imran");

    // A surah keeps the ayah number when it has that many, else ayah 1.
    Choose(w.txtSurah, 1);
    Choose(w.txtAyah, 99);
    Choose(w.txtSurah, 2);
    EXPECT_EQ(w.State().CurrentAyah, 100);
    Choose(w.txtSurah, 1);
    Choose(w.txtAyah, 249);
    Choose(w.txtSurah, 2);
    ExpectPosition(w, {3, 1, 294, 50});
    EXPECT_TRUE(errors.empty());
}

// A held drop-down shows only its choice, yet answers like the whole list;
// shown, it holds every item with the same choice, and no step of it is the user's.
TEST_F(MainWindow, AHeldListAnswersLikeTheWholeListAndShowsItAfterwards) {
    Selector list;
    int userChanges = 0;
    list.signal_user_changed().connect([&userChanges] { ++userChanges; });
    const auto rows = [&list] {
        return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(list.get_model()->gobj()), nullptr);
    };
    list.SetItems({"one", "two"});
    list.Select(1);
    list.HoldList();
    EXPECT_EQ(list.SelectedIndex(), 1) << "the choice made before the hold stays";
    list.SetItems({"a", "b", "c", "d"});
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.Select(2);
    list.ReplaceItem(2, "C");
    list.AppendItem("e");
    list.Select(9);  // outside the list: ignored
    EXPECT_EQ(rows(), 1) << "only the choice is in the drop-down";
    EXPECT_EQ(list.get_active_text(), "C");
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Text(), "C");
    EXPECT_EQ(list.FindIgnoringCase("E"), 4);
    list.ShowList();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(list.get_active_row_number(), 2);
    EXPECT_EQ(list.get_active_text(), "C");

    list.HoldList();
    list.SelectNone();
    EXPECT_EQ(rows(), 0);
    list.ShowList();
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(userChanges, 0);
}

// Shows the window as the program's start does and runs the main loop until
// its first frame is drawn and an idle queued in that frame has run; false
// when that does not happen in a long while. A fixed wait is too short in a
// slow build, and without the focus asked for, a display without a window
// manager activates the window only when the pointer happens to lie over it.
bool ShowUntilAfterFirstFrame(TfrmMain& w) {
    bool drawn = false, idleRan = false, late = false;
    sigc::connection idle;
    // After the window's own handler, which queues its work for after the frame.
    sigc::connection draw = w.signal_draw().connect(
        [&](const Cairo::RefPtr<Cairo::Context>&) {
            if (!drawn) {
                drawn = true;
                // At the default idle priority, below the window's own, which run first.
                idle = Glib::signal_idle().connect([&] {
                    idleRan = true;
                    return false;
                });
            }
            return false;
        },
        true);
    sigc::connection timeout = Glib::signal_timeout().connect_seconds(
        [&] {
            late = true;
            return false;
        },
        20);
    w.show();
    w.present();
    while (!idleRan && !late) Gtk::Main::iteration(true);
    draw.disconnect();
    idle.disconnect();
    timeout.disconnect();
    return idleRan;
}

TEST_F(MainWindow, TheDropDownsGetTheirWholeListsRightAfterTheFirstFrame) {
    WriteFile("settings.ini", "[settings]\nSurah_id=18\nAyah_id=75\n");
    window = std::make_unique<TfrmMain>();
    TfrmMain& w = *window;
    const auto rows = [](Selector& list) {
        return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(list.get_model()->gobj()), nullptr);
    };
    EXPECT_EQ(rows(w.txtPage), 1) << "before the first frame only the choice";
    EXPECT_EQ(w.txtSurah.Text(), "18- Al-Kahf");
    ASSERT_TRUE(ShowUntilAfterFirstFrame(w)) << "no first frame in 20 s";
    EXPECT_EQ(rows(w.txtPage), 604);
    EXPECT_EQ(rows(w.txtSurah), 114);
    EXPECT_EQ(rows(w.txtAyah), 110);
    EXPECT_EQ(w.txtPage.get_active_row_number(), w.State().CurrentPage - 1);
    EXPECT_EQ(w.txtAyah.get_active_row_number(), 74);
    EXPECT_EQ(w.txtSurah.get_active_row_number(), 17);
    Choose(w.txtPage, 49);
    EXPECT_EQ(w.State().CurrentPage, 50) << "a choice from the whole list moves the mark";
    EXPECT_TRUE(errors.empty());
}

// Shown, every drop-down opens a scrolled list, never a menu item per entry:
// the main window's once the first frame is drawn, the others' once their
// window is first shown.
TEST_F(MainWindow, EveryDropDownOpensAScrolledListOnceShown) {
    window = std::make_unique<TfrmMain>();
    TfrmMain& w = *window;
    // A GTK combo box can pop up either a menu or a scrolled list, and the accessible role of its
    // popup tells which. A missing popup counts as a menu, so it cannot pass for a list.
    const auto opensAMenu = [](Gtk::ComboBox& list) {
        AtkObject* const popup = gtk_combo_box_get_popup_accessible(list.gobj());
        return popup == nullptr || atk_object_get_role(popup) == ATK_ROLE_MENU;
    };
    window->show();
    RunPendingEvents(150);
    for (Selector* list : {&w.txtPage, &w.txtSurah, &w.txtAyah, &w.txtJuz, &w.txtReciter, &w.txtRepeat}) {
        EXPECT_FALSE(opensAMenu(*list)) << list->get_accessible()->get_name();
    }
    w.frmTranslation->show();
    TfrmSearch& search = *w.frmSearch;
    search.show();
    RunPendingEvents(50);
    EXPECT_FALSE(opensAMenu(w.frmTranslation->txtTranslation));
    EXPECT_FALSE(opensAMenu(search.cmbScope));
    EXPECT_TRUE(errors.empty());
}

// A screen reader reads a drop-down's entries before the list was ever
// opened, asking where each lies, then opens and closes the list: each entry
// reads as its item, and the toolkit prints nothing (which the fixture holds
// for every test).
TEST_F(MainWindow, AScreenReaderReadsEveryDropDownsEntriesBeforeTheListFirstOpens) {
    UseShippedTexts();
    std::filesystem::create_directories(InFolder("Audio/Qari"));
    std::filesystem::create_directories(InFolder("Audio/English translation"));
    TfrmMain& w = Start();
    w.frmTranslation->show();
    w.frmSearch->show();
    RunPendingEvents(100);
    std::vector<Gtk::ComboBox*> lists = {&w.frmTranslation->txtTranslation, &w.frmSearch->cmbScope};
    for (Selector* list : {&w.txtPage, &w.txtSurah, &w.txtAyah, &w.txtJuz, &w.txtReciter, &w.txtRepeat,
                           &w.txtInterval, &w.txtLang, &w.txtTrans}) {
        lists.push_back(list);
    }
    for (Gtk::ComboBox* list : lists) {
        AtkObject* const dropDown = list->get_accessible()->gobj();
        SCOPED_TRACE(atk_object_get_name(dropDown) ? atk_object_get_name(dropDown) : "a drop-down");
        AtkObject* const entries = atk_object_ref_accessible_child(dropDown, 0);
        ASSERT_NE(entries, nullptr);
        std::vector<std::string> read;
        // The first child is the list's column heading; the first entries are enough.
        const int children = std::min(atk_object_get_n_accessible_children(entries), 4);
        for (int i = 0; i < children; ++i) {
            AtkObject* const entry = atk_object_ref_accessible_child(entries, i);
            ASSERT_NE(entry, nullptr);
            if (atk_object_get_role(entry) == ATK_ROLE_TABLE_CELL) {
                int x = 0, y = 0, width = 0, height = 0;
                atk_component_get_extents(ATK_COMPONENT(entry), &x, &y, &width, &height, ATK_XY_SCREEN);
                read.emplace_back(atk_object_get_name(entry) ? atk_object_get_name(entry) : "");
            }
            g_object_unref(entry);
        }
        g_object_unref(entries);
        ASSERT_FALSE(read.empty());
        const Gtk::TreeModel::Row first = *list->get_model()->children().begin();
        Glib::ustring item;
        first.get_value(0, item);
        EXPECT_EQ(read.front(), item.raw());

        // A hidden or disabled one is read, never opened.
        if (!list->get_mapped() || !list->is_sensitive()) continue;
        ASSERT_TRUE(atk_action_do_action(ATK_ACTION(dropDown), 0)) << "opens";
        RunPendingEvents(50);
        EXPECT_TRUE(list->property_popup_shown().get_value());
        ASSERT_TRUE(atk_action_do_action(ATK_ACTION(dropDown), 0)) << "closes";
        RunPendingEvents(50);
        EXPECT_FALSE(list->property_popup_shown().get_value());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, SelectionsFromCodeRunNoHandler) {
    TfrmMain& w = Start();
    int runs = 0;
    // The counter is connected beside the window's own handlers and sees each change reported as
    // the user's.
    for (Selector* s : {&w.txtPage, &w.txtSurah, &w.txtAyah, &w.txtJuz}) {
        s->signal_user_changed().connect([&runs] { ++runs; });
    }
    // These calls move the mark to other pages and surahs, so the selectors do get new values, yet
    // none of that may be reported as a user's choice. Otherwise one selector's handler would set
    // off the others.
    w.ColorAyah(0, 0, 50, false, true);
    w.ColorAyah(114, 6, 0, false, true);
    w.ChangeAya();
    EXPECT_EQ(runs, 0);
    Choose(w.txtPage, 49);
    EXPECT_EQ(runs, 1) << "choosing page 50 runs the page handler once and no other";

    const int before = w.txtPage.SelectedIndex();
    // The 604 pages have indexes 0 to 603, so 604 is the first one past the end.
    w.txtPage.Select(604);
    w.txtPage.Select(-2);
    EXPECT_EQ(w.txtPage.SelectedIndex(), before) << "an index outside the list is ignored";
}

TEST_F(MainWindow, AMissingAyahChangesNothing) {
    TfrmMain& w = Start();
    // A copy is needed, since the window's own state would change along with any move and the
    // comparison would always hold.
    const MainState before = w.State();
    const PagePixels* pixels = w.Pixels();
    // Surah 2 has 286 ayahs and there is no surah 0, so both requests name an ayah that does not
    // exist.
    w.ColorAyah(2, 300, 0, false, true);
    w.ColorAyah(0, 5, 0, false, true);
    EXPECT_EQ(w.State().CurrentAyahIndex, before.CurrentAyahIndex);
    EXPECT_EQ(w.Pixels(), pixels) << "no page was loaded";
    EXPECT_EQ(w.txtAyah.Text(), "55");
}

TEST_F(MainWindow, BasmalaMarkTakesTheLineAboveAndLeavesTheAyahOneLess) {
    TfrmMain& w = Start();
    w.ColorAyah(2, 1, 0, true, true);
    // The state holds 0 while the selector and the heading still show ayah 1. Code that reads
    // `CurrentAyah` has to allow for this after a basmala mark.
    EXPECT_EQ(w.State().CurrentAyah, 0);
    EXPECT_EQ(w.txtAyah.Text(), "1");
    EXPECT_EQ(w.lblSora.get_text(), "Surah Al-Baqara: 1\nJuz': 1");
    const PagePixels& page = *w.Pixels();
    EXPECT_GT(MarkedPixels(page.Data(), page.Width(), page.Stride(), 61, 120), 500) << "line 2";
    EXPECT_EQ(MarkedPixels(page.Data(), page.Width(), page.Stride(), 120, 600), 0) << "the ayah itself";
}

TEST_F(MainWindow, ClicksOnThePageMarkTheAyahUnderTheMouse) {
    TfrmMain& w = Start();
    w.ColorAyah(1, 1, 0, false, true);
    w.Image1MouseDown(1, 400, 200);
    EXPECT_EQ(w.State().CurrentAyah, 3);
    w.Image1MouseDown(2, 300, 30);
    EXPECT_EQ(w.State().CurrentAyah, 1) << "a middle press on the heading goes to the line below";
    // Puts the mark back on ayah 3 first. Left on ayah 1, a right press that did act on the
    // heading would give the same result as one that did nothing.
    w.Image1MouseDown(1, 400, 200);
    w.Image1MouseDown(GDK_BUTTON_SECONDARY, 300, 30);
    EXPECT_EQ(w.State().CurrentAyah, 3) << "the right button does nothing";
    w.Image1MouseDown(1, 300, 580);
    EXPECT_EQ(w.State().CurrentAyah, 3) << "below the text of page 1";
}

TEST_F(MainWindow, ASecondActivationChangesNothing) {
    TfrmMain& w = Start();
    // Moves away from the start position to juz' 30, which begins at 78:1. If activation ran the
    // start-up again, the mark would return to 5:55.
    Choose(w.txtJuz, 29);
    w.FormActivate();
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentSurah, 78);
    EXPECT_EQ(w.State().CurrentAyah, 1);
}

TEST_F(MainWindow, SettingsAreWrittenAtExitWithTheElevenKeysInOrderThenTheAddedOnes) {
    Start();
    Choose(window->txtJuz, 1);
    Choose(window->txtRepeat, 20);
    Choose(window->txtInterval, 2);
    int x = 0, y = 0, width = 0, height = 0;
    window->get_position(x, y);
    window->get_size(width, height);
    Finish();
    EXPECT_EQ(ReadFile("settings.ini"),
              "[settings]\nSurah_id=2\nAyah_id=142\nReciter_name=\nRepeat=∞\nInterval=2\n"
              "Translation_language=\nTranslation_name=\nSound_translation=0\nShow_translation=0\n"
              "Volume=75\nLanguage=" +
                  std::string(g_getenv("LANG") ? g_getenv("LANG") : "") +
                  "\nSearch_scope=arabic\nSearch_ignore_letter_forms=1\nZoom=100\nNight_palette=0\n"
                  "Skip_missing_recordings=0\nHide_text=0\nHide_whole_page=0\nHide_keep_first_word=0\n"
                  "Hide_reveal_after_recital=0\nRange_first=\nRange_last=\nRange_repeat=\nRecite_back="
                  "0\nSpeed=1.0\nCopy_ayah_end=0\nWindow_left=" +

                  std::to_string(x) + "\nWindow_top=" + std::to_string(y) +
                  "\nWindow_width=" + std::to_string(width) + "\nWindow_height=" + std::to_string(height) +
                  "\nWindow_maximised=0\nTwo_pages=0\n");
}

// The reciters and spoken translations are offered by name, and a start that
// remembers no reciter there recites the Quran rather than a translation.
TEST_F(MainWindow, TheReciterListsGoByNameAndAStartChoosesAReciterBeforeATranslation) {
    for (const char* folder :
         {"Speaker_Test", "English_translation", "qari 10", "Qari 9", "Urdu Translation"}) {
        std::filesystem::create_directories(InFolder(std::string("Audio/") + folder));
    }
    struct Case {
        const char* settings;
        const char* reciter;
    };
    const Case cases[] = {
        {"", "Qari 9"},
        {"[settings]\nReciter_name=Gone\n", "Qari 9"},
        {"[settings]\nReciter_name=\n", "Qari 9"},
        {"[settings]\nReciter_name=ENGLISH_translation\n", "English_translation"},
        {"[settings]\nReciter_name=speaker_test\n", "Speaker_Test"},
    };
    for (const Case& c : cases) {
        WriteFile("settings.ini", c.settings);
        TfrmMain& w = Start();
        EXPECT_EQ(w.txtReciter.Items(), (std::vector<std::string>{"English_translation", "Qari 9", "qari 10",
                                                                  "Speaker_Test", "Urdu Translation"}));
        EXPECT_EQ(w.frmTranslation->txtTranslation.Items(),
                  (std::vector<std::string>{"None", "English_translation", "Urdu Translation"}));
        EXPECT_EQ(w.txtReciter.Text(), c.reciter) << c.settings;
        EXPECT_EQ(w.State().ReciterName, c.reciter) << c.settings;
        Finish();
        EXPECT_NE(ReadFile("settings.ini").find(std::string("\nReciter_name=") + c.reciter + "\n"),
                  std::string::npos)
            << c.settings;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, TheSearchOptionsAreRememberedAcrossARestart) {
    Start().frmSearch->SetOptions({SearchScope::Translation, true});
    Finish();
    EXPECT_NE(ReadFile("settings.ini").find("\nSearch_scope=translation\nSearch_ignore_letter_forms=1\n"),
              std::string::npos);
    const SearchOptions remembered = Start().frmSearch->Options();
    EXPECT_EQ(remembered.scope, SearchScope::Translation);
    EXPECT_TRUE(remembered.ignoreLetterForms);
    // The window has to close before the file is replaced, because closing writes the settings and
    // would overwrite the new text.
    Finish();
    WriteFile("settings.ini", "[settings]\nSearch_scope=elsewhere\nSearch_ignore_letter_forms=\n");
    const SearchOptions fallback = Start().frmSearch->Options();
    // An unknown scope falls back to the Arabic text, and an empty value leaves the option off.
    EXPECT_EQ(fallback.scope, SearchScope::ArabicText);
    EXPECT_FALSE(fallback.ignoreLetterForms);
}

// The marked day page in the night colours, as the page view should show it.
std::vector<unsigned char> NightOf(const PagePixels& day) {
    // The night copy keeps the day page's stride, so `Rows` can cut both the same way.
    std::vector<unsigned char> night(static_cast<size_t>(day.Stride()) * day.Height());
    // `PixelView` takes a writable pointer, hence the cast. The first view is the source and the
    // second receives the colours.
    PaintNight(PixelView{const_cast<std::uint8_t*>(day.Data()), day.Width(), day.Height(), day.Stride()},
               PixelView{night.data(), day.Width(), day.Height(), day.Stride()});
    return night;
}

// What the page view shows, pixel row by row (the stride may differ from the page's).
std::vector<unsigned char> ShownBytes(TfrmMain& w) {
    cairo_surface_t* shown = w.ShownPicture();
    // Cairo may still hold drawing back, and a flush is required before the bytes of a surface are
    // read directly.
    cairo_surface_flush(shown);
    const int width = cairo_image_surface_get_width(shown), height = cairo_image_surface_get_height(shown);
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row =
            cairo_image_surface_get_data(shown) + y * cairo_image_surface_get_stride(shown);
        // Only the four bytes of each pixel are copied and the padding at the end of a row is
        // dropped, so pictures with different strides can be compared.
        bytes.insert(bytes.end(), row, row + 4 * width);
    }
    return bytes;
}

// Cuts the padding from a page-shaped buffer, giving the same packed form as `ShownBytes`.
std::vector<unsigned char> Rows(const std::vector<unsigned char>& bytes, const PagePixels& like) {
    std::vector<unsigned char> rows;
    for (int y = 0; y < like.Height(); ++y) {
        const auto row = bytes.begin() + static_cast<std::ptrdiff_t>(y) * like.Stride();
        rows.insert(rows.end(), row, row + 4 * like.Width());
    }
    return rows;
}

TEST_F(MainWindow, TheNightPaletteRecoloursTheMarkedPageAtOnceAndAtEveryMove) {
    TfrmMain& w = Start();
    const Glib::RefPtr<Gtk::Settings> desktop = Gtk::Settings::get_default();
    // The test needs a light desktop to start from, otherwise the later check for the dark theme
    // would pass without the palette doing anything.
    ASSERT_FALSE(desktop->property_gtk_application_prefer_dark_theme().get_value());
    // Compares the surfaces themselves, not their content: by day the view shows the page without
    // a copy.
    EXPECT_EQ(w.ShownPicture(), w.Pixels()->Surface()) << "by day the marked page itself";
    EXPECT_FALSE(w.SoraBox.get_style_context()->has_class("dark"));
    const std::vector<unsigned char> dayBefore = ShownBytes(w);

    w.NightPalette1.activate();
    RunPendingEvents();
    ASSERT_TRUE(w.NightPalette1.get_active());
    const PagePixels& day = *w.Pixels();
    EXPECT_EQ(Rows({day.Data(), day.Data() + static_cast<size_t>(day.Stride()) * day.Height()}, day),
              dayBefore)
        << "the day page and its mark stay as they were";
    // The expected picture is painted afresh from the marked day page, so a night picture made
    // before the last move of the mark would differ.
    EXPECT_EQ(ShownBytes(w), Rows(NightOf(*w.Pixels()), *w.Pixels())) << "5:55 by night";
    EXPECT_TRUE(desktop->property_gtk_application_prefer_dark_theme().get_value());
    EXPECT_TRUE(w.SoraBox.get_style_context()->has_class("dark"));

    // The screen shows it, read back from the display: dark ground, no paper.
    int boxX = 0, boxY = 0;
    ASSERT_TRUE(w.ScrollBox1.translate_coordinates(w, 0, 0, boxX, boxY));
    const int columns = std::min(w.ScrollBox1.get_allocated_width(), w.Pixels()->Width());
    const int rows = std::min(w.ScrollBox1.get_allocated_height(), 300);
    Glib::RefPtr<Gdk::Pixbuf> shot = Gdk::Pixbuf::create(w.get_window(), boxX, boxY, columns, rows);
    ASSERT_TRUE(shot);
    int ground = 0, paper = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const guint8* p = shot->get_pixels() + y * shot->get_rowstride() + x * shot->get_n_channels();
            ground += Colour{p[0], p[1], p[2]} == kNightGround;
            paper += Colour{p[0], p[1], p[2]} == kDayPaper;
        }
    }
    // More than half of the visible area must be the exact night ground, since text and ornament
    // take up the rest. A single pixel of day paper fails the check after it.
    EXPECT_GT(ground, columns * rows / 2);
    EXPECT_EQ(paper, 0);

    // A selector, a click and the mark of a recitation's basmala all keep the night.
    Choose(w.txtJuz, 29);
    EXPECT_EQ(ShownBytes(w), Rows(NightOf(*w.Pixels()), *w.Pixels())) << "juz 30";
    w.Image1MouseDown(1, 400, 200);
    EXPECT_EQ(ShownBytes(w), Rows(NightOf(*w.Pixels()), *w.Pixels())) << "a click";
    w.ColorAyah(2, 1, 0, true, true);
    EXPECT_EQ(ShownBytes(w), Rows(NightOf(*w.Pixels()), *w.Pixels())) << "the basmala of 2";

    w.NightPalette1.activate();
    RunPendingEvents();
    EXPECT_EQ(w.ShownPicture(), w.Pixels()->Surface()) << "the day again";
    EXPECT_FALSE(desktop->property_gtk_application_prefer_dark_theme().get_value());
    EXPECT_FALSE(w.SoraBox.get_style_context()->has_class("dark"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, TheNightPaletteIsRememberedAndOnlyAOneTurnsItOn) {
    Start().NightPalette1.activate();
    Finish();
    EXPECT_NE(ReadFile("settings.ini").find("\nNight_palette=1\n"), std::string::npos);
    // The theme setting belongs to the whole process, so a value left behind would reach the
    // windows of later tests.
    EXPECT_FALSE(Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value())
        << "the desktop's own choice is back when the window is gone";
    struct Case {
        const char* value;
        bool on;
    };
    // The first entry names its type so that the type of the list can be deduced. Only the exact
    // text "1" turns the palette on; "1x" stays off although it begins with a 1.
    for (const Case c : {Case{"1", true}, {"0", false}, {"1x", false}, {"yes", false}, {"", false}}) {
        WriteFile("settings.ini", std::string("[settings]\nNight_palette=") + c.value + "\n");
        TfrmMain& w = Start();
        EXPECT_EQ(w.NightPalette1.get_active(), c.on) << c.value;
        EXPECT_EQ(w.ShownPicture() != w.Pixels()->Surface(), c.on) << c.value;
        Finish();
        // The file gets a plain 1 or 0 back, so an odd value such as "yes" is replaced by 0 at the
        // first exit.
        EXPECT_NE(ReadFile("settings.ini").find(std::string("Night_palette=") + (c.on ? "1" : "0")),
                  std::string::npos)
            << c.value;
    }
}

// How each value is read is the start settings' own (window_logic_test.cpp);
// here the window shows what they give.
TEST_F(MainWindow, OddSettingValuesGiveTheDocumentedDefaults) {
    WriteFile("settings.ini", "[SETTINGS]\nsurah_id=2\nAYAH_ID=300\nRepeat=∞\nVolume=150\n");
    TfrmMain& w = Start();
    EXPECT_EQ(w.State().CurrentSurah, 2);
    EXPECT_EQ(w.txtAyah.Text(), "1");
    EXPECT_EQ(w.txtRepeat.Text(), "∞");
    EXPECT_EQ(w.TrackBar1.get_value(), 100);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, OtherSectionsAndKeysOutliveTheWrite) {
    WriteFile("settings.ini", "[window]\nx=5\n\n[settings]\nSurah_id=9\nTheme=dark\n; a note\n");
    Start();
    // The write at exit has to merge into the existing file: the foreign section, the unknown key
    // and the comment line must come through unchanged.
    Finish();
    const std::string written = ReadFile("settings.ini");
    EXPECT_NE(written.find("[window]\nx=5\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Theme=dark\n"), std::string::npos) << written;
    EXPECT_NE(written.find("; a note\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Surah_id=9\n"), std::string::npos) << written;
}

TEST_F(MainWindow, ASettingsFileThatCannotBeWrittenIsReported) {
    WriteFile("settings.ini", "[settings]\nSurah_id=9\n");
    // The file is still readable at this point, so the only error to expect is the one from
    // writing at exit.
    Start();
    // Something that is not a file now stands in the settings file's place,
    // so it cannot be replaced, whoever runs the test.
    g_remove(InFolder("settings.ini").c_str());
    // A directory with a file in it can be neither replaced by renaming a file over it nor removed
    // as an empty one.
    g_mkdir(InFolder("settings.ini").c_str(), 0755);
    WriteFile("settings.ini/keep", "x");
    Finish();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings.ini"), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile("settings.ini/keep"), "x");
}

// A FIFO in the settings file's place would block start-up for ever if it
// were opened for reading; it is reported like a file that cannot be read,
// the window opens on the defaults, and the FIFO is still there afterwards.
TEST_F(MainWindow, ASettingsFileThatIsAFifoIsReportedAndLeftAlone) {
    ASSERT_EQ(mkfifo(InFolder("settings.ini").c_str(), 0600), 0);
    TfrmMain& w = Start();
    EXPECT_EQ(w.State().CurrentSurah, 5);
    Finish();
    // One report comes from reading at start-up and the other from the write at exit, which is
    // refused because the settings were never read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("not a regular file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("could not be read when it was opened"), std::string::npos) << errors[1];
    GStatBuf status;
    // `g_lstat` looks at the entry without opening it, so the check itself cannot block on the
    // FIFO.
    ASSERT_EQ(g_lstat(InFolder("settings.ini").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// What goes wrong at start-up is told once the window shows the page its
// selectors name, in the order it went wrong, and not in a box in front of a
// window that names one surah in its selector and another beside it.
TEST_F(MainWindow, StartUpReportsComeOnceTheWindowShowsItsPageAndInTheirOrder) {
    WriteFile("Audio/Qari\xFF/001001.mp3", "not really a recording");
    ASSERT_EQ(mkfifo(InFolder("settings.ini").c_str(), 0600), 0);
    struct Seen {
        std::string text;
        bool shown = false;
        bool activated = false;
        bool paged = false;
        std::string ayahCount;
    };
    std::vector<Seen> seen;
    SetErrorSink([this, &seen](const std::string& text) {
        errors.push_back(text);
        Seen at;
        at.text = text;
        // Until the window is made, the test has none.
        if (window) {
            at.shown = window->get_mapped();
            at.activated = window->State().FirstActivation;
            at.paged = window->Pixels() != nullptr;
            at.ayahCount = window->lblAyaCount.get_text();
        }
        seen.push_back(std::move(at));
    });
    TfrmMain& w = Start();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].text.find("Qari"), std::string::npos) << seen[0].text;
    EXPECT_NE(seen[1].text.find("not a regular file"), std::string::npos) << seen[1].text;
    for (const Seen& report : seen) {
        SCOPED_TRACE(report.text);
        EXPECT_TRUE(report.shown);
        EXPECT_TRUE(report.activated);
        EXPECT_TRUE(report.paged);
        EXPECT_EQ(report.ayahCount, "Aya Count: " + std::to_string(SurahAyahCountOf(w.State().CurrentSurah)));
    }
    Finish();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("could not be read when it was opened"), std::string::npos) << errors[2];
}

// Windows' Notepad saves in UTF-16: the window opens where that file says and
// the end writes it back in UTF-8 with the user's other lines.
TEST_F(MainWindow, AUtf16SettingsFileIsFollowedAndWrittenBackInUtf8) {
    const std::string text = "[settings]\r\nSurah_id=18\r\nAyah_id=10\r\nTheme=dark\r\n";
    gsize written = 0;
    gchar* utf16 = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-16LE", "UTF-8", nullptr,
                             &written, nullptr);
    ASSERT_NE(utf16, nullptr);
    WriteFile("settings.ini", "\xFF\xFE" + std::string(utf16, written));
    g_free(utf16);
    TfrmMain& w = Start();
    EXPECT_EQ(w.State().CurrentSurah, 18);
    EXPECT_EQ(w.State().CurrentAyah, 10);
    Finish();
    EXPECT_TRUE(errors.empty());
    const std::string saved = ReadFile("settings.ini");
    EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF[settings]\nSurah_id=18\nAyah_id=10\nTheme=dark\n")) << saved;
    EXPECT_EQ(saved.find("[settings]", 1), saved.find("[settings]")) << "one section: " << saved;
}

// The copies a save cut short by a kill left behind go at the next start.
TEST_F(MainWindow, AStartRemovesTheCopiesAnInterruptedSaveLeft) {
    WriteFile("settings.ini", "[settings]\nSurah_id=9\n");
    WriteFile("settings.ini.q7Rt2x", "[settings]\nSurah_id=8\n");
    WriteFile("settings.ini.bak", "mine");
    std::filesystem::last_write_time(InFolder("settings.ini.q7Rt2x"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    TfrmMain& w = Start();
    EXPECT_EQ(w.State().CurrentSurah, 9);
    EXPECT_FALSE(std::filesystem::exists(InFolder("settings.ini.q7Rt2x")));
    EXPECT_EQ(ReadFile("settings.ini.bak"), "mine");
    Finish();
}

}  // namespace
}  // namespace velmora::testing
