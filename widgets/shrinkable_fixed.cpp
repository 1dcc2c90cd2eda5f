// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shrinkable_fixed.h"

#include <algorithm>

#include "widgets/text_scale.h"

namespace velmora {
namespace {

// A child's size at a scale: what it needs, or its designed request scaled.
int ScaledSize(int minimum, int requested, double scale) {
    // The minimum is not scaled. An unset request (-1) counts as 0, so a child needing 30 gets 30.
    return std::max(minimum, requested > 0 ? Scaled(requested, scale) : 0);
}

}  // namespace

void ShrinkableFixed::SetScale(double scale) {
    // Both size queries and the allocation read scale_, so a new value needs a fresh layout pass;
    // an equal one skips it.
    if (scale == scale_) return;
    scale_ = scale;
    queue_resize();
}

int ShrinkableFixed::ScaledExtent(bool across) const {
    int extent = 0;
    auto* self = const_cast<ShrinkableFixed*>(this);
    // Finds the furthest right or bottom edge, not a sum: children ending at 60 and 70 give 70.
    // With no visible child it stays 0.
    for (Gtk::Widget* child : self->get_children()) {
        if (!child->get_visible()) continue;
        int minimum = 0, natural = 0, requestWidth = -1, requestHeight = -1;
        child->get_size_request(requestWidth, requestHeight);
        if (across) {
            child->get_preferred_width(minimum, natural);
            extent = std::max(extent, Scaled(self->child_property_x(*child).get_value(), scale_) +
                                          ScaledSize(minimum, requestWidth, scale_));
        } else {
            child->get_preferred_height(minimum, natural);
            extent = std::max(extent, Scaled(self->child_property_y(*child).get_value(), scale_) +
                                          ScaledSize(minimum, requestHeight, scale_));
        }
    }
    return extent;
}

void ShrinkableFixed::get_preferred_width_vfunc(int& minimum, int& natural) const {
    Gtk::Fixed::get_preferred_width_vfunc(minimum, natural);
    if (scale_ > 1) natural = ScaledExtent(true);
    // A zero minimum lets the parent make this narrower than its children need; the natural width
    // still reports their full extent.
    minimum = 0;
}

void ShrinkableFixed::get_preferred_height_vfunc(int& minimum, int& natural) const {
    Gtk::Fixed::get_preferred_height_vfunc(minimum, natural);
    if (scale_ > 1) natural = ScaledExtent(false);
    minimum = 0;
}

void ShrinkableFixed::on_size_allocate(Gtk::Allocation& allocation) {
    // At the design's own scale the toolkit places the children itself.
    if (scale_ <= 1) {
        Gtk::Fixed::on_size_allocate(allocation);
        return;
    }
    // Only records the allocation, because the base class would place the children at their
    // unscaled positions.
    set_allocation(allocation);
    for (Gtk::Widget* child : get_children()) {
        if (!child->get_visible()) continue;
        int minimumWidth = 0, naturalWidth = 0, minimumHeight = 0, naturalHeight = 0;
        int requestWidth = -1, requestHeight = -1;
        // GTK expects a widget to be asked its preferred size before it is allocated one.
        child->get_preferred_width(minimumWidth, naturalWidth);
        child->get_preferred_height(minimumHeight, naturalHeight);
        child->get_size_request(requestWidth, requestHeight);
        // Adds the container's origin, so a scaled x of 30 in a container at 100 lands at 130.
        // Position and size follow the same sums as ScaledExtent; change both together, or the
        // natural size no longer fits the children.
        Gtk::Allocation placed(allocation.get_x() + Scaled(child_property_x(*child).get_value(), scale_),
                               allocation.get_y() + Scaled(child_property_y(*child).get_value(), scale_),
                               ScaledSize(minimumWidth, requestWidth, scale_),
                               ScaledSize(minimumHeight, requestHeight, scale_));
        child->size_allocate(placed);
    }
}

}  // namespace velmora
