// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace velmora::render {
namespace {

// Blends ink over paper in even steps to make the page colours, and maps coverage bytes to the
// nearest step.
std::uint8_t Mix(int paper, int ink, double coverage) {
    return static_cast<std::uint8_t>(std::lround(paper + (ink - paper) * coverage));
}

Palette MakePalette() {
    Palette palette{};
    palette[0] = kPaper;
    for (int i = 1; i < kPaletteSize; ++i) {
        const double coverage = static_cast<double>(i) / (kPaletteSize - 1);
        // Blue is capped: entry 1 gives 160 - 142/15, rounded to 151, just at the limit.
        palette[i] = {Mix(kPaper.red, kInk.red, coverage), Mix(kPaper.green, kInk.green, coverage),
                      std::min<std::uint8_t>(Mix(kPaper.blue, kInk.blue, coverage), kInkBlueAtMost)};
    }
    return palette;
}

}  // namespace

const Palette& PagePalette() {
    static const Palette palette = MakePalette();
    return palette;
}

std::uint8_t PaletteIndex(std::uint8_t coverage) {
    // Adding 127 rounds to nearest: coverage 8 gives 0, 9 gives 1.
    return static_cast<std::uint8_t>((coverage * (kPaletteSize - 1) + 127) / 255);
}

}  // namespace velmora::render
