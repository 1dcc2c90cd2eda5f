// SPDX-License-Identifier: GPL-3.0-or-later
// A container of children at fixed places that asks for no least size, so
// that the window holding it can be made smaller than the places it designs:
// what lies beyond the window's edge is cut off there. At a text scale above
// 1 the places and the sizes asked for are the design's times that scale.
#pragma once

#include <gtkmm/fixed.h>

namespace velmora {

class ShrinkableFixed : public Gtk::Fixed {
public:
    // The factor its children's designed places and sizes are multiplied by.
    void SetScale(double scale);
    double Scale() const { return scale_; }

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    // The far edge of the children in one direction, as they would be placed.
    int ScaledExtent(bool across) const;

    double scale_ = 1;
};

}  // namespace velmora
