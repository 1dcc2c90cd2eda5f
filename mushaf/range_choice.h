// SPDX-License-Identifier: GPL-3.0-or-later
// The range of ayahs as the main window sets and shows it: from the marked
// ayah, from a page or a surah, as the panel names it, and where it lies on
// a page picture. No display needed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"
#include "player/run_plan.h"

namespace velmora {

// "Range starts here" and "Range ends here": the range keeps its other end
// when it stays in order, else the range is the one ayah. A new range is
// played `times` times.
AyahRange WithFirst(const std::optional<AyahRange>& range, AyahRef first, int times);
AyahRange WithLast(const std::optional<AyahRange>& range, AyahRef last, int times);

// The ayahs that begin on a page, first to last; none for a page outside 1 to 604.
std::optional<AyahRange> PageRange(const CorpusTables& tables, int page, int times);
std::optional<AyahRange> SurahRange(int surah, int times);
// The ayahs of the quarter of a hizb that holds AyahIndex `ayahIndex`.
std::optional<AyahRange> QuarterRange(const CorpusTables& tables, int ayahIndex, int times);
// The ayah of an AyahIndex.
AyahRef AyahAt(const CorpusTables& tables, int ayahIndex);

// The panel's line: "Range: 112:1 – 112:3, 2 times", in the interface language.
std::string RangeCaption(const AyahRange& range,
                         const std::function<std::string(std::string_view)>& translate);

// A block of a page picture's pixels at its natural size, both edges inside.
struct PixelBlock {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PixelBlock&, const PixelBlock&) = default;
};
// Where the ayahs of the range that begin on `page` stand on its picture
// (`pictureWidth` pixels wide): from the start of the first to the end of the
// last, line by line as the mark covers an ayah. Empty when none of them
// begins there.
std::vector<PixelBlock> RangeBlocks(const CorpusTables& tables, int page, const AyahRange& range,
                                    int pictureWidth);

}  // namespace velmora
