// SPDX-License-Identifier: GPL-3.0-or-later
// The file of ayah positions the page renderer measures on its pictures and
// the corpus generator turns into the position tables: one row per ayah.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::layout {

// The values of the five position tables for one ayah.
struct AyahPosition {
    int surah = 0;
    int ayah = 0;
    int page = 0;
    int firstLine = 0;
    int lastLine = 0;
    int firstX = 0;
    int lastX = 0;
};

// One row per line: seven decimal numbers separated by single spaces
// (surah, ayah, page, first line, last line, first x, last x), ending in LF.
std::string PositionLine(const AyahPosition& position);

// The rows of a positions file. Throws std::runtime_error naming the first
// line that is not of the form PositionLine writes.
std::vector<AyahPosition> ParsePositions(std::string_view text);

}  // namespace velmora::layout
