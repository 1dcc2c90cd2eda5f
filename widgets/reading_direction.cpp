// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/reading_direction.h"

#include <gtkmm/container.h>

namespace velmora {

// Sets the direction on a widget before descending into its children; a widget in keep ends the
// descent, so everything below it is left untouched too.
void SetDirectionTree(Gtk::Widget& widget, Gtk::TextDirection direction, const std::set<Gtk::Widget*>& keep) {
    if (keep.contains(&widget)) return;
    widget.set_direction(direction);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
        container->forall(
            [direction, &keep](Gtk::Widget& child) { SetDirectionTree(child, direction, keep); });
    }
}

}  // namespace velmora
