// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/shortcuts_window.h"

#include <algorithm>

#include "translation/text_lookup.h"
#include "widgets/accessible_names.h"
#include "widgets/escape_hides.h"

namespace velmora {
namespace {

// GDK's keypad values form one block from KP_Space (0xff80) to KP_9 (0xffb9), so two comparisons
// cover the keypad's Enter, arrows, operators and digits.
bool IsKeypadKey(unsigned keyval) {
    return keyval >= GDK_KEY_KP_Space && keyval <= GDK_KEY_KP_9;
}

// Names a command's keys in the table's order, dropping repeats. An empty result means the command
// has no key to show, and ShortcutGroups then gives it no line.
std::vector<std::string> Accelerators(const MainCommand& command) {
    std::vector<std::string> names;
    std::vector<Chord> listed;
    // Ctrl+q and Ctrl+Q with equal modifiers count as one key, since the letters are compared in
    // lower case. A chord that also has Shift differs in its modifiers and is listed separately.
    const auto repeats = [&listed](const Chord& chord) {
        return std::any_of(listed.begin(), listed.end(), [&chord](const Chord& other) {
            return other.modifiers == chord.modifiers &&
                   gdk_keyval_to_lower(other.keyval) == gdk_keyval_to_lower(chord.keyval);
        });
    };
    for (const Chord& chord : command.keys) {
        if (chord.keyval == 0 || repeats(chord)) continue;
        // A keypad key that does what a key already listed does.
        if (IsKeypadKey(chord.keyval) && !listed.empty()) continue;
        listed.push_back(chord);
        // GTK hands over a newly allocated string, so it is copied into names before it is freed.
        gchar* name = gtk_accelerator_name(chord.keyval, static_cast<GdkModifierType>(chord.modifiers));
        names.emplace_back(name);
        g_free(name);
    }
    return names;
}

}  // namespace

// Walks the table once. A Menu row ends the group before it and starts the next, so every other
// row belongs to the nearest Menu row above it, except the Keys rows, which are collected in
// reading wherever they stand and come last.
std::vector<ShortcutGroup> ShortcutGroups(std::span<const MainCommand> commands,
                                          const std::function<std::string(std::string_view)>& translate) {
    std::vector<ShortcutGroup> groups;
    ShortcutGroup menu, reading{WithoutAccessKeys(translate(kReadingKeysText)), {}};
    // A menu none of whose commands has a key is dropped here. The assignment afterwards gives the
    // moved-from group a known empty state for the next menu.
    const auto close = [&groups, &menu] {
        if (!menu.lines.empty()) groups.push_back(std::move(menu));
        menu = {};
    };
    for (const MainCommand& command : commands) {
        if (command.entry == Entry::Menu) {
            close();
            menu.title = WithoutAccessKeys(translate(command.textKey));
            continue;
        }
        std::vector<std::string> accelerators = Accelerators(command);
        if (accelerators.empty()) continue;
        ShortcutLine line{WithoutAccessKeys(translate(ShortcutTitleText(command))), std::move(accelerators)};
        (command.entry == Entry::Keys ? reading : menu).lines.push_back(std::move(line));
    }
    // No Menu row follows the last menu, so it has to be closed by hand.
    close();
    if (!reading.lines.empty()) groups.push_back(std::move(reading));
    return groups;
}

ShortcutsWindow::ShortcutsWindow() {
    get_style_context()->add_class("velmora-shortcuts");
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    set_skip_taskbar_hint(true);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_default_size(460, -1);
    scroll_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    // The window grows with its list up to 860 pixels; a longer list scrolls.
    scroll_.set_propagate_natural_height(true);
    scroll_.set_max_content_height(860);
    add(scroll_);
    HideOnEscape(*this);
}

// Can be called again, for instance after a change of language: the list and the whole grid are
// built anew.
void ShortcutsWindow::Fill(const std::function<std::string(std::string_view)>& translate,
                           Gtk::TextDirection direction) {
    set_title(WithoutAccessKeys(translate(kKeyboardShortcutsCaption)));
    shown_ = ShortcutGroups(MainCommands(), translate);
    // A scrolled window holds a single child, so the old content goes out before its grid is
    // destroyed and the new one is added below.
    if (grid_) scroll_.remove();
    grid_ = std::make_unique<Gtk::Grid>();
    grid_->set_row_spacing(6);
    grid_->set_column_spacing(24);
    grid_->set_border_width(18);
    int row = 0;
    for (const ShortcutGroup& group : shown_) {
        auto* heading = Gtk::make_managed<Gtk::Label>();
        // The title becomes part of markup, so an "&" or "<" in a translation must be escaped.
        heading->set_markup("<b>" + Glib::Markup::escape_text(group.title) + "</b>");
        heading->set_halign(Gtk::ALIGN_START);
        if (row > 0) heading->set_margin_top(12);
        grid_->attach(*heading, 0, row++, 2, 1);
        for (const ShortcutLine& line : group.lines) {
            auto* title = Gtk::make_managed<Gtk::Label>(line.title);
            title->set_halign(Gtk::ALIGN_START);
            title->set_hexpand(true);
            title->set_line_wrap(true);
            title->set_xalign(direction == Gtk::TEXT_DIR_RTL ? 1 : 0);
            // Each key as the toolkit names it on menus ("Ctrl+Q", "Page Down").
            std::string keys;
            for (const std::string& accelerator : line.accelerators) {
                guint keyval = 0;
                GdkModifierType modifiers{};
                // The stored name is parsed back because the label is made from a key value and
                // modifiers: "<Control>q" becomes "Ctrl+Q".
                gtk_accelerator_parse(accelerator.c_str(), &keyval, &modifiers);
                gchar* label = gtk_accelerator_get_label(keyval, modifiers);
                keys += (keys.empty() ? "" : "  /  ") + std::string(label);
                g_free(label);
            }
            auto* shown = Gtk::make_managed<Gtk::Label>(keys);
            shown->set_halign(Gtk::ALIGN_END);
            // A key's name reads the same in every language's direction.
            shown->set_direction(Gtk::TEXT_DIR_LTR);
            grid_->attach(*title, 0, row, 1, 1);
            grid_->attach(*shown, 1, row++, 1, 1);
        }
    }
    scroll_.add(*grid_);
    KeepFocusOffScrollers(*this);
    set_direction(direction);
    // GTK does not pass a widget's direction on to its children, so the grid needs its own; from
    // right to left its first column stands at the right.
    grid_->set_direction(direction);
    show_all_children();
}

}  // namespace velmora
