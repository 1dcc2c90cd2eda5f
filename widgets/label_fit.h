// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a text in a label of fixed size, whole: at the label's own size when
// it fits, smaller when it does not; and keeps captions of any length within
// the room the design gives them.
#pragma once

#include <gtkmm.h>

#include <string>

namespace velmora {

// Sets the label's text at the largest size up to `largest` (and not below
// `smallest`) at which its lines fit width x height; bold for a bold caption.
void SetFittingText(Gtk::Label& label, const std::string& text, int width, int height, double largest,
                    double smallest, bool bold = false);

// Sets a one-line caption that takes its whole width, but at least `designed`
// and at most `room`, where a longer text is cut with "…".
void SetCaptionWithin(Gtk::Label& label, const std::string& text, int designed, int room);

// Lets every one-line caption under `root` (its menus' items included) be cut
// with "…" where its room ends. A plain label asks for its whole text as its
// least width, and a fixed container or a menu bar hands that out as it is:
// one long caption from a language file would otherwise widen the panel or
// the window itself, which then keeps that size. A caption that fits is shown
// as before. Buttons, frames and menu items make a new label whenever their
// text changes, so this runs after their texts are set.
void LetCaptionsBeCut(Gtk::Widget& root);

}  // namespace velmora
