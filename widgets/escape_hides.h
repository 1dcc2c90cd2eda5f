// SPDX-License-Identifier: GPL-3.0-or-later
// Escape closes a window of its own, as it does the toolkit's own dialogs.
#pragma once

#include <gtkmm/window.h>

namespace velmora {

// Escape pressed in `window` hides it, whatever has the focus there.
void HideOnEscape(Gtk::Window& window);

}  // namespace velmora
