// SPDX-License-Identifier: GPL-3.0-or-later
// A container of children at fixed places that asks for no least size, so
// that the window holding it can be made smaller than the places it designs:
// what lies beyond the window's edge is cut off there.
#pragma once

#include <gtkmm/fixed.h>

namespace velmora {

class ShrinkableFixed : public Gtk::Fixed {
protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
};

}  // namespace velmora
