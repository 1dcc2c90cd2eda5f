// SPDX-License-Identifier: GPL-3.0-or-later
// The search window: searching the Arabic text and opening a found ayah.
#pragma once

#include <gtkmm.h>

namespace velmora {

class TfrmSearch : public Gtk::Window {
public:
    TfrmSearch();
};

}  // namespace velmora
