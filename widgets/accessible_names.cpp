// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessible_names.h"

namespace velmora {

// Gives controls their spoken names through ATK, and takes scrolled windows out of the focus order
// by walking the widget tree.
void SetAccessibleName(Gtk::Widget& widget, const std::string& name) {
    if (AtkObject* const accessible = gtk_widget_get_accessible(widget.gobj()))
        atk_object_set_name(accessible, name.c_str());
}

void NameByLabel(Gtk::Label& label, Gtk::Widget& control) {
    label.set_mnemonic_widget(control);
    SetAccessibleName(control, label.get_text());
}

void KeepFocusOffScrollers(Gtk::Widget& root) {
    if (dynamic_cast<Gtk::ScrolledWindow*>(&root) != nullptr) root.set_can_focus(false);
    if (auto* container = dynamic_cast<Gtk::Container*>(&root)) {
        // The walk goes on inside a scrolled window, so one nested in another is reached as well.
        for (Gtk::Widget* child : container->get_children()) KeepFocusOffScrollers(*child);
    }
}

}  // namespace velmora
