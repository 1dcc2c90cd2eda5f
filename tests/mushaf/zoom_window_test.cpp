// SPDX-License-Identifier: GPL-3.0-or-later
// The page's zoom in the real main window: the View menu, the keys and the
// wheel, the page and its mark at the zoom, presses and scrolling there, and
// the setting that remembers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "corpus/ayah_tables.h"
#include "mushaf/page_click.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Drives a real window through its zoom and checks the outcome in its public state, its picture
// and its scroll positions. Zoom is counted in rows per text line: 60 rows is the natural size, 90
// is 150 percent, 120 is double. PressKey and Wheel feed made-up events to GTK, while PaintedRows
// and ShowsPageRows paint the page view off screen and compare it with the window's own picture.
// Tests that look at partly drawn pages depend on order, because running pending events or reading
// that picture completes the lines still waiting.
class Zoom : public WindowTest {};

// Sends one key press through GTK's main dispatch, so shortcuts are found as they are for a typed
// key. The event carries no hardware key code; keyval and state alone tell which key it is.
void PressKey(TfrmMain& w, guint keyval, guint state) {
    GdkEvent* const event = gdk_event_new(GDK_KEY_PRESS);
    // Freeing the event releases its window, so the event needs a reference of its own.
    event->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
    event->key.keyval = keyval;
    event->key.state = state;
    // GTK looks up input grabs by the event's device, so a made-up event has to name one.
    gdk_event_set_device(event,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(event);
    gdk_event_free(event);
    RunPendingEvents(10);
}

// Hands a scroll event straight to the scroll box, wherever the pointer is. deltaY counts only
// with GDK_SCROLL_SMOOTH, where a negative value means up.
void Wheel(TfrmMain& w, GdkScrollDirection direction, guint state, double deltaY = 0) {
    GdkEvent* const event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(w.ScrollBox1.get_window()->gobj()));
    event->scroll.direction = direction;
    event->scroll.delta_y = deltaY;
    event->scroll.state = state;
    gdk_event_set_device(event,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(GTK_WIDGET(w.ScrollBox1.gobj()), event);
    gdk_event_free(event);
    RunPendingEvents(10);
}

TEST_F(Zoom, TheViewMenuTheKeysAndTheWheelZoom) {
    TfrmMain& w = Start();
    const auto accel = ShownShortcut;
    EXPECT_EQ(accel(w.ZoomIn1), std::pair(guint{GDK_KEY_plus}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(accel(w.ZoomOut1), std::pair(guint{GDK_KEY_minus}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(accel(w.ActualSize1), std::pair(guint{GDK_KEY_0}, guint{GDK_CONTROL_MASK}));
    EXPECT_EQ(w.ZoomIn1.get_label(), "Zoom _in");
    EXPECT_EQ(w.FitHeight1.get_label(), "Fit _height");
    EXPECT_EQ(w.Zoom(), kNaturalRows);

    // One action and the zoom expected after it. The steps build on each other: 60 goes to 66, 75
    // and 90, plain plus leaves 90, minus gives 75 and Control with 0 returns to 60. Moving or
    // adding a step changes what the later ones must expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        int rows;
    };
    const Step steps[] = {
        {"Control and plus", [&] { PressKey(w, GDK_KEY_plus, GDK_CONTROL_MASK | GDK_SHIFT_MASK); }, 66},
        {"Control and the key under plus", [&] { PressKey(w, GDK_KEY_equal, GDK_CONTROL_MASK); }, 75},
        {"Control and the keypad's plus", [&] { PressKey(w, GDK_KEY_KP_Add, GDK_CONTROL_MASK); }, 90},
        {"plus alone", [&] { PressKey(w, GDK_KEY_plus, 0); }, 90},
        {"Control and minus", [&] { PressKey(w, GDK_KEY_minus, GDK_CONTROL_MASK); }, 75},
        {"Control and 0", [&] { PressKey(w, GDK_KEY_0, GDK_CONTROL_MASK); }, 60},
        {"Zoom out in the menu", [&] { w.ZoomOut1.activate(); }, 54},
        {"Zoom in in the menu", [&] { w.ZoomIn1.activate(); }, 60},
        {"the wheel up with Control", [&] { Wheel(w, GDK_SCROLL_UP, GDK_CONTROL_MASK); }, 66},
        {"the wheel down with Control", [&] { Wheel(w, GDK_SCROLL_DOWN, GDK_CONTROL_MASK); }, 60},
        {"the wheel alone scrolls", [&] { Wheel(w, GDK_SCROLL_DOWN, 0); }, 60},
        {"a touchpad's small scroll is no step yet",
         [&] { Wheel(w, GDK_SCROLL_SMOOTH, GDK_CONTROL_MASK, -0.4); }, 60},
        {"two more make a whole unit",
         [&] {
             // With the step before, the deltas add up to -1.2, which passes one whole unit and
             // zooms in once, from 60 to 66. The next step's single +1 must still bring it back to
             // 60, so the leftover -0.2 may not hold that notch back.
             Wheel(w, GDK_SCROLL_SMOOTH, GDK_CONTROL_MASK, -0.4);
             Wheel(w, GDK_SCROLL_SMOOTH, GDK_CONTROL_MASK, -0.4);
         },
         66},
        {"a wheel's notch in smooth scrolling", [&] { Wheel(w, GDK_SCROLL_SMOOTH, GDK_CONTROL_MASK, 1); },
         60},
        {"Actual size in the menu",
         [&] {
             // The zoom is already 60 here, so without zooming in first the step would pass even
             // if the menu item did nothing.
             w.ZoomIn1.activate();
             w.ActualSize1.activate();
         },
         60},
    };
    for (const Step& step : steps) {
        step.act();
        RunPendingEvents();
        EXPECT_EQ(w.Zoom(), step.rows) << step.what;
        ASSERT_TRUE(w.Pixels());
        // The widget must take the new picture's width at every step, otherwise the zoom value
        // would have changed without the page following.
        EXPECT_EQ(w.Image1.get_width(), w.Pixels()->Width()) << step.what;
    }

    // Fitted, the page's width or its whole height fits the page area.
    w.FitHeight1.activate();
    RunPendingEvents();
    EXPECT_LE(w.Pixels()->Height(), w.ScrollBox1.get_allocated_height()) << "page 117 has 15 lines";
    EXPECT_GT(w.Pixels()->Height() + 15, w.ScrollBox1.get_allocated_height());
    w.FitWidth1.activate();
    RunPendingEvents();
    // At least 21 pixels of the area's width must stay free beside the page. Only this upper limit
    // is checked, not that the next zoom would be too wide.
    EXPECT_LE(w.Pixels()->Width() + 21, w.ScrollBox1.get_allocated_width());
    EXPECT_TRUE(errors.empty());
}

// The page with its mark at each zoom is the page drawn at that size with
// the mark of the same lines.
TEST_F(Zoom, ShowsThePageAndItsMarkAtTheZoom) {
    struct Case {
        int surah, ayah;
        bool basmala;
    };
    const Case cases[] = {{2, 6, false}, {2, 1, true}, {2, 25, false}, {3, 1, true}};
    TfrmMain& w = Start();
    // A drawing apart from the window's, so the expected picture owes nothing to the window's
    // earlier zooms or marks.
    PageDrawing drawing;
    for (const int rows : {kNaturalRows, 90, 120}) {
        w.SetZoom(rows);
        for (const Case& c : cases) {
            w.ColorAyah(c.surah, c.ayah, 0, c.basmala, true);
            const std::optional<int> index = AyahIndexOf(w.Tables(), c.surah, c.ayah);
            ASSERT_TRUE(index);
            // The page is read from the state after ColorAyah, which has moved the window to the
            // ayah's page.
            std::optional<PagePixels> expected = drawing.DayPixels(w.State().CurrentPage, rows);
            ASSERT_TRUE(expected);
            // The mark is painted into the expected picture's own pixels, from the same lines and
            // basmala choice that the window was given.
            ColorLines(PixelView{expected->Data(), expected->Width(), expected->Height(), expected->Stride()},
                       *LinesToMark(w.Tables(), *index, c.basmala), rows);
            const PagePixels& shown = *w.Pixels();
            // The sizes must agree before the bytes are compared, as the length given to memcmp
            // comes from the shown picture alone.
            ASSERT_EQ(shown.Width(), expected->Width());
            ASSERT_EQ(shown.Height(), expected->Height());
            EXPECT_EQ(std::memcmp(shown.Data(), expected->Data(),
                                  static_cast<size_t>(shown.Stride()) * shown.Height()),
                      0)
                << c.surah << ":" << c.ayah << (c.basmala ? " (basmala)" : "") << " at " << rows << " rows";
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Zoom, APressMarksTheAyahUnderThePointerAtTheZoom) {
    TfrmMain& w = Start();
    // A point in the picture at its natural size, where a line is 60 rows high: y 870 lies in the
    // fifteenth line, rows 840 to 899.
    struct Point {
        int x, y;
    };
    // Page 3: the first lines of surah 2, several ayahs to a line.
    const Point points[] = {{400, 30}, {100, 90}, {480, 150}, {250, 400}, {30, 870}, {300, 610}};
    for (const int rows : {kNaturalRows, 90, 120}) {
        w.SetZoom(rows);
        for (const Point& p : points) {
            // Each press starts from the same page and mark, so a press without effect shows up
            // wherever the wanted ayah is another one.
            w.ColorAyah(2, 6, 0, false, true);
            // The wanted ayah is looked up at the natural size, which makes the answer independent
            // of the zoom being tested.
            const std::optional<int> want = ClickedAyah(w.Tables(), 3, p.x, p.y);
            ASSERT_TRUE(want);
            // The middle of the picture pixel's span as shown.
            const int x = static_cast<int>((ScaledEdge(p.x, rows) + ScaledEdge(p.x + 1, rows) - 1) / 2);
            // The span runs from the point's own edge to one before the next edge. At 120 rows,
            // picture row 30 is shown as rows 60 and 61, and (60 + 62 - 1) / 2 gives 60.
            const int y = static_cast<int>((ScaledEdge(p.y, rows) + ScaledEdge(p.y + 1, rows) - 1) / 2);
            w.Image1MouseDown(1, x, y);
            EXPECT_EQ(w.State().CurrentAyahIndex, *want)
                << "(" << p.x << ", " << p.y << ") at " << rows << " rows";
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Zoom, TheMarkedLinesComeIntoView) {
    // Started zoomed, the remembered ayah's start is in view, across too.
    WriteFile("settings.ini", "[settings]\nSurah_id=3\nAyah_id=1\nZoom=150\n");
    TfrmMain& w = Start();
    RunPendingEvents(200);
    {
        const Glib::RefPtr<Gtk::Adjustment> horizontal = w.ScrollBox1.get_hadjustment();
        // At 90 rows column 510 lands at 765. It is the right end of the ayah's piece, so the view
        // has to begin left of it and reach at least that far.
        const double start = static_cast<double>(ScaledEdge(510, 90));  // 3:1 begins its line
        EXPECT_LT(horizontal->get_value(), start);
        EXPECT_GE(horizontal->get_value() + horizontal->get_page_size(), start) << "at start-up";
    }
    struct Case {
        int surah, ayah, rows;
    };
    // Page 3's last lines and first line, page 50's middle, in turn.
    const Case cases[] = {{2, 16, 120}, {2, 6, 120}, {2, 16, 90}, {3, 7, 240},
                          {3, 1, 240},  {3, 2, 240}, {2, 16, 69}};
    for (const Case& c : cases) {
        w.SetZoom(c.rows);
        w.ColorAyah(c.surah, c.ayah, 0, false, true);
        RunPendingEvents();
        const std::optional<int> index = AyahIndexOf(w.Tables(), c.surah, c.ayah);
        const MarkedLines lines = *LinesToMark(w.Tables(), *index, false);
        const Glib::RefPtr<Gtk::Adjustment> vertical = w.ScrollBox1.get_vadjustment();
        const double top = static_cast<double>(ScaledEdge((lines.firstLine - 1) * kLineHeight, c.rows));
        const double bottom = static_cast<double>(ScaledEdge(lines.lastLine * kLineHeight, c.rows));
        EXPECT_LE(vertical->get_value(), top) << c.surah << ":" << c.ayah << " at " << c.rows << " rows";
        // A mark taller than the view cannot fit whole. The smaller bound then asks only for a
        // view's height from the mark's top, and together with the check above this means the view
        // starts exactly at the top.
        EXPECT_GE(vertical->get_value() + vertical->get_page_size(),
                  std::min(bottom, top + vertical->get_page_size()))
            << c.surah << ":" << c.ayah << " at " << c.rows << " rows";
        // Across, the ayah's start (the right end of its first line's piece).
        const Glib::RefPtr<Gtk::Adjustment> horizontal = w.ScrollBox1.get_hadjustment();
        const double start = static_cast<double>(ScaledEdge(lines.firstX, c.rows));
        // Strictly less, since a view beginning at the edge itself would show only what lies right
        // of the ayah.
        EXPECT_LT(horizontal->get_value(), start) << c.surah << ":" << c.ayah << " at " << c.rows << " rows";
        EXPECT_GE(horizontal->get_value() + horizontal->get_page_size(), start)
            << c.surah << ":" << c.ayah << " at " << c.rows << " rows";
    }
    EXPECT_TRUE(errors.empty());
}

// What the page view paints of the rows the scroll box shows, after the
// toolkit's layout, as a frame does: the page's full width.
Glib::RefPtr<Gdk::Pixbuf> PaintedRows(TfrmMain& w) {
    // Settles the pending layout without running the main loop, so lines waiting for idle time are
    // not drawn by this step.
    w.check_resize();
    const int width = w.Image1.get_allocated_width(), height = w.ScrollBox1.get_allocated_height();
    const auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    const auto cr = Cairo::Context::create(surface);
    // Moves the page up by the scroll position, so the first row in view lands on row 0 of the
    // surface and the surface's height cuts off what lies below the view.
    cr->translate(0, -w.ScrollBox1.get_vadjustment()->get_value());
    gtk_widget_draw(GTK_WIDGET(w.Image1.gobj()), cr->cobj());
    // Cairo may hold back drawing, so it is flushed before the pixels are read into the pixbuf.
    surface->flush();
    return Gdk::Pixbuf::create(Cairo::RefPtr<Cairo::Surface>(surface), 0, 0, width, height);
}

// Whether the painted rows are the page's own, marked as it is.
bool ShowsPageRows(TfrmMain& w, const Glib::RefPtr<Gdk::Pixbuf>& painted) {
    // The caller must not scroll between painting and this check, because the rows to compare are
    // taken from the position as it is now.
    const int top = static_cast<int>(w.ScrollBox1.get_vadjustment()->get_value());
    // Asking for the picture also completes lines still waiting to be drawn, so the painted rows
    // have to be captured before this call.
    const PagePixels& page = *w.Pixels();
    const int width = std::min(painted->get_width(), page.Width());
    // Near the page's end the view may reach past the last row; only rows that the page has are
    // compared. With no rows in common the result is true.
    const int height = std::min(painted->get_height(), page.Height() - top);
    for (int y = 0; y < height; ++y) {
        const guint8* shown = painted->get_pixels() + static_cast<size_t>(y) * painted->get_rowstride();
        const unsigned char* own = page.Data() + static_cast<size_t>(top + y) * page.Stride();
        for (int x = 0; x < width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, own + static_cast<size_t>(x) * 4, sizeof word);
            const guint8* rgb = shown + static_cast<size_t>(x) * painted->get_n_channels();
            // The page's words hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7,
            // while the pixbuf's bytes run red, green, blue. Alpha is not compared.
            if (rgb[0] != ((word >> 16) & 0xFF) || rgb[1] != ((word >> 8) & 0xFF) ||
                rgb[2] != (word & 0xFF)) {
                return false;
            }
        }
    }
    return true;
}

// A page new at a large zoom comes up with the lines in view drawn; the
// rest follows when the window is idle, or at once should the view reach it
// before that: the page is never shown with lines missing.
TEST_F(Zoom, ANewPageIsShownWholeWhereverTheViewGoes) {
    TfrmMain& w = Start();
    w.SetZoom(120);
    RunPendingEvents();
    const Glib::RefPtr<Gtk::Adjustment> vertical = w.ScrollBox1.get_vadjustment();
    for (const bool idleFirst : {false, true}) {
        // Each pass takes a page of its own, so the second one also starts from a page not yet
        // drawn in this test.
        const int page = idleFirst ? 400 : 300;
        w.ColorAyah(0, 0, page, false, true);
        ASSERT_EQ(vertical->get_value(), 0) << "the first ayah is on the first line";
        if (idleFirst) RunPendingEvents();
        // The last line, drawn later than the first ones.
        vertical->set_value(vertical->get_upper() - vertical->get_page_size());
        // In the pass without idle time no events have run since the page change, so this painting
        // itself has to get the last lines drawn.
        const Glib::RefPtr<Gdk::Pixbuf> bottom = PaintedRows(w);
        EXPECT_TRUE(ShowsPageRows(w, bottom))
            << "page " << page << (idleFirst ? " after idle" : " before idle");
        vertical->set_value(0);
        const Glib::RefPtr<Gdk::Pixbuf> top = PaintedRows(w);
        EXPECT_TRUE(ShowsPageRows(w, top)) << "page " << page;
    }
    EXPECT_TRUE(errors.empty());
}

// A zoom change draws the rows the view will show first, as a page change
// does: where the view stands, or where the marked ayah is brought into it.
TEST_F(Zoom, AZoomChangeDrawsTheRowsInViewFirst) {
    // from is the zoom at which the page is settled, to the zoom whose first drawing is checked.
    struct Case {
        const char* why;
        int surah, ayah, page;  // the mark, or a page shown unmarked
        int from, to;
        bool atEnd;  // the view scrolled to the page's end before the change
    };
    const Case cases[] = {
        {"the top of a page from 100 %", 0, 0, 300, 60, 120, false},
        {"the end of a page from 150 %", 0, 0, 301, 90, 120, true},
        {"an ayah at the foot of its page", 2, 24, 0, 60, 180, false},
        {"to a smaller zoom", 3, 7, 0, 240, 120, false},
    };
    TfrmMain& w = Start();
    const Glib::RefPtr<Gtk::Adjustment> vertical = w.ScrollBox1.get_vadjustment();
    for (const Case& c : cases) {
        w.SetZoom(c.from);
        w.ColorAyah(c.surah, c.ayah, c.page, false, true);
        RunPendingEvents();
        // The greatest scroll position is the page's height less the view's, which puts the last
        // row at the view's lower edge.
        if (c.atEnd) vertical->set_value(vertical->get_upper() - vertical->get_page_size());
        // No events may run from here to the checks below, as idle time would draw the waiting
        // lines and hide which rows came first.
        w.SetZoom(c.to);
        EXPECT_TRUE(w.PageLinesWaiting()) << c.why << ": only the rows in view are drawn";
        const Glib::RefPtr<Gdk::Pixbuf> painted = PaintedRows(w);
        // Lines still waiting after the painting mean that it did not have to complete the page,
        // so the rows in view were drawn already.
        EXPECT_TRUE(w.PageLinesWaiting()) << c.why << ": the view found its rows drawn";
        EXPECT_TRUE(ShowsPageRows(w, painted)) << c.why;
        // Nothing waits any longer because ShowsPageRows has asked for the whole picture. This
        // check therefore has to follow that call.
        EXPECT_FALSE(w.PageLinesWaiting()) << c.why;
        RunPendingEvents();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Zoom, IsRememberedAfterTheOtherSettings) {
    struct Case {
        const char* written;
        int rows;
    };
    // The setting is a percentage of 60 rows: 150 gives 90 and 75 gives 45. Text that is no
    // number, and 0, fall back to 60.
    const Case cases[] = {{"150", 90}, {"200", 120}, {"abc", 60}, {"0", 60}, {"", 60}, {"75", 45}};
    for (const Case& c : cases) {
        WriteFile("settings.ini", std::string("[settings]\nSurah_id=2\nAyah_id=6\nZoom=") + c.written + "\n");
        TfrmMain& w = Start();
        EXPECT_EQ(w.Zoom(), c.rows) << '"' << c.written << '"';
        // The page is 900 rows high at its natural size, so 90 rows per line must give 1350.
        EXPECT_EQ(w.Pixels()->Height(), ScaledEdge(900, c.rows)) << '"' << c.written << '"';
        Finish();
    }
    // With no zoom in the file the window starts at 60, and two steps in lead over 66 to 75, which
    // is saved as 125 percent.
    WriteFile("settings.ini", "[settings]\n");
    TfrmMain& w = Start();
    w.ZoomIn1.activate();
    w.ZoomIn1.activate();
    Finish();
    const std::string written = ReadFile("settings.ini");
    const size_t search = written.find("Search_ignore_letter_forms=");
    const size_t zoom = written.find("Zoom=125");
    EXPECT_NE(zoom, std::string::npos) << written;
    // find returns the largest size_t when it finds nothing, so this also fails if the search
    // setting was not written.
    EXPECT_LT(search, zoom) << written;
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
