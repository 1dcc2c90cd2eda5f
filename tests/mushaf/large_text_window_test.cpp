// SPDX-License-Identifier: GPL-3.0-or-later
// The whole window at the desktop's text scale 1.5 (GDK_DPI_SCALE, as Large
// Text gives it where no settings daemon tells the toolkit a resolution),
// set before the first window is made.
#include <gtest/gtest.h>

#include "mushaf/window_layout.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Before the toolkit starts, as a session's setting is.
const bool kLargeText = g_setenv("GDK_DPI_SCALE", "1.5", TRUE);

using LargeText = WindowTest;

TEST_F(LargeText, TheDesignedLayoutGrowsWithTheTextAndKeepsItsProportions) {
    ASSERT_TRUE(kLargeText);
    TfrmMain& w = Start();
    // The page area and the panel at one and a half times their design.
    EXPECT_EQ(w.Panel1.get_allocated_width(), 318);
    EXPECT_EQ(w.ScrollBox1.get_allocated_width(), 797);
    const Gdk::Rectangle panel = InWindow(w, w.Panel1);
    EXPECT_GE(panel.get_x(), InWindow(w, w.ScrollBox1).get_x() + 797) << "the panel beside the page area";
    // Each row where the design has it, times 1.5, and Play beside Pause.
    const Gdk::Rectangle play = InWindow(w, w.btnPlay), pause = InWindow(w, w.btnPause);
    EXPECT_NEAR(play.get_y() - panel.get_y(), 277 * 1.5, 1);
    EXPECT_LT(pause.get_x() + pause.get_width(), play.get_x());
    const Gdk::Rectangle page = InWindow(w, w.txtPage), surah = InWindow(w, w.txtSurah);
    EXPECT_LE(page.get_y() + page.get_height(), surah.get_y()) << "rows do not overlap";
    // The text itself is larger than the designed 11 pixels.
    const Pango::FontDescription font = w.lblPage.get_pango_context()->get_font_description();
    const double size = font.get_size() / static_cast<double>(Pango::SCALE);
    // Points are pixels at the screen's resolution, itself scaled where it is known.
    const double resolution = w.get_screen()->get_resolution() > 0 ? w.get_screen()->get_resolution() : 96;
    EXPECT_NEAR(font.get_size_is_absolute() ? size : size * resolution / 72, 17, 0.5)
        << "11 pixels, times 1.5";
    int width = 0, height = 0;
    w.get_size(width, height);
    EXPECT_EQ(width, 1128) << "the designed width, scaled";

    // Turned larger while the window is open (the toolkit applies the scale
    // to a resolution the desktop gives), and back.
    const Glib::RefPtr<Gtk::Settings> desktop = Gtk::Settings::get_default();
    const int before = desktop->property_gtk_xft_dpi();
    desktop->property_gtk_xft_dpi() = 128 * 1024;
    RunPendingEvents(200);
    EXPECT_EQ(w.Panel1.get_allocated_width(), 424) << "212 at twice the design";
    EXPECT_NEAR(InWindow(w, w.btnPlay).get_y() - InWindow(w, w.Panel1).get_y(), 277 * 2, 1);
    desktop->property_gtk_xft_dpi() = before;
    RunPendingEvents(200);
    EXPECT_EQ(w.Panel1.get_allocated_width(), 318) << "back at one and a half times";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
