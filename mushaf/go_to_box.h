// SPDX-License-Identifier: GPL-3.0-or-later
// The small box Ctrl+G opens: a line to type a place in, which says as it is
// typed where Enter will go (go_to.h reads it).
#pragma once

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "mushaf/go_to.h"
#include "mushaf/surah_facts.h"

namespace velmora {

class GoToBox : public Gtk::Dialog {
public:
    // `describe` names a place as the reader will see it ("Al-Baqara 2:255");
    // `go` goes there.
    GoToBox(Gtk::Window& owner, std::function<std::string(const GoToPlace&)> describe,
            std::function<void(const GoToPlace&)> go);

    // Opens the box empty, with the words of the interface language in force.
    void Open(GoToWords words, const Translate& translate, Gtk::TextDirection direction);
    // What Enter does: goes to the place typed and closes, or says there is none.
    void Go();

    Gtk::Label lblPrompt;
    Gtk::Entry txtPlace;
    Gtk::Label lblPlace;  // where Enter goes, or that the text names no place
    Gtk::Button btnGo;

private:
    void ShowPlace();

    std::function<std::string(const GoToPlace&)> describe_;
    std::function<void(const GoToPlace&)> go_;
    GoToWords words_;
    std::string noSuchPlace_;
};

}  // namespace velmora
