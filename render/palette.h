// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of a page picture and the mapping of ink coverage onto them.
#pragma once

#include <array>
#include <cstdint>

namespace velmora::render {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kPaletteSize = 16;
// The ayah mark treats a pixel whose blue is below 159 as text: the paper
// stays above that, every shade of ink below it, even the faintest edge.
inline constexpr int kPaperBlueAtLeast = 160;
inline constexpr int kInkBlueAtMost = 151;

inline constexpr Rgb kPaper{240, 240, 160};
inline constexpr Rgb kInk{24, 22, 18};

// Entry 0 is the paper (also the background index of the picture); entries
// 1 to 15 are the ink laid over the paper at coverage 1/15 to 15/15.
using Palette = std::array<Rgb, kPaletteSize>;
const Palette& PagePalette();

// The palette index of a pixel that ink covers to `coverage` (0 to 255).
std::uint8_t PaletteIndex(std::uint8_t coverage);

}  // namespace velmora::render
