// SPDX-License-Identifier: GPL-3.0-or-later
// The menu a right click on the page opens. Each part of the window that has
// something to offer for the page adds its items once; every item's caption
// is asked for again each time the menu opens, so it can name what it acts
// on ("Copy Al-Baqara 2:255") in the language in force.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class PageMenu {
public:
    PageMenu();

    // An item running `run`; `caption` gives its text, "&" before its access
    // key; `sensitive`, when given, says whether it can be chosen now.
    void AddItem(std::function<std::string()> caption, std::function<void()> run,
                 std::function<bool()> sensitive = {});
    // A check item showing `state` and running `toggle` when the reader turns it.
    void AddToggle(std::function<std::string()> caption, std::function<bool()> state,
                   std::function<void()> toggle);
    void AddSeparator();

    // Opens the menu under the pointer of the press `event`, in the reading direction.
    void Open(const GdkEvent* event, Gtk::TextDirection direction);

    Gtk::Menu Menu;

private:
    struct Entry {
        std::unique_ptr<Gtk::MenuItem> item;
        std::function<std::string()> caption;
        std::function<bool()> state;  // for a check item
        std::function<bool()> sensitive;
    };
    std::vector<Entry> entries_;
    bool refreshing_ = false;  // a check item set from code runs nothing
};

}  // namespace velmora
