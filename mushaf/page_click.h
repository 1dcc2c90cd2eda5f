// SPDX-License-Identifier: GPL-3.0-or-later
// Which ayah a press on the page picture chooses.
#pragma once

#include <optional>

#include "corpus/ayah_tables.h"

namespace velmora {

// The page line under picture row y: rows 0 to 59 are line 1, 60 to 119 line 2.
int ClickedLine(int y);

// The AyahIndex of the ayah on `currentPage` that a press at picture pixel
// (x, y) chooses, or none when neither the clicked line nor the line below it
// holds an ayah (a heading two lines above a surah, the blank foot of pages 1
// and 2). A press on a heading or basmala line goes to the first ayah of the
// line below. Among several ayahs sharing the line the choice is by the
// strict tests against their first and last x, so a press exactly on a
// boundary goes to the last ayah that begins on the line.
//
// x and y are whole picture pixels. The button is the window's concern: a
// right-button press must not come here at all, every other button does.
std::optional<int> ClickedAyah(const CorpusTables& tables, int currentPage, int x, int y);

// The same for a press at pixel (x, y) of the page shown at `rows` pixel rows
// per line (page_zoom.h): the choice of the picture pixel the press lies in.
std::optional<int> ClickedAyahShown(const CorpusTables& tables, int currentPage, int x, int y, int rows);

}  // namespace velmora
