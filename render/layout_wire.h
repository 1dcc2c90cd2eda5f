// SPDX-License-Identifier: GPL-3.0-or-later
// The layout as the program carries it: the lines, words and ayahs the build
// read from the layout data, written as plain counted records so that the
// first page drawn at another size reads them in a few milliseconds instead
// of parsing the data's JSON.
#pragma once

#include <string>
#include <string_view>

#include "render/mushaf_layout.h"

namespace velmora::layout {

// The layout's lines and ayahs as bytes (the mended faults are the build's
// business and stay out).
std::string LayoutWire(const MushafLayout& layout);

// The layout back from LayoutWire's bytes. Throws std::runtime_error when
// they are cut short, of another version or malformed.
MushafLayout ReadLayoutWire(std::string_view bytes);

}  // namespace velmora::layout
