// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/window_geometry.h"

#include <algorithm>
#include <limits>

namespace velmora {
namespace {

namespace key {
constexpr std::string_view kLeft = "Window_left";
constexpr std::string_view kTop = "Window_top";
constexpr std::string_view kWidth = "Window_width";
constexpr std::string_view kHeight = "Window_height";
constexpr std::string_view kMaximised = "Window_maximised";
}  // namespace key

// Smaller than this, a remembered size is taken for a mistake of the file.
constexpr int kSmallestRemembered = 100;

// Moves [start, start + length) into [low, low + room) as little as it can;
// a span longer than the room starts at low.
int Within(int start, int length, int low, int room) {
    return std::clamp(start, low, std::max(low, low + room - length));
}

WindowBox InsideArea(WindowBox box, const WindowBox& area) {
    box.width = std::min(box.width, area.width);
    box.height = std::min(box.height, area.height);
    box.x = Within(box.x, box.width, area.x, area.width);
    box.y = Within(box.y, box.height, area.y, area.height);
    return box;
}

}  // namespace

RememberedWindow ReadRememberedWindow(const SettingsFile& settings) {
    const auto number = [&settings](std::string_view name) {
        return settings.ReadInteger(kSettingsSection, name, -1);
    };
    RememberedWindow remembered;
    remembered.maximised = settings.ReadBool(kSettingsSection, key::kMaximised, false);
    const int width = number(key::kWidth), height = number(key::kHeight);
    if (width < kSmallestRemembered || height < kSmallestRemembered) return remembered;
    // A position is kept with its size; any whole number is a place on some screen.
    const int fallback = std::numeric_limits<int>::min();
    const int x = settings.ReadInteger(kSettingsSection, key::kLeft, fallback);
    const int y = settings.ReadInteger(kSettingsSection, key::kTop, fallback);
    if (x == fallback || y == fallback) return remembered;
    remembered.box = WindowBox{x, y, width, height};
    return remembered;
}

void WriteRememberedWindow(SettingsFile& settings, const WindowBox& box, bool maximised) {
    settings.WriteInteger(kSettingsSection, key::kLeft, box.x);
    settings.WriteInteger(kSettingsSection, key::kTop, box.y);
    settings.WriteInteger(kSettingsSection, key::kWidth, box.width);
    settings.WriteInteger(kSettingsSection, key::kHeight, box.height);
    settings.WriteBool(kSettingsSection, key::kMaximised, maximised);
}

WindowBox PlaceWindow(const std::optional<WindowBox>& remembered, const WindowBox& workArea,
                      const WindowBox& designed, int wholePageHeight) {
    if (remembered) return InsideArea(*remembered, workArea);
    WindowBox box = designed;
    box.x += workArea.x;
    box.y += workArea.y;
    // Taller where the work area has room for it, never smaller than the
    // design, lifted toward the top of the work area as far as it needs.
    if (wholePageHeight > box.height)
        box.height = std::min(wholePageHeight, std::max(workArea.height, box.height));
    box.y = Within(box.y, box.height, workArea.y, workArea.height);
    return box;
}

}  // namespace velmora
