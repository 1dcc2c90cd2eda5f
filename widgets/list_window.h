// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down whose scrolled list a screen reader can read before it first opens.
#pragma once

#include <glibmm/extraclassinit.h>
#include <gtkmm/comboboxtext.h>

namespace velmora {

// A drop-down shown as a scrolled list (Selector::kListStyleClass) keeps its
// entries in a tree view whose window the toolkit makes only when the list
// first opens, while it offers those entries to assistive technologies from
// the start: a screen reader asking where an entry lies, as it does to read
// or point at it, then makes the toolkit print criticals, for an entry of an
// unmade list has no place. The accessible of this drop-down makes the list's
// window, without showing it, when it is first asked for the list; without an
// assistive technology nothing is made before the list opens, since a made
// list measures every entry anew at each refill.
class ListAccessibleClass : public Glib::ExtraClassInit {
protected:
    ListAccessibleClass();

private:
    static void InitClass(void* widgetClass, void* data);
};

class ListDropDown : public ListAccessibleClass, public Gtk::ComboBoxText {
public:
    // The one type every such drop-down shares.
    static constexpr const char* kTypeName = "VelmoraListDropDown";
    ListDropDown();
};

}  // namespace velmora
