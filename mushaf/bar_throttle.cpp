// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/bar_throttle.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// The bar moves at most this often, in microseconds: twenty times a second.
constexpr std::int64_t kLeastMoveGap = 50000;

// At least 1, since both callers divide by it: a bar not yet allocated has width 0, which would
// give -22.
int TroughPixels(int width) {
    return std::max(1, width - kBarEnds);
}

}  // namespace

int BarStepLength(int length, int width) {
    return static_cast<int>(kBarStep * length / TroughPixels(width));
}

std::optional<int> BarThrottle::Follow(int position, const BarRange& range, double shown, bool following,
                                       std::int64_t nowMicroseconds) {
    const int clamped = std::clamp(position, range.lower, range.upper);
    // Kept even when the bar stays where it is, so that Position can still return the exact place.
    exact_ = clamped;
    // In the bar's units: a range of 0 to 60000 on 222 pixels leaves 200 for the trough, so a step
    // is 600.
    const double step = kBarStep * static_cast<double>(range.upper - range.lower) / TroughPixels(range.width);
    const bool edge = clamped == range.lower || clamped == range.upper;
    if (!following || edge ||
        (std::abs(clamped - shown) >= step && nowMicroseconds - lastMove_ >= kLeastMoveGap)) {
        lastMove_ = nowMicroseconds;
        shown_ = clamped;
        return clamped;
    }
    return std::nullopt;
}

}  // namespace velmora
