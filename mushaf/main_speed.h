// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's Speed submenu: one step slower or faster, and the quick
// choices, the speed in force checked among them.
#pragma once

#include <gtkmm.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "player/playback_speed.h"

namespace velmora {

class SpeedMenu {
public:
    // Fills `menu`, the submenu of the File menu's Speed item.
    explicit SpeedMenu(Gtk::Menu& menu);

    // `slower` and `faster` run for the steps, `choose` with a quick choice.
    void Connect(const std::function<void()>& slower, const std::function<void()>& faster,
                 const std::function<void(double)>& choose);
    // The captions in the interface language, the quick choice of `speed`
    // checked (none when it is between them), and a step offered only where
    // the speed can still go.
    void Show(double speed, const std::function<std::string(std::string_view)>& translate);

    Gtk::MenuItem Slower1, Faster1;
    std::array<Gtk::CheckMenuItem, kQuickSpeeds.size()> QuickSpeed1;

private:
    Gtk::SeparatorMenuItem line_;
    // Checking an item from code is no choice of the reader's.
    bool showing_ = false;
};

}  // namespace velmora
