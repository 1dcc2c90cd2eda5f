// SPDX-License-Identifier: GPL-3.0-or-later
// Marking a memoriser's stumbles and following the reading in the real main
// window: a right click on a word and the page menu's items, the tint over
// the word's pixels at two zooms by day and by night, the marks after a
// restart and the list that goes to them, the pages read, and the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "bookmarks/missed_words_window.h"
#include "bookmarks/page_read_watch.h"
#include "bookmarks/reading_plan_window.h"
#include "corpus/ayah_tables.h"
#include "mushaf/hidden_words.h"
#include "mushaf/main_menu.h"
#include "mushaf/page_zoom.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora::testing {
namespace {

constexpr int kThrone = 262;  // 2:255

void Mark(TfrmMain& w, int ayahIndex) {
    const size_t line = static_cast<size_t>(ayahIndex - 1);
    w.ColorAyah(LineNumber(w.Tables().TXTSORANO[line]), LineNumber(w.Tables().TXTAYANO[line]), 0, false,
                true);
    RunPendingEvents(10);
}

// The word `word` of 2:255 on the shown page.
layout::WordBox WordOfThrone(TfrmMain& w, int word) {
    for (const layout::WordBox& box : HiddenWords::BoxesOf(w.State().CurrentPage)) {
        if (box.surah == 2 && box.ayah == 255 && box.word == word) return box;
    }
    ADD_FAILURE() << "no word " << word << " of 2:255 on page " << w.State().CurrentPage;
    return {};
}

// A right press in the middle of the word, as the mouse gives it; the page
// menu opens under it.
void RightPressOn(TfrmMain& w, const layout::WordBox& box) {
    GdkEvent* const event = gdk_event_new(GDK_BUTTON_PRESS);
    event->button.window = GDK_WINDOW(g_object_ref(w.Image1.get_window()->gobj()));
    event->button.button = GDK_BUTTON_SECONDARY;
    event->button.x = static_cast<double>(ScaledEdge((box.left + box.right) / 2, w.Zoom()));
    event->button.y = static_cast<double>(ScaledEdge((box.top + box.bottom) / 2, w.Zoom()));
    gdk_event_set_device(event,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    w.Image1.event(event);
    gdk_event_free(event);
    RunPendingEvents(10);
}

Gtk::MenuItem* PageMenuItem(TfrmMain& w, std::string_view caption) {
    for (Gtk::Widget* child : w.PagePopup.Menu.get_children()) {
        auto* item = dynamic_cast<Gtk::MenuItem*>(child);
        if (item && item->get_label() == Mnemonic(w.TranslateText(caption))) return item;
    }
    return nullptr;
}

// Right-clicks the word and chooses the page menu's item.
void ChooseOnWord(TfrmMain& w, const layout::WordBox& box, std::string_view caption) {
    RightPressOn(w, box);
    Gtk::MenuItem* item = PageMenuItem(w, caption);
    ASSERT_NE(item, nullptr) << caption;
    EXPECT_TRUE(w.PagePopup.Menu.get_visible());
    ASSERT_TRUE(item->is_sensitive()) << caption;
    item->activate();
    w.PagePopup.Menu.popdown();
    RunPendingEvents(10);
}

Cairo::RefPtr<Cairo::ImageSurface> DrawnPage(TfrmMain& w) {
    RunPendingEvents();
    return PaintedPage(w);
}

struct TintCount {
    int changedInside = 0, pixelsInside = 0, changedOutside = 0;
    int paperInside = 0, warmPaper = 0;  // paper pixels in the word's box, and those of the kind's colour
    int textFaded = 0;                   // text pixels that lost their contrast with the paper
};

// What changed between two drawings of the page, inside the word's box as
// shown at `rows` and outside it. By day the paper turns orange for a
// mistake (its green and blue lowered, blue the most, red kept) and lilac
// for a hesitation (its blue kept, red and green lowered, green the most).
TintCount Compare(const Cairo::RefPtr<Cairo::ImageSurface>& plain,
                  const Cairo::RefPtr<Cairo::ImageSurface>& tinted, const layout::WordBox& box, int rows,
                  bool mistake, bool night = false) {
    TintCount count;
    const double left = static_cast<double>(ScaledEdge(box.left, rows));
    const double right = static_cast<double>(ScaledEdge(box.right + 1, rows));
    const double top = static_cast<double>(ScaledEdge(box.top, rows));
    const double bottom = static_cast<double>(ScaledEdge(box.bottom + 1, rows));
    for (int y = 0; y < plain->get_height(); ++y) {
        const std::uint8_t* a = plain->get_data() + y * plain->get_stride();
        const std::uint8_t* b = tinted->get_data() + y * tinted->get_stride();
        for (int x = 0; x < plain->get_width(); ++x) {
            const std::uint8_t* p = a + 4 * x;
            const std::uint8_t* q = b + 4 * x;
            const bool same = std::memcmp(p, q, 4) == 0;
            // Pixels on the box's edge may be partly covered at a zoom.
            const bool inside = x >= left + 1 && x < right - 1 && y >= top + 1 && y < bottom - 1;
            const bool outside = x < left - 1 || x >= right + 1 || y < top - 1 || y >= bottom + 1;
            if (outside) count.changedOutside += !same;
            if (!inside) continue;
            ++count.pixelsInside;
            count.changedInside += !same;
            const bool paper = p[2] + p[1] + p[0] > 3 * 200;
            if (paper) {
                ++count.paperInside;
                const auto kept = [&](int channel) {
                    return static_cast<double>(q[channel]) / std::max<int>(p[channel], 1);
                };
                const double red = kept(2), green = kept(1), blue = kept(0);
                const bool warm = mistake ? red > 0.95 && green < 0.8 && blue < green - 0.1
                                          : blue > 0.95 && red < 0.95 && green < red - 0.05;
                count.warmPaper += warm;
            }
            // The text keeps its contrast: dark text by day stays dark, light text at night stays light.
            const int before = p[2] + p[1] + p[0], after = q[2] + q[1] + q[0];
            if (night ? before > 3 * 200 && after < before - 30 : before < 3 * 60 && after > before + 30)
                ++count.textFaded;
        }
    }
    return count;
}

using WordMarksInWindow = WindowTest;

TEST_F(WordMarksInWindow,
       ARightClickMarksTheWordUnderThePointerAndItsPixelsAreTintedAtEveryZoomByDayAndNight) {
    TfrmMain& w = Start();
    constexpr int kWord = 3;
    const struct {
        bool night;
        int rows;
    } cases[] = {
        {false, kNaturalRows}, {false, 2 * kNaturalRows}, {true, kNaturalRows}, {true, 2 * kNaturalRows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.night ? "night" : "day") + " at " + std::to_string(ZoomPercent(c.rows)) +
                     " %");
        if (w.NightPalette1.get_active() != c.night) w.NightPalette1.set_active(c.night);
        w.SetZoom(c.rows);
        Mark(w, kThrone);
        const layout::WordBox word = WordOfThrone(w, kWord);
        ASSERT_FALSE(w.Store().WordMarkAt(kThrone, kWord));
        const Cairo::RefPtr<Cairo::ImageSurface> plain = DrawnPage(w);

        // A hesitation first, then a mistake on the same word: a mistake's tint wins.
        ChooseOnWord(w, word, kMarkHesitationCaption);
        ASSERT_TRUE(w.Store().WordMarkAt(kThrone, kWord));
        EXPECT_EQ(w.Store().WordMarkAt(kThrone, kWord)->hesitations, 1);
        const TintCount hesitated = Compare(plain, DrawnPage(w), word, c.rows, false, c.night);
        EXPECT_EQ(hesitated.changedOutside, 0);
        EXPECT_GT(hesitated.changedInside, hesitated.pixelsInside / 2);
        if (!c.night) {
            EXPECT_GT(hesitated.warmPaper, hesitated.paperInside * 9 / 10) << "lilac paper";
        }

        ChooseOnWord(w, word, kMarkMistakeCaption);
        ChooseOnWord(w, word, kMarkMistakeCaption);
        EXPECT_EQ(w.Store().WordMarkAt(kThrone, kWord)->mistakes, 2);
        const TintCount missed = Compare(plain, DrawnPage(w), word, c.rows, true, c.night);
        EXPECT_EQ(missed.changedOutside, 0);
        EXPECT_GT(missed.changedInside, missed.pixelsInside / 2);
        EXPECT_EQ(missed.textFaded, 0) << "the text stays as clear as it was";
        if (c.night) {
            EXPECT_GT(missed.changedInside, missed.pixelsInside * 9 / 10);
        } else {
            EXPECT_GT(missed.warmPaper, missed.paperInside * 9 / 10) << "orange paper";
        }

        // Each clear takes one off, the last kind first; the page is as it was at the end.
        ChooseOnWord(w, word, kClearMarkCaption);
        EXPECT_EQ(w.Store().WordMarkAt(kThrone, kWord)->mistakes, 1);
        ChooseOnWord(w, word, kClearMarkCaption);
        ChooseOnWord(w, word, kClearMarkCaption);
        EXPECT_FALSE(w.Store().WordMarkAt(kThrone, kWord));
        const Cairo::RefPtr<Cairo::ImageSurface> cleared = DrawnPage(w);
        EXPECT_EQ(Compare(plain, cleared, word, c.rows, true).changedInside, 0);
        // With nothing marked there is nothing to clear.
        RightPressOn(w, word);
        ASSERT_NE(PageMenuItem(w, kClearMarkCaption), nullptr);
        EXPECT_FALSE(PageMenuItem(w, kClearMarkCaption)->is_sensitive());
        w.PagePopup.Menu.popdown();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WordMarksInWindow, APressOffTheWordsMarksNothing) {
    TfrmMain& w = Start();
    Mark(w, kThrone);
    layout::WordBox margin;
    margin.left = margin.right = 2;
    margin.top = margin.bottom = 2;
    RightPressOn(w, margin);
    ASSERT_NE(PageMenuItem(w, kMarkMistakeCaption), nullptr);
    EXPECT_FALSE(PageMenuItem(w, kMarkMistakeCaption)->is_sensitive());
    EXPECT_FALSE(PageMenuItem(w, kMarkHesitationCaption)->is_sensitive());
    w.PagePopup.Menu.popdown();
    EXPECT_TRUE(w.Store().WordMarks().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WordMarksInWindow, AMarkSurvivesARestartAndTheListOfTheMostMissedGoesToIt) {
    {
        TfrmMain& w = Start();
        Mark(w, kThrone);
        ChooseOnWord(w, WordOfThrone(w, 5), kMarkMistakeCaption);
        ChooseOnWord(w, WordOfThrone(w, 2), kMarkHesitationCaption);
        Finish();
    }
    TfrmMain& w = Start();
    Mark(w, 1);
    EXPECT_TRUE(w.Marks().PageMarks().empty());
    w.MissedWords1Click();
    RunPendingEvents();
    TfrmMissedWords* list = w.Marks().MissedWordsWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->get_visible());
    EXPECT_EQ(list->ShownWordAyahs(), (std::vector<int>{kThrone, kThrone}));
    EXPECT_EQ(list->ShownAyahs(), (std::vector<int>{kThrone}));
    EXPECT_FALSE(list->lblEmpty.get_visible());
    list->lstWords.row_activated(Gtk::TreeModel::Path("0"), *list->lstWords.get_column(0));
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentAyahIndex, kThrone);
    const std::vector<TintedWord>& marks = w.Marks().PageMarks();
    ASSERT_EQ(marks.size(), 2u);
    const layout::WordBox fifth = WordOfThrone(w, 5);
    EXPECT_EQ(std::count(marks.begin(), marks.end(),
                         TintedWord{fifth.left, fifth.top, fifth.right, fifth.bottom, true}),
              1);
    // The ayahs' list goes there too.
    Mark(w, 1);
    list->lstAyahs.row_activated(Gtk::TreeModel::Path("0"), *list->lstAyahs.get_column(0));
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentAyahIndex, kThrone);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WordMarksInWindow, APageShownLongEnoughOrRecitedIsReadAndThePlanShowsTodaysPortion) {
    TfrmMain& w = Start();
    const auto now = [] { return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC; };
    const auto pagesToday = [&] {
        std::vector<int> pages;
        for (const PageRead& read : w.Store().PagesRead()) {
            if (read.day == Today()) pages.push_back(read.page);
        }
        return pages;
    };
    Mark(w, 1);  // page 1
    Mark(w, 8);  // page 2, the first only leafed past
    w.Marks().CheckPageRead(now() + PageReadWatch::kPageReadSeconds / 2);
    EXPECT_EQ(pagesToday(), std::vector<int>{});
    w.Marks().CheckPageRead(now() + PageReadWatch::kPageReadSeconds);
    EXPECT_EQ(pagesToday(), std::vector<int>{2});
    // A recited ayah's page counts at once.
    w.AyahRecited(2, 255);
    EXPECT_EQ(pagesToday(), (std::vector<int>{2, 42}));

    w.ReadingPlan1Click();
    RunPendingEvents();
    TfrmReadingPlan* plan = w.Marks().ReadingPlanWindow();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->lblPortion.get_text(), w.TranslateText(kNoPlanText));
    plan->spnCount.set_value(2);
    plan->cmbKind.set_active(1);  // pages a day
    plan->txtStart.set_text(Today());
    plan->btnStartClick();
    EXPECT_EQ(w.Store().Plan(), (ReadingPlan{Today(), ReadingPlan::Kind::PagesPerDay, 2}));
    EXPECT_EQ(plan->lblPortion.get_text(), "Today's portion: page 1 to page 2");
    EXPECT_EQ(plan->lblDay.get_text(), "Day 1 of 302");
    EXPECT_EQ(plan->barAlong.get_text(), "2 of 604 pages read");
    EXPECT_EQ(plan->lblDays.get_text(), "Days done: 0, missed: 0");
    EXPECT_EQ(plan->lblToday.get_text(), "Pages read today: 2");
    // The portion's first page opens; shown long enough, the day is done.
    plan->btnOpenClick();
    RunPendingEvents();
    EXPECT_EQ(w.State().CurrentPage, 1);
    w.Marks().CheckPageRead(now() + PageReadWatch::kPageReadSeconds);
    EXPECT_EQ(plan->lblDays.get_text(), "Days done: 1, missed: 0");
    // A start that is no date changes nothing and says why.
    plan->txtStart.set_text("tomorrow");
    plan->btnStartClick();
    EXPECT_EQ(w.Store().Plan()->start, Today());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2027-01-03"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace velmora::testing
