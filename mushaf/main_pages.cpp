// SPDX-License-Identifier: GPL-3.0-or-later
// Two pages side by side: the View menu's choice and presses on the facing page.
#include <gdk/gdk.h>

#include "mushaf/main_window.h"
#include "mushaf/page_click.h"

namespace velmora {

void TfrmMain::TwoPages1Click() {
    page_.SetTwoPages(TwoPages1.get_active());
    if (!page_.HasPage()) return;
    // A zoom fitted to the box fits what it shows now, the pair or the page.
    Refit();
    FormResize();
}

void TfrmMain::FacingImageMouseDown(int button, int x, int y) {
    if (button == GDK_BUTTON_SECONDARY) return;
    const std::optional<int> facing = page_.FacingShown();
    if (!facing) return;
    const std::optional<int> index = ClickedAyahShown(tables_, *facing, x, y, Zoom());
    if (!index) return;
    GoTo(LineNumber(tables_.TXTSORANO[*index - 1]), LineNumber(tables_.TXTAYANO[*index - 1]), true);
}

}  // namespace velmora
