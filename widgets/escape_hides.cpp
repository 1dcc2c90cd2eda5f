// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/escape_hides.h"

#include <gdk/gdk.h>

namespace velmora {

void HideOnEscape(Gtk::Window& window) {
    // Connected before the window's own handler, so a focused control does
    // not take the key first; the connection ends with the window.
    window.signal_key_press_event().connect(
        [&window](GdkEventKey* event) {
            if (event->keyval != GDK_KEY_Escape) return false;
            window.hide();
            return true;
        },
        false);
}

}  // namespace velmora
