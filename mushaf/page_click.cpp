// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_click.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "page_mark.h"
#include "page_zoom.h"

namespace velmora {
namespace {

struct Candidate {
    int index;
    int firstLine;
    int lastLine;
    int firstX;
    int lastX;
};

// The ayahs of the page that cover `line`, in Mushaf order.
std::vector<Candidate> Covering(const CorpusTables& tables, int page, int line) {
    const size_t count =
        std::min({tables.TXTAYANO.size(), tables.TXTPAGENO.size(), tables.TXTFIRSTLINE.size(),
                  tables.TXTLASTLINE.size(), tables.TXTFIRSTX.size(), tables.TXTLASTX.size()});
    std::vector<Candidate> found;
    for (size_t i = 0; i < count; ++i) {
        if (LineNumber(tables.TXTPAGENO[i]) != page) continue;
        const int first = LineNumber(tables.TXTFIRSTLINE[i]);
        const int last = LineNumber(tables.TXTLASTLINE[i]);
        if (first <= line && line <= last) {
            found.push_back({static_cast<int>(i) + 1, first, last, LineNumber(tables.TXTFIRSTX[i]),
                             LineNumber(tables.TXTLASTX[i])});
        }
    }
    return found;
}

}  // namespace

int ClickedLine(int y) {
    return static_cast<int>(std::trunc(y / static_cast<double>(kLineHeight) + 1));
}

std::optional<int> ClickedAyah(const CorpusTables& tables, int currentPage, int x, int y) {
    const int line = ClickedLine(y);
    std::vector<Candidate> candidates = Covering(tables, currentPage, line);
    // A heading or basmala line holds no ayah; the press goes to the line below.
    if (candidates.empty()) candidates = Covering(tables, currentPage, line + 1);
    if (candidates.empty()) return std::nullopt;

    const size_t n = candidates.size();
    size_t k = 0;
    // Each failed test moves on to the next candidate, but never past the
    // last: well-formed tables never get there, damaged ones must not read
    // beyond the list.
    const auto next = [&] { k = std::min(k + 1, n - 1); };
    if (n >= 2) {
        // All candidates begin on the line: each holds the piece between its
        // first and last x, and the last one, which may run on, is taken
        // untested.
        if (candidates[0].firstLine == line) {
            for (size_t step = 0; step + 1 < n; ++step) {
                if (candidates[k].firstX > x && candidates[k].lastX < x) break;
                next();
            }
        }
        // A candidate that came from an earlier line holds the part of this
        // line to the right of its last x; the others follow leftwards.
        const Candidate& chosen = candidates[k];
        if (chosen.lastLine > chosen.firstLine && chosen.lastLine == line) {
            for (size_t step = 0; step + 1 < n; ++step) {
                if (candidates[k].lastX < x) break;
                next();
            }
        }
    }
    return candidates[k].index;
}

std::optional<int> ClickedAyahShown(const CorpusTables& tables, int currentPage, int x, int y, int rows) {
    return ClickedAyah(tables, currentPage, static_cast<int>(PictureEdge(x, rows)),
                       static_cast<int>(PictureEdge(y, rows)));
}

}  // namespace velmora
