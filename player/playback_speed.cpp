// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/playback_speed.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

long StepsOf(double speed) {
    return std::lround(speed / kSpeedStep);
}

// A speed given in whole steps, so that 0.85 is the same wherever it came from.
double FromSteps(long steps) {
    return static_cast<double>(steps) * kSpeedStep;
}

// Trailing zeros go, and a whole number keeps one decimal: "1.0", "0.75", "1.5".
std::string Decimal(double speed) {
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    std::string out = g_ascii_formatd(text, sizeof text, "%.2f", speed);
    while (out.size() > 3 && out.back() == '0' && out[out.size() - 2] != '.') out.pop_back();
    return out;
}

}  // namespace

double OfferedSpeed(double speed) {
    if (!std::isfinite(speed)) return kNormalSpeed;
    return FromSteps(std::clamp(StepsOf(speed), StepsOf(kLowestSpeed), StepsOf(kHighestSpeed)));
}

double SlowerSpeed(double speed) {
    return OfferedSpeed(FromSteps(StepsOf(OfferedSpeed(speed)) - 1));
}

double FasterSpeed(double speed) {
    return OfferedSpeed(FromSteps(StepsOf(OfferedSpeed(speed)) + 1));
}

std::string SpeedSetting(double speed) {
    return Decimal(OfferedSpeed(speed));
}

std::optional<double> ReadSpeedSetting(std::string_view text) {
    const std::string owned(text);
    const char* start = owned.c_str();
    while (*start == ' ' || *start == '\t') ++start;
    if (*start == '\0') return std::nullopt;
    char* end = nullptr;
    const double value = g_ascii_strtod(start, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
    if (end == start || end == nullptr || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    // Within half a step of the ends still reads as the end it rounds to.
    if (value < kLowestSpeed - kSpeedStep / 2 || value > kHighestSpeed + kSpeedStep / 2) return std::nullopt;
    return OfferedSpeed(value);
}

std::string SpeedCaption(double speed) {
    std::string number = Decimal(OfferedSpeed(speed));
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0)
        number.resize(number.size() - 2);
    return number + "×";
}

bool SameSpeed(double a, double b) {
    return StepsOf(OfferedSpeed(a)) == StepsOf(OfferedSpeed(b));
}

}  // namespace velmora
