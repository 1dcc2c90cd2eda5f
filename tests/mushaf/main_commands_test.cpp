// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the main window's commands: which key runs what, and that
// every item the menus make has what it needs.
#include "mushaf/main_commands.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "translation/text_lookup.h"

namespace velmora {
namespace {

std::string NameForKey(unsigned keyval, unsigned modifiers = 0) {
    const MainCommand* command = CommandForKey(keyval, modifiers);
    return command != nullptr ? std::string(command->name) : "";
}

TEST(MainCommands, KeysRunTheirCommandsWithTheModifiersTheyAskFor) {
    const struct {
        unsigned keyval, modifiers;
        const char* command;
    } cases[] = {
        // The arrows follow the Mushaf's reading direction.
        {GDK_KEY_Left, 0, "NextAyah"},
        {GDK_KEY_KP_Down, 0, "NextAyah"},
        {GDK_KEY_Right, 0, "PreviousAyah"},
        {GDK_KEY_Up, 0, "PreviousAyah"},
        {GDK_KEY_Page_Down, 0, "NextPage"},
        {GDK_KEY_KP_Page_Up, 0, "PreviousPage"},
        // Space pauses and resumes a run (or starts one); Play1 is Play and Stop.
        {GDK_KEY_space, 0, "Pause1"},
        {GDK_KEY_KP_Space, 0, "Pause1"},
        {GDK_KEY_period, GDK_CONTROL_MASK, "Play1"},
        {GDK_KEY_Escape, 0, "LeaveFullscreen"},
        {GDK_KEY_q, GDK_CONTROL_MASK, "Quit1"},
        {GDK_KEY_F1, 0, "Shortcuts1"},
        {GDK_KEY_question, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "Shortcuts1"},
        {GDK_KEY_q, 0, ""},
        {GDK_KEY_F11, 0, "Fullscreen1"},
        {GDK_KEY_f, GDK_CONTROL_MASK, "Search1"},
        {GDK_KEY_F, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "Search1"},
        // Shift makes "+" of "=" on many keyboards; the lock keys change nothing.
        {GDK_KEY_plus, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "ZoomIn1"},
        {GDK_KEY_equal, GDK_CONTROL_MASK | GDK_LOCK_MASK | GDK_MOD2_MASK, "ZoomIn1"},
        {GDK_KEY_KP_Subtract, GDK_CONTROL_MASK, "ZoomOut1"},
        {GDK_KEY_0, GDK_CONTROL_MASK, "ActualSize1"},
        {GDK_KEY_Left, GDK_SHIFT_MASK, "NextAyah"},
        // Other modifiers leave the key to the desktop and the controls.
        {GDK_KEY_f, 0, ""},
        {GDK_KEY_Left, GDK_CONTROL_MASK, ""},
        {GDK_KEY_Left, GDK_MOD1_MASK, ""},
        {GDK_KEY_plus, GDK_CONTROL_MASK | GDK_MOD1_MASK, ""},
        {GDK_KEY_0, 0, ""},
        {GDK_KEY_space, GDK_SUPER_MASK, ""},
        {GDK_KEY_a, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(NameForKey(c.keyval, c.modifiers), c.command)
            << gdk_keyval_name(c.keyval) << " " << c.modifiers;
    }
}

TEST(MainCommands, EachCommandIsDeclaredOnceWithWhatItsEntryNeeds) {
    std::set<std::string_view> names;
    std::set<std::pair<unsigned, unsigned>> keys;
    bool inMenu = false;
    for (const MainCommand& command : MainCommands()) {
        SCOPED_TRACE(std::string(command.name));
        EXPECT_TRUE(names.insert(command.name).second) << "declared twice";
        for (const Chord& chord : command.keys) {
            if (chord.keyval == 0) continue;
            EXPECT_TRUE(keys.insert({chord.keyval, chord.modifiers}).second) << "a key taken twice";
        }
        switch (command.entry) {
            case Entry::Menu:
                inMenu = true;
                EXPECT_FALSE(command.textKey.empty());
                break;
            case Entry::Command:
            case Entry::Toggle:
                EXPECT_TRUE(inMenu) << "an item before the first menu";
                EXPECT_NE(command.handler, nullptr);
                EXPECT_NE(command.caption.find('&'), std::string_view::npos)
                    << "an item without an access key";
                break;
            case Entry::Keys:
                EXPECT_NE(command.handler, nullptr);
                EXPECT_NE(command.keys[0].keyval, 0u);
                break;
            case Entry::Separator:
            case Entry::Submenu:
                break;
        }
    }
    // The menus' captions are the shipped English lines, so a language keeps Alt+F and the others.
    EXPECT_EQ(MainCommands().front().caption, "&File");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The access key of a caption, lower case; empty when it has none.
std::string AccessKey(const std::string& caption) {
    const size_t amp = caption.find('&');
    if (amp == std::string::npos || amp + 1 >= caption.size()) return "";
    const char* start = caption.c_str() + amp + 1;
    const char* end = g_utf8_next_char(start);
    gchar* lower = g_utf8_strdown(start, end - start);
    std::string key = lower;
    g_free(lower);
    return key;
}

// In every shipped language, no two items of a menu, and no two menus of the
// bar, answer the same access key: a keyboard user reaches each of them.
TEST(MainCommands, EveryItemOfAMenuHasAnAccessKeyOfItsOwnInEveryLanguage) {
    for (const char* language : {"en", "ar", "fa", "ur", "fr", "id", "tr"}) {
        InterfaceTexts texts;
        ASSERT_EQ(texts.LoadLanguage(VELMORA_SHIPPED_LANGUAGE_DIR, language), std::nullopt) << language;
        std::map<std::string, std::string> bar, menu;
        const auto take = [&](std::map<std::string, std::string>& keys, const MainCommand& command) {
            const std::string caption =
                texts.TranslateText(command.textKey.empty() ? command.caption : command.textKey);
            const std::string key = AccessKey(caption);
            if (key.empty()) return;
            const auto [at, added] = keys.emplace(key, caption);
            EXPECT_TRUE(added) << language << ": \"" << caption << "\" and \"" << at->second << "\" share \""
                               << key << "\"";
        };
        for (const MainCommand& command : MainCommands()) {
            switch (command.entry) {
                case Entry::Menu:
                    menu.clear();
                    take(bar, command);
                    break;
                case Entry::Command:
                case Entry::Toggle:
                case Entry::Submenu:
                    take(menu, command);
                    break;
                case Entry::Separator:
                case Entry::Keys:
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Quit ends the File menu, as on every desktop.
TEST(MainCommands, QuitIsTheLastItemOfTheFileMenu) {
    std::string_view menu, last;
    for (const MainCommand& command : MainCommands()) {
        if (command.entry == Entry::Menu) {
            if (menu == "File1") break;
            menu = command.name;
        } else if (command.entry != Entry::Keys) {
            last = command.name;
        }
    }
    EXPECT_EQ(menu, "File1");
    EXPECT_EQ(last, "Quit1");
}

}  // namespace
}  // namespace velmora
