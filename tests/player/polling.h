// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting in the sound tests: polls as the player's timer does, until a
// condition holds or time runs out.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace velmora {

inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace velmora
