// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a page picture as a GIF file.
#pragma once

#include <cstdint>
#include <vector>

#include "palette.h"

namespace velmora::render {

// A GIF89a file: a logical screen of width x height with the palette as its
// global colour table and background index 0, pixel aspect 0, and one image
// of the full size at (0, 0), without a local colour table, not interlaced,
// with no extension blocks (so no transparency and no animation). `indices`
// holds one palette index per pixel, row after row. Throws
// std::invalid_argument for a size that does not match and std::runtime_error
// when the encoder fails.
std::vector<std::uint8_t> EncodeGif(int width, int height, const Palette& palette,
                                    const std::vector<std::uint8_t>& indices);

}  // namespace velmora::render
