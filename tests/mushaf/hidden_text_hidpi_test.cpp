// SPDX-License-Identifier: GPL-3.0-or-later
// Hidden words on a display of scale 2: the page's twice as many pixels
// hidden and revealed as at scale 1.
#include <gtest/gtest.h>

#include "hidden_pixels.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Before the toolkit starts: the whole program runs at scale 2.
const bool kScaled = g_setenv("GDK_SCALE", "2", TRUE);

class HiddenTextHiDpi : public WindowTest {};

TEST_F(HiddenTextHiDpi, HiddenWordsTakeThePapersColourAtEveryZoom) {
    ASSERT_TRUE(kScaled);
    WriteFile("settings.ini", "[settings]\nSurah_id=2\nAyah_id=7\nHide_keep_first_word=1\n");
    TfrmMain& w = Start();
    ASSERT_EQ(w.get_scale_factor(), 2);
    for (const int rows : {kNaturalRows, 2 * kNaturalRows}) {
        const std::string what = std::to_string(ZoomPercent(rows)) + " % at scale 2";
        w.HideText1.set_active(false);
        w.SetZoom(rows);
        RunPendingEvents();
        ASSERT_EQ(w.PixelRows(), 2 * rows);
        const Shot before = Take(w.ShownPicture());
        w.HideText1.set_active(true);
        RunPendingEvents();
        const int hidden = CheckHidden(w, before, what);
        EXPECT_GT(hidden, 60) << what;
        w.RevealRestOfAyah1.activate();
        RunPendingEvents();
        EXPECT_LT(CheckHidden(w, before, what + ", an ayah revealed"), hidden) << what;
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
