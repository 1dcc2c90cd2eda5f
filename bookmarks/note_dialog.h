// SPDX-License-Identifier: GPL-3.0-or-later
// The box in which a note on an ayah is written: plain text of any length,
// each paragraph in its own direction, as it is typed.
#pragma once

#include <gtkmm.h>

#include <string>

namespace velmora {

class NoteDialog : public Gtk::Dialog {
public:
    // title names the ayah; text is the note as kept, empty for a new one.
    // The buttons read "Save" and "Cancel" in the interface language.
    NoteDialog(Gtk::Window& parent, const std::string& title, const std::string& text,
               const std::string& save, const std::string& cancel, Gtk::TextDirection direction);

    std::string Text() const;

    Gtk::TextView txtNote;

private:
    Gtk::ScrolledWindow scroll_;
};

}  // namespace velmora
