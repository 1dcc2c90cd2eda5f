// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_zoom.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmora {
namespace {

// 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300 and 400 %.
constexpr std::array<int, 13> kSteps{30, 40, 45, 54, 60, 66, 75, 90, 105, 120, 150, 180, 240};
constexpr int kSmallestPercent = 50;
constexpr int kLargestPercent = 400;
// The natural box holds the page with this much to spare (PageLeftEdge).
constexpr int kBoxSpare = 21;

// Clamps in 64 bits before narrowing, so a huge result cannot wrap into the valid range.
int Limited(std::int64_t rows) {
    return static_cast<int>(std::clamp<std::int64_t>(rows, kSmallestRows, kLargestRows));
}

// Division rounding toward minus infinity, for pixels left of or above the page.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division drops the fraction: -7 / 2 gives -3 with a remainder, and the signs differ, so
    // the result becomes -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int ZoomIn(int rows) {
    // upper_bound skips a step equal to `rows`, so 60 goes to 66; 70 goes to 75.
    const auto next = std::upper_bound(kSteps.begin(), kSteps.end(), rows);
    return next == kSteps.end() ? Limited(rows) : *next;
}

int ZoomOut(int rows) {
    // The step before the first one not below `rows` is strictly smaller: 60 goes to 54, 70 to 66.
    const auto next = std::lower_bound(kSteps.begin(), kSteps.end(), rows);
    return next == kSteps.begin() ? Limited(rows) : *(next - 1);
}

int FitWidth(int boxWidth, int pictureWidth) {
    if (pictureWidth <= 0) return kNaturalRows;
    // Rounded down so the page never outgrows the box: 800 wide with a 510 picture gives 779 * 60
    // / 510, so 91 rows. A box under 21 goes negative and ends at the smallest zoom.
    return Limited(FloorDiv((static_cast<std::int64_t>(boxWidth) - kBoxSpare) * kNaturalRows, pictureWidth));
}

int FitHeight(int boxHeight) {
    return Limited(FloorDiv(boxHeight, kLinesPerPage));
}

int ZoomPercent(int rows) {
    // Adds half before flooring: 40 rows give 8060 / 120, so 67.
    return static_cast<int>(FloorDiv(static_cast<std::int64_t>(rows) * 200 + kNaturalRows, 2 * kNaturalRows));
}

std::string ActualSizeCaption(std::string_view caption, std::string_view percentText, int rows) {
    const int percent = ZoomPercent(rows);
    if (percent == 100) return std::string(caption);
    std::string shown(percentText);
    const std::size_t mark = shown.find("%1");
    if (mark == std::string::npos) {
        shown = std::to_string(percent) + "%";
    } else {
        shown.replace(mark, 2, std::to_string(percent));
    }
    return std::string(caption) + " (" + shown + ")";
}

int ZoomFromSetting(std::string_view text) {
    int percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The whole text must be the number: "125%" or a trailing space falls back to the natural
    // size.
    if (error != std::errc() || end != text.data() + text.size() || percent < kSmallestPercent ||
        percent > kLargestPercent) {
        return kNaturalRows;
    }
    // Percent to rows, rounded to the nearest; each zoom's own percent comes back to it.
    return Limited(FloorDiv(static_cast<std::int64_t>(percent) * kNaturalRows * 2 + 100, 200));
}

std::string ZoomSetting(int rows) {
    return std::to_string(ZoomPercent(rows));
}

std::int64_t ScaledEdge(std::int64_t edge, int rows) {
    return FloorDiv(edge * rows * 2 + kNaturalRows, 2 * kNaturalRows);
}

std::int64_t PictureEdge(std::int64_t shown, int rows) {
    // The largest edge a with ScaledEdge(a) <= shown, that is a * rows < 60 * shown + 30.
    if (rows <= 0) return shown;
    // The - 1 keeps the comparison strict. At 30 rows edges 1 and 2 both land on shown pixel 1;
    // 179 / 60 picks 2, the pixel that really covers it.
    return FloorDiv(2 * kNaturalRows * shown + kNaturalRows - 1, 2 * static_cast<std::int64_t>(rows));
}

std::int64_t ShownLength(std::int64_t pixels, int pixelRows, int shownRows) {
    return ScaledEdge(PictureEdge(pixels, pixelRows), shownRows);
}

}  // namespace velmora
