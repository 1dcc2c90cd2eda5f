// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_list.h"

namespace velmora {
namespace {

std::size_t CountOf(std::string_view text, char c) {
    std::size_t count = 0;
    for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1)) ++count;
    return count;
}

}  // namespace

// The tables run to megabytes read at every start: line ends are found with
// the C library's scan for one byte (string_view::find), the LF first and then
// a CR before it, never byte by byte.
LineList SplitLines(std::string_view text) {
    LineList lines;
    // Sizing the list first saves regrowing it through a 6236-line table.
    lines.reserve(CountOf(text, '\n') + 1);
    std::size_t start = 0;
    // The first LF at or after start (npos when there is none), looked up
    // again only once start has passed it, so lone CRs cost no second scan.
    std::size_t lf = text.find('\n');
    while (start < text.size()) {
        if (lf != std::string_view::npos && lf < start) lf = text.find('\n', start);
        const std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        const std::size_t cr = text.substr(0, stop).find('\r', start);
        if (cr != std::string_view::npos) {
            // A CR ends the line, alone or as the first half of CR LF.
            lines.emplace_back(text.substr(start, cr - start));
            start = cr + 1 == lf ? lf + 1 : cr + 1;
            continue;
        }
        lines.emplace_back(text.substr(start, stop - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace velmora
