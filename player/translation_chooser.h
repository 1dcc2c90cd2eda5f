// SPDX-License-Identifier: GPL-3.0-or-later
// The small window in which the user picks the spoken translation, or none.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <string_view>

#include "widgets/selector.h"

namespace velmora {

class TfrmTranslation : public Gtk::Window {
public:
    // `choose` receives the new choice: "0" for none, else the folder name.
    explicit TfrmTranslation(std::function<void(const std::string&)> choose);

    void Open();  // shows the chooser with OK disabled until the choice changes
    void FormActivate();
    void txtTranslationChange();
    void btnOKClick();
    void btnCancelClick();
    // The texts of the interface language (through `translate`) and its
    // reading direction; the list of folder names reads left to right.
    void ApplyLanguage(const std::function<std::string(std::string_view)>& translate,
                       std::string_view layoutDirection);

    Gtk::Fixed Client;
    Selector txtTranslation;
    Gtk::Button btnOK, btnCancel;

private:
    std::function<void(const std::string&)> choose_;
    int PrevSoundTranslationIndex = 0;
};

}  // namespace velmora
