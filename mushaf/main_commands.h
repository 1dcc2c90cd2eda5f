// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands, each declared once: its menu item, caption and
// access key, the text its caption is translated by, its keys and its
// handler. The menu bar, the captions of every language and the keyboard all
// read this table.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace velmora {

class TfrmMain;

enum class Entry {
    Menu,       // a menu of the bar; the entries below it until the next one are its items
    Command,    // an item that runs its handler
    Toggle,     // a check item whose handler runs when it is turned on or off
    Separator,  // a line between items
    Submenu,    // an item that opens a menu filled elsewhere (the languages)
    Keys,       // no item: keys alone
};

// A key and the modifiers held with it (GDK values).
struct Chord {
    unsigned keyval = 0;
    unsigned modifiers = 0;
};

struct MainCommand {
    Entry entry;
    std::string_view name;  // the menu item's name, after its caption
    // The caption as designed, "&" before its access key.
    std::string_view caption = {};
    // The text the interface language translates the caption by; empty
    // where the caption follows the state (Play and Stop, Pause and Resume,
    // Show and Hide).
    std::string_view textKey = {};
    // The keys that run it; the menu shows the first.
    std::array<Chord, 4> keys = {};
    void (TfrmMain::*handler)() = nullptr;
    // What the keyboard-shortcuts window calls it, where neither its caption
    // nor its text says what its keys do.
    std::string_view description = {};
};

std::span<const MainCommand> MainCommands();

// The text the keyboard-shortcuts window names a command by, to be passed
// through TranslateText: its description, else its text, else its caption.
std::string_view ShortcutTitleText(const MainCommand& command);

// Whether a key pressed with `modifiers` is `chord`. Shift and the lock keys
// change nothing (Shift makes "+" of "=" on many keyboards); Control, Alt and
// the logo keys must be as the chord has them.
bool ChordMatches(const Chord& chord, unsigned keyval, unsigned modifiers);

// The command a key runs, if any.
const MainCommand* CommandForKey(unsigned keyval, unsigned modifiers);

}  // namespace velmora
