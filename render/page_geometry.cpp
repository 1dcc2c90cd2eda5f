// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_geometry.h"

#include <algorithm>

namespace velmora::render {

int PageHeight(int page) {
    return page <= 2 ? 10 * kLineHeight : 15 * kLineHeight;
}

int BandTop(int line) {
    return (line - 1) * kLineHeight;
}

PixelRect MarkedBand(int line) {
    return {0, BandTop(line) + 1, kPageWidth - 1, BandTop(line) + kLineHeight - 1};
}

std::vector<PixelRect> MarkRegion(int firstLine, int lastLine, int firstX, int lastX, int width) {
    std::vector<PixelRect> blocks;
    const auto add = [&](PixelRect block) {
        if (!block.Empty()) blocks.push_back(block);
    };
    const auto band = [](int line, int left, int right) {
        PixelRect rect = MarkedBand(line);
        rect.left = left;
        rect.right = right;
        return rect;
    };
    if (firstLine == lastLine) {
        add(band(firstLine, std::max(lastX, 1), firstX - 1));
    } else {
        add(band(firstLine, 1, firstX - 1));
        add({1, firstLine * kLineHeight, width - 1, (lastLine - 1) * kLineHeight - 1});
        add(band(lastLine, lastX, width - 1));
    }
    return blocks;
}

std::optional<int> SharedBoundary(int earlierLeft, int laterRight) {
    // The boundary b belongs to the earlier ayah (its mark starts at column b)
    // and the later one's mark ends at b - 1.
    if (laterRight + 1 > earlierLeft) return std::nullopt;
    return (laterRight + 1 + earlierLeft) / 2;
}

}  // namespace velmora::render
