// SPDX-License-Identifier: GPL-3.0-or-later
// A number typed digit by digit into a list of numbers, as the page selector
// takes "5", "0" for page 50.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

class TypedNumber {
public:
    // A digit typed this long after the one before starts a new number.
    static constexpr int kPauseMs = 800;

    // The number typed so far, when it is 1 to `largest`, with `digit`
    // (0 to 9) typed at `nowMs`. A digit that would take the number past
    // `largest` starts a new one; a lone 0 is no number.
    std::optional<int> Type(int digit, std::int64_t nowMs, int largest);
    bool Typing() const { return value_ > 0; }
    void Reset() { value_ = 0; }

private:
    int value_ = 0;
    std::int64_t lastMs_ = 0;
};

}  // namespace velmora
