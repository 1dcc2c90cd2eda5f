// SPDX-License-Identifier: GPL-3.0-or-later
// Two pages side by side in the real main window: which page stands on each
// side, what each side shows, turning both, presses on the facing page, the
// zoom fitted to the pair, a window too narrow for it, and the setting that
// remembers the choice.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "corpus/ayah_tables.h"
#include "corpus/page_picture.h"
#include "mushaf/hidden_words.h"
#include "mushaf/night_palette.h"
#include "mushaf/page_click.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_mark.h"
#include "mushaf/page_zoom.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Wide enough for two pages at 100 %: the page area is over 1053 pixels wide.
constexpr int kWideWidth = 1280;
constexpr int kWideHeight = 1000;

class TwoPages : public WindowTest {
protected:
    // The window, wide, with two pages chosen in the View menu.
    TfrmMain& StartWide() {
        TfrmMain& w = Start();
        w.resize(kWideWidth, kWideHeight);
        RunPendingEvents(200);
        w.TwoPages1.activate();
        RunPendingEvents(100);
        return w;
    }
};

// What a page view puts on the screen, painted as the toolkit paints it.
Cairo::RefPtr<Cairo::ImageSurface> Painted(Gtk::Widget& view) {
    const Cairo::RefPtr<Cairo::ImageSurface> surface = Cairo::ImageSurface::create(
        Cairo::FORMAT_ARGB32, view.get_allocated_width(), view.get_allocated_height());
    const Cairo::RefPtr<Cairo::Context> cr = Cairo::Context::create(surface);
    gtk_widget_draw(view.gobj(), cr->cobj());
    surface->flush();
    return surface;
}

// Whether `painted` holds exactly the pixels of `expected`.
bool SamePixels(const Cairo::RefPtr<Cairo::ImageSurface>& painted, const PagePixels& expected) {
    if (painted->get_width() != expected.Width() || painted->get_height() != expected.Height()) return false;
    for (int y = 0; y < expected.Height(); ++y) {
        if (std::memcmp(painted->get_data() + static_cast<size_t>(y) * painted->get_stride(),
                        expected.Data() + static_cast<size_t>(y) * expected.Stride(),
                        static_cast<size_t>(expected.Width()) * 4) != 0) {
            return false;
        }
    }
    return true;
}

int LeftEdge(TfrmMain& w, Gtk::Widget& widget) {
    return InWindow(w, widget).get_x();
}

void ClickOn(Gtk::Widget& view, int x, int y, guint button = 1) {
    GdkEvent* const event = gdk_event_new(GDK_BUTTON_PRESS);
    event->button.window = GDK_WINDOW(g_object_ref(view.get_window()->gobj()));
    event->button.button = button;
    event->button.x = x;
    event->button.y = y;
    gdk_event_set_device(event,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(view.gobj(), event);
    gdk_event_free(event);
    RunPendingEvents(10);
}

TEST_F(TwoPages, TheOddPageStandsOnTheRightTheMarkOnTheAyahsPageAndEachSideShowsItsPicture) {
    const struct {
        int surah, ayah;
        int marked, facing;
    } cases[] = {
        {1, 1, 1, 2}, {2, 1, 2, 1}, {2, 6, 3, 4}, {2, 20, 4, 3}, {3, 1, 50, 49}, {114, 1, 604, 603},
    };
    TfrmMain& w = StartWide();
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.surah) + ":" + std::to_string(c.ayah);
        w.ColorAyah(c.surah, c.ayah, 0, false, true);
        RunPendingEvents();
        EXPECT_EQ(w.State().CurrentPage, c.marked) << what;
        ASSERT_EQ(w.FacingPageShown(), c.facing) << what;
        ASSERT_TRUE(w.FacingImage.get_visible()) << what;
        // The odd page on the right in the window, the even one on its left.
        const bool markedOnRight = c.marked % 2 == 1;
        EXPECT_EQ(LeftEdge(w, w.Image1) > LeftEdge(w, w.FacingImage), markedOnRight) << what;
        // Side by side, the fold between them, neither page cut.
        Gtk::Widget& left = markedOnRight ? static_cast<Gtk::Widget&>(w.FacingImage) : w.Image1;
        Gtk::Widget& right = markedOnRight ? static_cast<Gtk::Widget&>(w.Image1) : w.FacingImage;
        EXPECT_GT(LeftEdge(w, right), LeftEdge(w, left) + left.get_allocated_width()) << what;
        EXPECT_LE(LeftEdge(w, right) + right.get_allocated_width(),
                  LeftEdge(w, w.ScrollBox1) + w.ScrollBox1.get_allocated_width())
            << what;
        EXPECT_GE(LeftEdge(w, left), LeftEdge(w, w.ScrollBox1)) << what;

        // The marked side shows the marked page, the other side the facing
        // page's own picture, unmarked.
        std::optional<PagePixels> marked = LoadPagePixels(c.marked);
        ASSERT_TRUE(marked);
        ColorLines(PixelView{marked->Data(), marked->Width(), marked->Height(), marked->Stride()},
                   *LinesToMark(w.Tables(), *AyahIndexOf(w.Tables(), c.surah, c.ayah), false));
        EXPECT_TRUE(SamePixels(Painted(w.Image1), *marked)) << what;
        const std::optional<PagePixels> facing = LoadPagePixels(c.facing);
        ASSERT_TRUE(facing);
        EXPECT_TRUE(SamePixels(Painted(w.FacingImage), *facing)) << what;
    }

    // By night both pages are in the night's colours.
    w.NightPalette1.activate();
    RunPendingEvents();
    std::optional<PagePixels> day = LoadPagePixels(603);
    std::optional<PagePixels> night = PagePixels::Blank(day->Width(), day->Height());
    ASSERT_TRUE(night);
    PaintNight(PixelView{day->Data(), day->Width(), day->Height(), day->Stride()},
               PixelView{night->Data(), night->Width(), night->Height(), night->Stride()});
    EXPECT_TRUE(SamePixels(Painted(w.FacingImage), *night));
    w.NightPalette1.activate();
    RunPendingEvents();
    EXPECT_TRUE(SamePixels(Painted(w.FacingImage), *day));
    EXPECT_TRUE(errors.empty());
}

// Reciting from memory, the page after the marked one gives nothing away:
// its words are hidden as the marked page's are; the page before shows whole.
TEST_F(TwoPages, TheHiddenTextStaysHiddenOnTheFacingPage) {
    TfrmMain& w = StartWide();
    w.HideText1.activate();
    RunPendingEvents();
    const struct {
        int surah, ayah;
        int facing;
        bool hides;
    } cases[] = {{2, 6, 4, true}, {2, 20, 3, false}, {1, 1, 2, true}, {2, 1, 1, false}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.surah) + ":" + std::to_string(c.ayah);
        w.ColorAyah(c.surah, c.ayah, 0, false, true);
        RunPendingEvents();
        ASSERT_EQ(w.FacingPageShown(), c.facing) << what;
        std::optional<PagePixels> expected = LoadPagePixels(c.facing);
        ASSERT_TRUE(expected);
        const int painted = PaintHiddenWords(
            PixelView{expected->Data(), expected->Width(), expected->Height(), expected->Stride()},
            HiddenWords::BoxesOf(c.facing), w.Hiding(), kNaturalRows);
        EXPECT_EQ(painted > 0, c.hides) << what;
        EXPECT_TRUE(SamePixels(Painted(w.FacingImage), *expected)) << what;
    }
    // Revealed again, the facing page shows whole.
    w.ColorAyah(2, 6, 0, false, true);
    w.HideText1.activate();
    RunPendingEvents();
    EXPECT_TRUE(SamePixels(Painted(w.FacingImage), *LoadPagePixels(4)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TwoPages, PageDownAndUpTurnBothPages) {
    const struct {
        int surah, ayah;  // the marked ayah before the key
        int step;
        int page;  // the marked page after it: the right-hand page of the pair
    } cases[] = {
        {2, 6, 1, 5},       // on the right-hand page
        {2, 20, 1, 5},      // on the left-hand page
        {2, 20, -1, 1},     // back from the left-hand page
        {3, 1, -1, 47},     // page 50 back to pages 47 and 48
        {1, 1, -1, 1},      // no pair before the first
        {114, 1, 1, 604},   // none after the last
        {113, 1, -1, 601},  // page 604's pair back
    };
    TfrmMain& w = StartWide();
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.surah) + ":" + std::to_string(c.ayah) + " " +
                                 (c.step > 0 ? "Page Down" : "Page Up");
        w.ColorAyah(c.surah, c.ayah, 0, false, true);
        RunPendingEvents();
        if (c.step > 0) {
            w.NextPageKey();
        } else {
            w.PreviousPageKey();
        }
        RunPendingEvents();
        EXPECT_EQ(w.State().CurrentPage, c.page) << what;
        EXPECT_EQ(w.FacingPageShown(), c.page % 2 == 1 ? c.page + 1 : c.page - 1) << what;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TwoPages, APressOnTheFacingPageMarksTheAyahUnderIt) {
    const struct {
        int surah, ayah;  // marked first
        int x, y;         // the press on the facing page, in its picture's pixels
    } presses[] = {
        {2, 6, 400, 30},    // page 4's first line, from page 3
        {2, 6, 100, 500},   // further down page 4
        {2, 20, 480, 150},  // page 3, from page 4
        {2, 20, 30, 870},   // page 3's last line
        {1, 1, 300, 400},   // page 2, from page 1
    };
    TfrmMain& w = StartWide();
    for (const auto& p : presses) {
        const std::string what = std::to_string(p.surah) + ":" + std::to_string(p.ayah) + " (" +
                                 std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        w.ColorAyah(p.surah, p.ayah, 0, false, true);
        RunPendingEvents();
        const std::optional<int> facing = w.FacingPageShown();
        ASSERT_TRUE(facing) << what;
        const std::optional<int> want = ClickedAyah(w.Tables(), *facing, p.x, p.y);
        ASSERT_TRUE(want) << what;
        // A right press marks nothing.
        const int before = w.State().CurrentAyahIndex;
        ClickOn(w.FacingImage, p.x, p.y, 3);
        EXPECT_EQ(w.State().CurrentAyahIndex, before) << what;
        ClickOn(w.FacingImage, p.x, p.y);
        EXPECT_EQ(w.State().CurrentAyahIndex, *want) << what;
        EXPECT_EQ(w.State().CurrentPage, *facing) << what;
        // The pair stays where it was: the page pressed is now the marked one.
        EXPECT_EQ(LeftEdge(w, w.Image1) > LeftEdge(w, w.FacingImage), *facing % 2 == 1) << what;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TwoPages, AWindowTooNarrowForThePairAtTheZoomShowsOnePageAndFittingFitsThePair) {
    TfrmMain& w = StartWide();
    w.ColorAyah(2, 6, 0, false, true);
    RunPendingEvents();
    ASSERT_EQ(w.FacingPageShown(), 4);
    const struct {
        const char* what;
        std::function<void()> act;
        bool pair;
    } steps[] = {
        {"zoomed in past the width", [&] { w.ZoomIn1.activate(); }, false},
        {"back to the natural size", [&] { w.ActualSize1.activate(); }, true},
        {"the window narrowed", [&] { w.resize(900, kWideHeight); }, false},
        {"the width fitted in the narrow window", [&] { w.FitWidth1.activate(); }, true},
        {"widened again, still fitted", [&] { w.resize(kWideWidth, kWideHeight); }, true},
        {"the height fitted", [&] { w.FitHeight1.activate(); }, true},
        {"the choice turned off", [&] { w.TwoPages1.activate(); }, false},
        {"and on", [&] { w.TwoPages1.activate(); }, true},
    };
    for (const auto& step : steps) {
        step.act();
        RunPendingEvents(200);
        EXPECT_EQ(w.FacingPageShown().has_value(), step.pair) << step.what;
        EXPECT_EQ(w.FacingImage.get_visible(), step.pair) << step.what;
        EXPECT_EQ(w.State().CurrentPage, 3) << step.what;
        const int box = w.ScrollBox1.get_allocated_width();
        if (step.pair) {
            // Both pages whole in the box, at the same zoom.
            EXPECT_EQ(w.FacingImage.get_allocated_width(), w.Image1.get_allocated_width()) << step.what;
            EXPECT_EQ(w.FacingImage.get_allocated_height(), w.Image1.get_allocated_height()) << step.what;
            EXPECT_LE(2 * w.Image1.get_allocated_width() + 21, box) << step.what;
        } else {
            EXPECT_GT(2 * w.Image1.get_allocated_width() + 12 + 21, box) << step.what;
        }
    }
    // Fitted to the width, a step larger would no longer hold the pair.
    w.FitWidth1.activate();
    RunPendingEvents(200);
    EXPECT_GT(2 * static_cast<int>(ScaledEdge(510, w.Zoom() + 1)) + 12 + 21,
              w.ScrollBox1.get_allocated_width());
    // Fitted to the height, the pair's whole height is in view and the pair
    // whole in the width: a step larger would break one or the other.
    w.FitHeight1.activate();
    RunPendingEvents(200);
    ASSERT_TRUE(w.FacingPageShown());
    EXPECT_LE(w.Image1.get_allocated_height(), w.ScrollBox1.get_allocated_height());
    EXPECT_TRUE(
        static_cast<int>(ScaledEdge(15 * kLineHeight, w.Zoom() + 1)) > w.ScrollBox1.get_allocated_height() ||
        2 * static_cast<int>(ScaledEdge(510, w.Zoom() + 1)) + 12 + 21 > w.ScrollBox1.get_allocated_width())
        << w.Zoom();
    // In a window with room to spare across, the height is what limits it.
    w.resize(1280, 700);
    RunPendingEvents(200);
    EXPECT_EQ(w.Zoom(), FitHeight(w.ScrollBox1.get_allocated_height()));
    EXPECT_TRUE(w.FacingPageShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TwoPages, TheChoiceIsRememberedAcrossARestart) {
    {
        TfrmMain& w = StartWide();
        EXPECT_TRUE(w.TwoPages1.get_active());
        Finish();
    }
    EXPECT_NE(ReadFile("settings.ini").find("\nTwo_pages=1\n"), std::string::npos)
        << ReadFile("settings.ini");
    const struct {
        const char* value;
        bool on;
    } values[] = {{"1", true}, {"0", false}, {"yes", false}, {"true", false}, {"", false}, {"2", false}};
    for (const auto& v : values) {
        WriteFile("settings.ini",
                  std::string("[settings]\nSurah_id=2\nAyah_id=6\nWindow_left=0\nWindow_top=0\n"
                              "Window_width=") +
                      std::to_string(kWideWidth) + "\nWindow_height=" + std::to_string(kWideHeight) +
                      "\nTwo_pages=" + v.value + "\n");
        TfrmMain& w = Start();
        RunPendingEvents(200);
        EXPECT_EQ(w.TwoPages1.get_active(), v.on) << v.value;
        EXPECT_EQ(w.FacingPageShown(), v.on ? std::optional<int>(4) : std::nullopt) << v.value;
        Finish();
        EXPECT_NE(ReadFile("settings.ini").find(std::string("\nTwo_pages=") + (v.on ? "1" : "0") + "\n"),
                  std::string::npos)
            << v.value;
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
