// SPDX-License-Identifier: GPL-3.0-or-later
// Line lists: texts held as ordered lines, as tables and language files are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using LineList = std::vector<std::string>;

// Splits at CR LF, lone CR and lone LF. The text after the last line end is
// the last line; a line end at the very end adds no empty line. Nothing else
// is changed: a byte-order mark stays at the start of the first line.
LineList SplitLines(std::string_view text);

}  // namespace velmora
