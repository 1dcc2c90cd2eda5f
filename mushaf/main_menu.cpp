// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_menu.h"

#include <stdexcept>
#include <string>

#include "widgets/label_fit.h"

namespace velmora {

// Builds the menu bar from the table of commands and finds its items by name afterwards. The
// constructor walks the table in order: a Menu entry starts a top-level menu, and later entries go
// into it until the next Menu. Connect and ApplyCaptions walk the same table again and reach the
// items through Item. Captions pass through Mnemonic, which turns the table's ampersands into GTK
// underscores: "Save && &Quit_1" becomes "Save & _Quit__1".
Glib::ustring Mnemonic(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '_') {
            out += "__";
        } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (c == '&') {
            out += '_';
        } else {
            out += c;
        }
    }
    return out;
}

void SetCaption(Gtk::MenuItem& item, std::string_view caption) {
    item.set_label(Mnemonic(caption));
    // Without this GTK would show the underscores as plain text instead of underlining the access
    // key.
    item.set_use_underline(true);
}

MainMenus::MainMenus() {
    // Stays null until the first Menu entry, so the table must have one before any separator,
    // toggle, command or submenu.
    Gtk::Menu* menu = nullptr;
    for (const MainCommand& command : MainCommands()) {
        std::unique_ptr<Gtk::MenuItem> item;
        switch (command.entry) {
            case Entry::Keys:
                continue;
            case Entry::Separator:
                item = std::make_unique<Gtk::SeparatorMenuItem>();
                break;
            case Entry::Toggle:
                item = std::make_unique<Gtk::CheckMenuItem>();
                break;
            case Entry::Menu:
            case Entry::Command:
            case Entry::Submenu:
                item = std::make_unique<Gtk::MenuItem>();
                break;
        }
        if (!command.caption.empty()) SetCaption(*item, command.caption);
        // The window handles the keys itself, so that they work whatever
        // control has the focus; this is only what the menu tells the reader.
        if (const Chord& shown = command.keys[0]; shown.keyval != 0) {
            // The accelerator label is made when a caption is set, so this has to follow
            // SetCaption.
            if (auto* label = dynamic_cast<Gtk::AccelLabel*>(item->get_child())) {
                label->set_accel(shown.keyval, static_cast<Gdk::ModifierType>(shown.modifiers));
            }
        }
        if (command.entry == Entry::Menu || command.entry == Entry::Submenu) {
            auto opened = std::make_unique<Gtk::Menu>();
            item->set_submenu(*opened);
            // The menu itself does not move when its owner goes into menus_, so this pointer stays
            // good. The vector keeps table order, while the map sorts by name.
            order_.push_back(opened.get());
            if (command.entry == Entry::Menu) {
                MainMenu.append(*item);
                menu = opened.get();
            } else {
                // A submenu does not become the current menu: entries after it still join the
                // enclosing one, and it is filled elsewhere, as MainRange::Build does.
                menu->append(*item);
            }
            menus_.emplace(command.name, std::move(opened));
        } else {
            menu->append(*item);
        }
        items_.emplace(command.name, std::move(item));
    }
    MainMenu.show_all();
    LetCaptionsBeCut(MainMenu);
}

void MainMenus::Connect(const std::function<void(const MainCommand&)>& run) {
    for (const MainCommand& command : MainCommands()) {
        if (command.handler == nullptr || command.entry == Entry::Keys) continue;
        Gtk::MenuItem& item = Item(command.name);
        if (command.entry == Entry::Toggle) {
            // Toggled also fires when code changes the tick, so the command runs then too.
            dynamic_cast<Gtk::CheckMenuItem&>(item).signal_toggled().connect(
                [run, &command] { run(command); });
        } else {
            item.signal_activate().connect([run, &command] { run(command); });
        }
    }
}

void MainMenus::ApplyCaptions(const std::function<std::string(std::string_view)>& translate) {
    for (const MainCommand& command : MainCommands()) {
        if (!command.textKey.empty()) SetCaption(Item(command.name), translate(command.textKey));
    }
}

Gtk::MenuItem& MainMenus::Item(std::string_view name) {
    const auto found = items_.find(name);
    if (found == items_.end()) throw std::logic_error("The menus have no item " + std::string(name));
    return *found->second;
}

Gtk::Menu& MainMenus::Submenu(std::string_view name) {
    const auto found = menus_.find(name);
    if (found == menus_.end()) throw std::logic_error("The menus have no menu " + std::string(name));
    return *found->second;
}

std::vector<Gtk::Menu*> MainMenus::Submenus() {
    return order_;
}

}  // namespace velmora
