// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_menu.h"

#include "mushaf/main_menu.h"
#include "widgets/error_report.h"

namespace velmora {

// Builds a popup menu whose items are added once and brought up to date at each opening. The Add
// methods append a widget to Menu and store it in entries_ with its callbacks; Open asks those
// callbacks for the current values before showing the menu.
PageMenu::PageMenu() {
    Menu.set_name("PageMenu");
}

void PageMenu::AddItem(std::function<std::string()> caption, std::function<void()> run,
                       std::function<bool()> sensitive) {
    auto item = std::make_unique<Gtk::MenuItem>();
    item->signal_activate().connect([run = std::move(run)] { Guarded(run); });
    Menu.append(*item);
    // The entry owns the widget, so it outlives this call; Menu only refers to it.
    entries_.push_back({std::move(item), std::move(caption), {}, std::move(sensitive)});
}

void PageMenu::AddToggle(std::function<std::string()> caption, std::function<bool()> state,
                         std::function<void()> toggle) {
    auto item = std::make_unique<Gtk::CheckMenuItem>();
    item->signal_toggled().connect([this, toggle = std::move(toggle)] {
        // GTK also emits toggled when Open's set_active changes the check, which must not run the
        // reader's action.
        if (!refreshing_) Guarded(toggle);
    });
    Menu.append(*item);
    entries_.push_back({std::move(item), std::move(caption), std::move(state), {}});
}

void PageMenu::AddSeparator() {
    auto item = std::make_unique<Gtk::SeparatorMenuItem>();
    Menu.append(*item);
    entries_.push_back({std::move(item), {}, {}, {}});
}

void PageMenu::Open(const GdkEvent* event, Gtk::TextDirection direction) {
    refreshing_ = true;
    for (Entry& entry : entries_) {
        // Separators have no callbacks, and calling an empty std::function would throw.
        if (entry.caption) SetCaption(*entry.item, entry.caption());
        if (entry.state) {
            if (auto* check = dynamic_cast<Gtk::CheckMenuItem*>(entry.item.get()))
                check->set_active(entry.state());
        }
        if (entry.sensitive) entry.item->set_sensitive(entry.sensitive());
        entry.item->set_direction(direction);
    }
    refreshing_ = false;
    Menu.set_direction(direction);
    Menu.show_all();
    Menu.popup_at_pointer(event);
}

}  // namespace velmora
