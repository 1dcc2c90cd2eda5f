// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_list.h"

#include <algorithm>

namespace velmora {

LineList SplitLines(std::string_view text) {
    const auto isEnd = [](char c) { return c == '\n' || c == '\r'; };
    LineList lines;
    // Sizing the list first saves regrowing it through a 6236-line table.
    lines.reserve(static_cast<size_t>(std::count_if(text.begin(), text.end(), isEnd)) + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const stop = std::find_if(p, end, isEnd);
        lines.emplace_back(p, stop);
        if (stop == end) break;
        p = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace velmora
