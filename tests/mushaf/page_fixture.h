// SPDX-License-Identifier: GPL-3.0-or-later
// Small layout tables for the mark and click tests.
#pragma once

#include "corpus/ayah_tables.h"

namespace velmora {

// AyahIndex 1 to 17 on three pages. Pages 1 and 2 hold surah 1 and the start
// of surah 2 on their real lines with x boundaries that join up; page 3 is
// made up so that three ayahs begin on its line 1 and three share its line 2.
//
//   1:1  p1  2-2  510  33     2:1  p2  3-3  510 362     2:6  p3  1-1  510 380
//   1:2  p1  3-3  510  60     2:2  p2  3-4  362 210     2:7  p3  1-1  380 200
//   1:3  p1  4-4  510 263     2:3  p2  4-5  210 300     2:8  p3  1-2  200 300
//   1:4  p1  4-4  263  44     2:4  p2  5-6  300 150     2:9  p3  2-2  300  90
//   1:5  p1  5-5  510 107     2:5  p2  7-8  510 140     2:10 p3  2-3   90 400
//   1:6  p1  5-6  107 254
//   1:7  p1  6-8  254 171
CorpusTables SmallPageTables();

}  // namespace velmora
