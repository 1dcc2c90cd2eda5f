// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/typed_number.h"

namespace velmora {

// Carries the digits typed so far in value_ from call to call, where 0 means none.
std::optional<int> TypedNumber::Type(int digit, std::int64_t nowMs, int largest) {
    if (digit < 0 || digit > 9) return std::nullopt;
    if (value_ > 0 && nowMs - lastMs_ > kPauseMs) value_ = 0;
    lastMs_ = nowMs;
    const long next = static_cast<long>(value_) * 10 + digit;
    // With largest 604, typing 6, 0, 5 returns 6, 60, then 5.
    value_ = next <= largest ? static_cast<int>(next) : digit;
    if (value_ < 1 || value_ > largest) {
        value_ = 0;
        return std::nullopt;
    }
    return value_;
}

}  // namespace velmora
