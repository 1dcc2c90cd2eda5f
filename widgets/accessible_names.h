// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader calls the controls that show no text of their own.
#pragma once

#include <gtkmm.h>

#include <string>

namespace velmora {

// The name a screen reader speaks for the widget.
void SetAccessibleName(Gtk::Widget& widget, const std::string& name);

// `label` names `control`: its access key reaches it and a screen reader
// reads the label's text as the control's name.
void NameByLabel(Gtk::Label& label, Gtk::Widget& control);

// The scroll bars' frames under `root` pass the focus to what they hold and
// never keep it themselves: a stop of the Tab key that shows and says nothing.
void KeepFocusOffScrollers(Gtk::Widget& root);

}  // namespace velmora
