// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the ayah positions the page renderer measured on its pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::corpus_gen {

struct PositionRow {
    int surah = 0;
    int ayah = 0;
    int page = 0;
    int firstLine = 0;
    int lastLine = 0;
    int firstX = 0;
    int lastX = 0;
};

// One row per line: seven decimal numbers separated by single spaces
// (surah, ayah, page, first line, last line, first x, last x). Throws
// std::runtime_error naming the first line that is not of this form.
std::vector<PositionRow> ParsePositions(std::string_view text);

}  // namespace velmora::corpus_gen
