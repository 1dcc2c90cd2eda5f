// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard-shortcuts window: every key of the main window's table of
// commands, grouped by the menu it belongs to, the keys without an item
// under "Other keys".
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mushaf/main_commands.h"

namespace velmora {

// One line of the window: what a command is called and its keys as the
// toolkit names accelerators ("<Control>q"), in the table's order.
struct ShortcutLine {
    std::string title;
    std::vector<std::string> accelerators;
};
struct ShortcutGroup {
    std::string title;
    std::vector<ShortcutLine> lines;
};

// The groups the table gives: each menu that has commands with keys, then
// the keys alone. A keypad key or a capital that repeats a key already
// listed is left out.
std::vector<ShortcutGroup> ShortcutGroups(std::span<const MainCommand> commands,
                                          const std::function<std::string(std::string_view)>& translate);

class ShortcutsWindow : public Gtk::Window {
public:
    ShortcutsWindow();

    // Lists the keys in the language and reading direction in force.
    void Fill(const std::function<std::string(std::string_view)>& translate, Gtk::TextDirection direction);

    // The titles and keys shown, as a reader sees them.
    const std::vector<ShortcutGroup>& Shown() const { return shown_; }

private:
    Gtk::ScrolledWindow scroll_;
    std::unique_ptr<Gtk::Grid> grid_;
    std::vector<ShortcutGroup> shown_;
};

}  // namespace velmora
