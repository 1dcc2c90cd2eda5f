// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: the product, its credits and a link to its web page.
#pragma once

#include <gtkmm.h>

#include <string>
#include <string_view>

#include "mushaf/surah_facts.h"

namespace velmora {

// The product's web page, opened from the about window's link.
inline constexpr std::string_view kProductWebPage = "https://velmora.org/";

class TfrmAbout : public Gtk::Window {
public:
    TfrmAbout();

    void Label3Click();
    void FormActivate() {}

    // Shows a text in one of the window's labels, whole, within the room the
    // design leaves it (smaller when a language's text is long or its script tall).
    void ShowText(Gtk::Label& label, const std::string& text);
    // The texts of the interface language `currentLanguage` (through
    // `translate`) and its reading direction.
    void ApplyLanguage(const Translate& translate, std::string_view currentLanguage,
                       std::string_view layoutDirection);

    Gtk::Fixed Client;
    Gtk::Image Image1;
    Gtk::Label Label1, Label2, Label4, lblText;
    Gtk::EventBox LinkBox;
    Gtk::Label Label3;

private:
    // The link's caption: the word before the address, then the address.
    void ShowLink(const std::string& caption);
};

}  // namespace velmora
