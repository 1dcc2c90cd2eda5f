// SPDX-License-Identifier: GPL-3.0-or-later
// How often the position bar moves while it follows playback.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

// The bar follows playback in steps of this many pixels: each move costs a
// redraw of the bar, and a step of two is still a steady glide.
inline constexpr int kBarStep = 2;
// The pixels of the bar's width the slider's ends take, out of the trough's
// length that positions are spread over.
inline constexpr int kBarEnds = 22;

// The bar's range and the pixels it is spread over.
struct BarRange {
    int lower = 0;
    int upper = 0;
    int width = 0;  // the bar's allocated width in pixels
};

// The length of the recording one bar step stands for, in the bar's units.
int BarStepLength(int length, int width);

// Near an item's end the timer reports the position every millisecond;
// redrawing the bar that often costs more than the whole recitation. While the
// bar follows playback it moves when the change is kBarStep pixels, and at most
// twenty times a second (at once for 0 and the ends), while the exact position
// is kept for a seek. A place the user pressed is shown at once: the next press
// may come within the same twentieth of a second, and the bar must show where
// the release will seek.
class BarThrottle {
public:
    // The value to move the bar to for `position`, or none to leave it where it
    // is (`shown`). `following` is false while the user holds the bar.
    std::optional<int> Follow(int position, const BarRange& range, double shown, bool following,
                              std::int64_t nowMicroseconds);
    // The position the bar stands for, given what it shows: the exact one while
    // it shows what was last set, the user's own once they have moved it.
    int Position(int shown) const { return shown == shown_ ? exact_ : shown; }

private:
    int exact_ = 0;
    int shown_ = 0;
    std::int64_t lastMove_ = 0;
};

}  // namespace velmora
