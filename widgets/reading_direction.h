// SPDX-License-Identifier: GPL-3.0-or-later
// Giving a window's widgets the interface language's reading direction.
#pragma once

#include <gtkmm/widget.h>

#include <set>

namespace velmora {

// Sets a reading direction on a widget and everything inside it, except the
// widgets that keep their own. A widget without a direction of its own takes
// the default one, not its parent's, so the toolkit's internal children (a
// drop-down's button with its text and arrow) are walked too.
void SetDirectionTree(Gtk::Widget& widget, Gtk::TextDirection direction,
                      const std::set<Gtk::Widget*>& keep = {});

}  // namespace velmora
