// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_check.h"

#include <algorithm>
#include <iterator>

namespace velmora::render {
namespace {

// Reduces the coverage drawn for each piece of a line to a tight box of ink, then compares such
// pieces with the regions that the page's ayah marks recolour. CutPiece comes first: it reads a
// canvas larger than the band and returns the piece in band coordinates. CheckPage takes those
// pieces with the computed positions and returns one message per breach, or an empty list. The
// small helpers word the messages and do the rectangle tests. Nothing is kept between calls.
std::string Owner(const PieceInk& piece) {
    if (piece.surah == 0) return "line " + std::to_string(piece.line) + " (heading or basmala)";
    return std::to_string(piece.surah) + ":" + std::to_string(piece.ayah) + " on line " +
           std::to_string(piece.line);
}

std::string Columns(int left, int right) {
    return "columns " + std::to_string(left) + " to " + std::to_string(right);
}

// The part of a mark region that falls in a line's band, in band rows.
PixelRect RegionInBand(const std::vector<PixelRect>& region, int line) {
    const int top = BandTop(line);
    for (const PixelRect& block : region) {
        const int from = std::max(block.top, top);
        const int to = std::min(block.bottom, top + kLineHeight - 1);
        if (from <= to) return {block.left, from - top, block.right, to - top};
    }
    // The default rectangle is empty: InkInside finds nothing in it, and Inside rejects a box that
    // has ink.
    return {};
}

bool InkInside(const PieceInk& piece, const PixelRect& rect) {
    for (int y = std::max(rect.top, piece.box.top); y <= std::min(rect.bottom, piece.box.bottom); ++y) {
        for (int x = std::max(rect.left, piece.box.left); x <= std::min(rect.right, piece.box.right); ++x) {
            if (piece.At(x, y) != 0) return true;
        }
    }
    return false;
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

PieceInk CutPiece(int line, int surah, int ayah, const std::uint8_t* canvas, int stride) {
    PieceInk piece{line, surah, ayah, {}, {}};
    // Starts inverted, so the first row with ink sets every side. Without ink, right stays at -1
    // and the box counts as empty.
    PixelRect box{kCanvasWidth, kCanvasHeight, -1, -1};  // canvas coordinates
    for (int y = 0; y < kCanvasHeight; ++y) {
        const std::uint8_t* row = canvas + static_cast<size_t>(y) * static_cast<size_t>(stride);
        const std::uint8_t* end = row + kCanvasWidth;
        const std::uint8_t* first = std::find_if(row, end, [](std::uint8_t c) { return c != 0; });
        if (first == end) continue;
        // The backward search cannot fail, because its range still includes the inked pixel at
        // first. base() points one past the column found, hence the - 1 below.
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                       [](std::uint8_t c) { return c != 0; });
        box.left = std::min(box.left, static_cast<int>(first - row));
        box.right = std::max(box.right, static_cast<int>(last.base() - row) - 1);
        box.top = std::min(box.top, y);
        box.bottom = y;
    }
    if (box.Empty()) return piece;
    const int width = box.right - box.left + 1;
    piece.coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(box.bottom - box.top + 1));
    for (int y = box.top; y <= box.bottom; ++y) {
        std::copy_n(canvas + static_cast<size_t>(y) * static_cast<size_t>(stride) + box.left, width,
                    piece.coverage.begin() + static_cast<std::ptrdiff_t>(y - box.top) * width);
    }
    // Only the box moves; At subtracts its corner, so the coverage stays valid. Canvas column 25,
    // row 58 becomes column -5, row -2, which shows as ink outside the band.
    piece.box = {box.left - kOverhang, box.top - kLineHeight, box.right - kOverhang,
                 box.bottom - kLineHeight};
    return piece;
}

std::vector<std::string> CheckPage(int page, int lineCount, const std::vector<PieceInk>& pieces,
                                   const std::vector<AyahPosition>& ayahs) {
    std::vector<std::string> breaches;
    const std::string where = "page " + std::to_string(page) + ": ";
    const PixelRect band{0, 1, kPageWidth - 1, kLineHeight - 1};
    for (const PieceInk& piece : pieces) {
        const PixelRect& box = piece.box;
        const size_t area = box.Empty() ? 0
                                        : static_cast<size_t>(box.right - box.left + 1) *
                                              static_cast<size_t>(box.bottom - box.top + 1);
        // At indexes the coverage by the box, so a mismatch in size must be caught before a pixel
        // is read.
        if (piece.coverage.size() != area || piece.line < 1 || piece.line > lineCount) {
            breaches.push_back(where + Owner(piece) + " is not drawn in a band of the page");
            continue;
        }
        if (box.Empty()) continue;
        if (!Inside(box, band)) {
            breaches.push_back(where + Owner(piece) + " has ink outside its band (rows " +
                               std::to_string(box.top) + " to " + std::to_string(box.bottom) + ", " +
                               Columns(box.left, box.right) + ")");
        }
        bool placed = piece.surah == 0;
        for (const AyahPosition& ayah : ayahs) {
            if (piece.line < ayah.firstLine || piece.line > ayah.lastLine) continue;
            const PixelRect rect =
                RegionInBand(MarkRegion(ayah.firstLine, ayah.lastLine, ayah.firstX, ayah.lastX), piece.line);
            const std::string mark =
                "the mark of " + std::to_string(ayah.surah) + ":" + std::to_string(ayah.ayah);
            if (piece.surah == ayah.surah && piece.ayah == ayah.ayah) {
                placed = true;
                // The box is tight, so its own mark must hold all of it. For other ayahs the
                // pixels decide, since boxes can overlap where ink does not.
                if (!Inside(box, rect)) {
                    breaches.push_back(where + mark + " misses ink of its own on line " +
                                       std::to_string(piece.line) + " (ink in " +
                                       Columns(box.left, box.right) + ", rows " + std::to_string(box.top) +
                                       " to " + std::to_string(box.bottom) + "; mark " +
                                       Columns(rect.left, rect.right) + ")");
                }
            } else if (InkInside(piece, rect)) {
                breaches.push_back(where + mark + " takes ink of " + Owner(piece));
            }
        }
        if (!placed) breaches.push_back(where + Owner(piece) + " has no position on its line");
    }
    return breaches;
}

}  // namespace velmora::render
