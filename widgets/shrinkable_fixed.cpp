// SPDX-License-Identifier: GPL-3.0-or-later
#include "shrinkable_fixed.h"

namespace velmora {

void ShrinkableFixed::get_preferred_width_vfunc(int& minimum, int& natural) const {
    Gtk::Fixed::get_preferred_width_vfunc(minimum, natural);
    minimum = 0;
}

void ShrinkableFixed::get_preferred_height_vfunc(int& minimum, int& natural) const {
    Gtk::Fixed::get_preferred_height_vfunc(minimum, natural);
    minimum = 0;
}

}  // namespace velmora
