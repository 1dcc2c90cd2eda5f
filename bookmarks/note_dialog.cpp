// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/note_dialog.h"

namespace velmora {

// Builds a modal note editor whose text view holds the given note, and leaves saving to the
// caller, who runs the dialog and on RESPONSE_OK reads the result through Text.
NoteDialog::NoteDialog(Gtk::Window& parent, const std::string& title, const std::string& text,
                       const std::string& save, const std::string& cancel, Gtk::TextDirection direction)
    : Gtk::Dialog(title, parent, true) {
    set_default_size(420, 260);
    set_direction(direction);
    add_button(cancel, Gtk::RESPONSE_CANCEL);
    add_button(save, Gtk::RESPONSE_OK);
    // Enter inside the text view still starts a new line; the default applies where no widget
    // takes the key.
    set_default_response(Gtk::RESPONSE_OK);
    txtNote.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    txtNote.get_buffer()->set_text(text);
    scroll_.add(txtNote);
    scroll_.set_shadow_type(Gtk::SHADOW_IN);
    scroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    get_content_area()->set_border_width(6);
    get_content_area()->pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);
    show_all_children();
    txtNote.grab_focus();
}

std::string NoteDialog::Text() const {
    return txtNote.get_buffer()->get_text().raw();
}

}  // namespace velmora
