// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayah_positions.h"

#include <stdexcept>

#include "page_geometry.h"

namespace velmora::render {

// Merges a page's pieces, given in reading order, into one position per unbroken run of an ayah,
// from its first line and x to its last. Neighbours on a line meet at one shared boundary, so no
// gap is left between them; overlapping ink throws.
std::vector<AyahPosition> PlaceAyahs(int page, const std::vector<PieceSpan>& pieces) {
    std::vector<AyahPosition> ayahs;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceSpan& piece = pieces[i];
        const bool opensLine = i == 0 || pieces[i - 1].line != piece.line;
        const bool closesLine = i + 1 == pieces.size() || pieces[i + 1].line != piece.line;
        const bool sameAyah =
            !ayahs.empty() && ayahs.back().surah == piece.surah && ayahs.back().ayah == piece.ayah;
        int firstX = kLineStartX;
        if (!opensLine) {
            const PieceSpan& earlier = pieces[i - 1];
            const auto boundary = SharedBoundary(earlier.inkLeft, piece.inkRight);
            if (!boundary) {
                throw std::runtime_error(
                    "page " + std::to_string(page) + " line " + std::to_string(piece.line) + ": the ink of " +
                    std::to_string(earlier.surah) + ":" + std::to_string(earlier.ayah) + " and " +
                    std::to_string(piece.surah) + ":" + std::to_string(piece.ayah) + " overlaps");
            }
            firstX = *boundary;
            // Closes the previous position where this piece begins. If both belong to the same
            // ayah the value is provisional, and the next piece or the line's end replaces it.
            ayahs.back().lastX = *boundary;
        }
        if (sameAyah) {
            ayahs.back().lastLine = piece.line;
        } else {
            ayahs.push_back({piece.surah, piece.ayah, page, piece.line, piece.line, firstX, kLineEndX});
        }
        // Needed when an ayah's later piece closes the line, as lastX still holds the boundary
        // before it.
        if (closesLine) ayahs.back().lastX = kLineEndX;
    }
    return ayahs;
}

}  // namespace velmora::render
