// SPDX-License-Identifier: GPL-3.0-or-later
// The size a child of a Gtk::Fixed takes at the next allocation.
#pragma once

#include <gtkmm/widget.h>

namespace velmora {

// The height and width a child of a Gtk::Fixed gets at the next allocation:
// its minimum, which a size request raises. Unlike the allocated size it
// already knows what the last placing asked for; and a caption cut with "…"
// takes no more than its room, however long its whole text.
inline int PlacedHeight(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0;
    widget.get_preferred_height(minimum, natural);
    return minimum;
}

inline int PlacedWidth(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0;
    widget.get_preferred_width(minimum, natural);
    return minimum;
}

}  // namespace velmora
