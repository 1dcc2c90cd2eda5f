// SPDX-License-Identifier: GPL-3.0-or-later
// The size the page is shown at: zoom steps, fitting the page to its box,
// the setting that remembers it, and the mapping between picture pixels and
// pixels of the page as shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The zoom is the number of pixel rows one text line takes as shown: the
// picture's own 60 is the natural size, 100 %. Whole rows keep every line's
// band on whole pixels at every size, so the mark's edges never blur.
inline constexpr int kNaturalRows = 60;
inline constexpr int kSmallestRows = 30;  // 50 %
inline constexpr int kLargestRows = 240;  // 400 %
inline constexpr int kLinesPerPage = 15;  // fitting uses the usual page, so the zoom keeps from page to page

// The next larger and smaller step of Zoom In and Zoom Out (50 % to 400 %);
// from between two steps they go to the nearest one in their direction. At
// the ends they stay.
int ZoomIn(int rows);
int ZoomOut(int rows);

// The largest zoom at which the page's width fits a box `boxWidth` pixels
// wide, room for the vertical scroll bar kept as at the natural size (a
// 531-pixel box holds the 510-pixel page); the largest at which a whole page
// fits `boxHeight`. Both within the smallest and largest zoom.
int FitWidth(int boxWidth, int pictureWidth);
int FitHeight(int boxHeight);

// The zoom in percent as the settings keep it, and back; a value that is not
// a whole number from 50 to 400 reads as 100 %.
int ZoomPercent(int rows);
int ZoomFromSetting(std::string_view text);
std::string ZoomSetting(int rows);

// The Actual size item's caption at zoom `rows`: as given at 100 %; at any
// other zoom followed by the zoom in force, written by `percentText` with
// "%1" for the number ("%1%" gives "&Actual size (125%)"), so the reader
// sees at a glance that the page is not at its natural size.
std::string ActualSizeCaption(std::string_view caption, std::string_view percentText, int rows);

// Where picture column or row `edge` lands on the page shown at `rows`: the
// nearest whole pixel, a half rounding up. A span a..b of picture pixels
// covers ScaledEdge(a) .. ScaledEdge(b + 1) - 1 as shown; at the natural size
// every edge stays where it is.
std::int64_t ScaledEdge(std::int64_t edge, int rows);

// The picture pixel that shown pixel `shown` lies in: the one whose span
// covers it.
std::int64_t PictureEdge(std::int64_t shown, int rows);

// How long `pixels` pixels of a page made at `pixelRows` rows a line are as
// shown at `shownRows`: the same where both are alike, otherwise scaled.
std::int64_t ShownLength(std::int64_t pixels, int pixelRows, int shownRows);

}  // namespace velmora
