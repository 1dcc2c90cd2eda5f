// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a display of scale 2: the page made with twice the
// pixels and shown one for one, at every zoom.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "mushaf/page_click.h"
#include "mushaf/page_drawing.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Before the toolkit starts: the whole program runs at scale 2.
const bool kScaled = g_setenv("GDK_SCALE", "2", TRUE);

class HiDpi : public WindowTest {};

TEST_F(HiDpi, ThePageHasTwiceThePixelsAtEveryZoom) {
    ASSERT_TRUE(kScaled);
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=6\n");
    TfrmMain& w = Start();
    ASSERT_EQ(w.get_scale_factor(), 2);
    for (const int rows : {kNaturalRows, 90}) {
        w.SetZoom(rows);
        RunPendingEvents();
        EXPECT_EQ(w.PixelRows(), 2 * rows);
        const PagePixels& page = *w.Pixels();
        EXPECT_EQ(page.Width(), ScaledEdge(510, 2 * rows));
        EXPECT_EQ(page.Height(), ScaledEdge(900, 2 * rows));
        // In the window's units the page keeps its size at the zoom.
        EXPECT_EQ(w.Image1.get_width(), ScaledEdge(510, rows));
        EXPECT_EQ(w.Image1.get_height(), ScaledEdge(900, rows));

        // Drawn on a surface of the display's scale, the view gives back the
        // page's own pixels, one for one: nothing enlarged or blurred.
        auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, page.Width(), page.Height());
        cairo_surface_set_device_scale(surface->cobj(), 2, 2);
        auto cr = Cairo::Context::create(surface);
        gtk_widget_draw(GTK_WIDGET(w.Image1.gobj()), cr->cobj());
        surface->flush();
        int differing = 0, first = -1;
        for (int y = 0; y < page.Height(); ++y) {
            if (std::memcmp(surface->get_data() + static_cast<size_t>(y) * surface->get_stride(),
                            page.Data() + static_cast<size_t>(y) * page.Stride(),
                            static_cast<size_t>(page.Width()) * 4) != 0) {
                ++differing;
                if (first < 0) first = y;
            }
        }
        EXPECT_EQ(differing, 0) << "rows that differ at " << rows << " rows per line, the first " << first;
    }
    // A press in the window's units marks the ayah under it.
    w.SetZoom(kNaturalRows);
    w.Image1MouseDown(1, 400, 200);
    EXPECT_EQ(w.State().CurrentAyahIndex, ClickedAyah(w.Tables(), 3, 400, 200));
    EXPECT_TRUE(errors.empty());
}

// Two pages side by side: the facing page too is made with twice the pixels
// and shown one for one, and a press on it in the window's units marks the
// ayah under it.
TEST_F(HiDpi, TheFacingPageHasTwiceThePixelsToo) {
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=6\nTwo_pages=1\n");
    TfrmMain& w = Start();
    w.resize(1280, 1000);
    RunPendingEvents(200);
    ASSERT_EQ(w.get_scale_factor(), 2);
    ASSERT_EQ(w.FacingPageShown(), 4);
    PageDrawing drawing;
    const std::optional<PagePixels> page = drawing.DayPixels(4, 2 * kNaturalRows);
    ASSERT_TRUE(page);
    EXPECT_EQ(w.FacingImage.get_width(), 510);
    EXPECT_EQ(w.FacingImage.get_height(), 900);
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, page->Width(), page->Height());
    cairo_surface_set_device_scale(surface->cobj(), 2, 2);
    auto cr = Cairo::Context::create(surface);
    gtk_widget_draw(GTK_WIDGET(w.FacingImage.gobj()), cr->cobj());
    surface->flush();
    int differing = 0;
    for (int y = 0; y < page->Height(); ++y) {
        if (std::memcmp(surface->get_data() + static_cast<size_t>(y) * surface->get_stride(),
                        page->Data() + static_cast<size_t>(y) * page->Stride(),
                        static_cast<size_t>(page->Width()) * 4) != 0) {
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "rows of the facing page that differ";
    w.FacingImageMouseDown(1, 400, 30);
    EXPECT_EQ(w.State().CurrentAyahIndex, ClickedAyah(w.Tables(), 4, 400, 30));
    EXPECT_EQ(w.State().CurrentPage, 4);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
