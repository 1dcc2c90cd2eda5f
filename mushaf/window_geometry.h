// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size, position and maximised state: what the settings
// remember of them, and where the window opens in the screen's work area.
#pragma once

#include <optional>

#include "mushaf/settings_file.h"

namespace velmora {

// A window's position and size, in the screen's units.
struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const WindowBox&) const = default;
};

struct RememberedWindow {
    // None on a first start, or when the values cannot be used.
    std::optional<WindowBox> box;
    bool maximised = false;
};

RememberedWindow ReadRememberedWindow(const SettingsFile& settings);
// `box` is the window as last seen neither maximised nor full screen, so a
// maximised window comes back to its own size when it is made smaller again.
void WriteRememberedWindow(SettingsFile& settings, const WindowBox& box, bool maximised);

// Where the window opens. A remembered window is brought inside `workArea`
// (made smaller only where it does not fit, moved only as far as needed).
// A first start opens at `designed`, taken as a place within the work area,
// and made `wholePageHeight` tall, or as tall as the work area allows; a work
// area smaller than the design leaves the design's size.
WindowBox PlaceWindow(const std::optional<WindowBox>& remembered, const WindowBox& workArea,
                      const WindowBox& designed, int wholePageHeight);

}  // namespace velmora
