// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_window.h"

namespace velmora {

TfrmSearch::TfrmSearch() {
    set_title("Search");
    set_skip_taskbar_hint(false);
    set_default_size(400, 450);
}

}  // namespace velmora
