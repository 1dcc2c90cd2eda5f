// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar, made from the table of commands.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mushaf/main_commands.h"

namespace velmora {

// "&File" becomes "_File": the toolkit's access-key marker.
Glib::ustring Mnemonic(std::string_view caption);
void SetCaption(Gtk::MenuItem& item, std::string_view caption);

class MainMenus {
public:
    // Makes every item of the table in its menu, with its designed caption
    // and the first of its keys shown beside it.
    MainMenus();

    // Runs `run` with the command of each item the user chooses.
    void Connect(const std::function<void(const MainCommand&)>& run);
    // The captions the interface language gives, for every item whose caption
    // does not follow the state.
    void ApplyCaptions(const std::function<std::string(std::string_view)>& translate);

    // The item or menu of that name in the table; a name missing there is a
    // fault of the program, found at start.
    Gtk::MenuItem& Item(std::string_view name);
    Gtk::Menu& Submenu(std::string_view name);
    // Every menu the items open, for giving them the reading direction.
    std::vector<Gtk::Menu*> Submenus();

    Gtk::MenuBar MainMenu;

private:
    std::map<std::string_view, std::unique_ptr<Gtk::MenuItem>> items_;
    std::map<std::string_view, std::unique_ptr<Gtk::Menu>> menus_;
    std::vector<Gtk::Menu*> order_;
};

}  // namespace velmora
