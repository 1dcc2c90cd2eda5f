// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayah_positions_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace velmora::layout {

std::string PositionLine(const AyahPosition& a) {
    // Room for the worst case: seven ints of at most 11 characters, six spaces, the newline and
    // the terminating zero make 85 bytes.
    char line[96];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d\n", a.surah, a.ayah, a.page, a.firstLine,
                  a.lastLine, a.firstX, a.lastX);
    return line;
}

std::vector<AyahPosition> ParsePositions(std::string_view text) {
    std::vector<AyahPosition> rows;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without its LF is still parsed, while an empty line before the end fails as
        // malformed.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        std::array<int, 7> values{};
        const char* p = line.data();
        const char* const stop = line.data() + line.size();
        bool ok = true;
        for (size_t i = 0; i < values.size() && ok; ++i) {
            if (i > 0) ok = p < stop && *p++ == ' ';
            const auto [next, error] = std::from_chars(p, stop, values[i]);
            // from_chars accepts a minus sign, so negatives are turned away here; a number too
            // large for int comes back as an error.
            ok = ok && error == std::errc{} && next != p && values[i] >= 0;
            p = next;
        }
        // Anything left after the seventh number, such as an eighth or a carriage return, also
        // fails the line.
        if (!ok || p != stop) {
            throw std::runtime_error("positions line " + std::to_string(lineNumber) +
                                     ": expected seven numbers, got '" + std::string(line) + "'");
        }
        rows.push_back({values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
    }
    return rows;
}

}  // namespace velmora::layout
