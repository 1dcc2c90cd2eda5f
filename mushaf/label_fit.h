// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a text in a label of fixed size, whole: at the label's own size when
// it fits, smaller when it does not.
#pragma once

#include <gtkmm.h>

#include <string>

namespace velmora {

// Sets the label's text at the largest size up to `largest` (and not below
// `smallest`) at which its lines fit width x height; bold for a bold caption.
void SetFittingText(Gtk::Label& label, const std::string& text, int width, int height, double largest,
                    double smallest, bool bold = false);

}  // namespace velmora
