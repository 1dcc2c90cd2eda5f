// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation's speed: the values it may take, how it is written in the
// settings and shown in the menu.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr double kNormalSpeed = 1.0;
inline constexpr double kLowestSpeed = 0.5;
inline constexpr double kHighestSpeed = 2.0;
inline constexpr double kSpeedStep = 0.05;

// The speeds offered at one choice, slowest first.
inline constexpr std::array<double, 7> kQuickSpeeds = {0.5, 0.75, 0.85, 1.0, 1.25, 1.5, 2.0};

// The speed nearest to `speed` that the player offers: a whole number of
// steps, within the range. Anything that is not a number is the normal speed.
double OfferedSpeed(double speed);

// One step slower or faster, never past the ends of the range.
double SlowerSpeed(double speed);
double FasterSpeed(double speed);

// The settings' value: a decimal with a point, whatever the locale, such as
// "0.75" or "1.0". Reading rounds to an offered speed; a value that is not a
// number, or lies outside the range, is none.
std::string SpeedSetting(double speed);
std::optional<double> ReadSpeedSetting(std::string_view text);

// As the reader sees it: "0.75×", "1×", "1.5×".
std::string SpeedCaption(double speed);

// Whether two speeds are the same offered speed.
bool SameSpeed(double a, double b);

}  // namespace velmora
