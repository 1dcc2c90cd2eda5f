// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_fixture.h"

#include <string>

namespace velmora {

// Builds the layout tables from rows of plain numbers, so that a test can be followed by hand.
// Each row is spread over seven parallel columns as text, and every column gets one entry a row,
// which keeps the same position in all of them about the same ayah.
CorpusTables SmallPageTables() {
    struct Row {
        int surah, ayah, page, firstLine, lastLine, firstX, lastX;
    };
    // The place in this list, counted from 1, is the ayah index the tests expect: 2:1 stands
    // eighth, so it is 8. A row put in the middle would shift the index of each row after it.
    const Row rows[] = {
        {1, 1, 1, 2, 2, 510, 33},  {1, 2, 1, 3, 3, 510, 60},  {1, 3, 1, 4, 4, 510, 263},
        {1, 4, 1, 4, 4, 263, 44},  {1, 5, 1, 5, 5, 510, 107}, {1, 6, 1, 5, 6, 107, 254},
        {1, 7, 1, 6, 8, 254, 171}, {2, 1, 2, 3, 3, 510, 362}, {2, 2, 2, 3, 4, 362, 210},
        {2, 3, 2, 4, 5, 210, 300}, {2, 4, 2, 5, 6, 300, 150}, {2, 5, 2, 7, 8, 510, 140},
        {2, 6, 3, 1, 1, 510, 380}, {2, 7, 3, 1, 1, 380, 200}, {2, 8, 3, 1, 2, 200, 300},
        {2, 9, 3, 2, 2, 300, 90},  {2, 10, 3, 2, 3, 90, 400},
    };
    CorpusTables tables;
    for (const Row& row : rows) {
        tables.TXTSORANO.push_back(std::to_string(row.surah));
        tables.TXTAYANO.push_back(std::to_string(row.ayah));
        tables.TXTPAGENO.push_back(std::to_string(row.page));
        tables.TXTFIRSTLINE.push_back(std::to_string(row.firstLine));
        tables.TXTLASTLINE.push_back(std::to_string(row.lastLine));
        tables.TXTFIRSTX.push_back(std::to_string(row.firstX));
        tables.TXTLASTX.push_back(std::to_string(row.lastX));
    }
    return tables;
}

}  // namespace velmora
