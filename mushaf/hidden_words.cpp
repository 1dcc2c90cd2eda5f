// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/hidden_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "mushaf/page_drawing.h"
#include "mushaf/page_zoom.h"

namespace velmora {

namespace {

// The pixels of a box on a page made at `rows`, within the page.
struct Area {
    int left, top, right, bottom;  // right and bottom exclusive
};
// The box's right and bottom are inclusive, so the pixel after them is scaled to get the exclusive
// edge: a box ending at 9 ends where one starting at 10 begins, with no gap between. Clamping
// keeps the loops that use the area inside the picture.
Area AreaOf(const WordBox& box, int rows, int width, int height) {
    return {std::clamp(static_cast<int>(ScaledEdge(box.left, rows)), 0, width),
            std::clamp(static_cast<int>(ScaledEdge(box.top, rows)), 0, height),
            std::clamp(static_cast<int>(ScaledEdge(box.right + 1, rows)), 0, width),
            std::clamp(static_cast<int>(ScaledEdge(box.bottom + 1, rows)), 0, height)};
}

// One row down and four bytes in is pixel (1, 1), so the picture must be at least 2 by 2.
std::uint32_t PaperOf(const PixelView& pixels) {
    std::uint32_t paper = 0;
    std::memcpy(&paper, pixels.data + pixels.stride + 4, sizeof paper);
    return paper;
}

// Paints box `i` of the page in the paper's colour, but for where the ink of
// a neighbour that shows reaches into it (the table says whose).
void PaperOver(const PixelView& pixels, std::span<const WordBox> page, size_t i, const HiddenText& text,
               int rows, std::uint32_t paper) {
    const Area area = AreaOf(page[i], rows, pixels.width, pixels.height);
    std::optional<Area> kept;
    // reachedBy is an offset from this box's own index, 0 meaning no neighbour: for box 7, -1
    // means box 6. The sum is signed so that an offset before the first box can be rejected.
    const long neighbour = static_cast<long>(i) + page[i].reachedBy;
    if (page[i].reachedBy != 0 && neighbour >= 0 && neighbour < static_cast<long>(page.size()) &&
        !text.IsHidden(page[static_cast<size_t>(neighbour)])) {
        // Only a neighbour that shows is spared; the ink of a hidden one has to go as well.
        kept = AreaOf(page[static_cast<size_t>(neighbour)], rows, pixels.width, pixels.height);
    }
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels.data + static_cast<size_t>(y) * pixels.stride);
        if (kept && y >= kept->top && y < kept->bottom) {
            for (int x = area.left; x < area.right; ++x) {
                // With the box at columns 10 to 30 and the neighbour at 25 to 40, columns 10 to 24
                // are painted and 25 to 29 keep their ink.
                if (x < kept->left || x >= kept->right) row[x] = paper;
            }
        } else {
            std::fill(row + area.left, row + area.right, paper);
        }
    }
}

}  // namespace

int PaintHiddenWords(const PixelView& pixels, std::span<const WordBox> page, const HiddenText& text,
                     int rows) {
    // PaperOf reads pixel (1, 1), which a smaller picture does not have.
    if (pixels.width < 2 || pixels.height < 2) return 0;
    const std::uint32_t paper = PaperOf(pixels);
    int painted = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        if (!text.IsHidden(page[i])) continue;
        PaperOver(pixels, page, i, text, rows, paper);
        ++painted;
    }
    return painted;
}

std::span<const WordBox> HiddenWords::BoxesOf(int page) {
    const layout::WordBoxTable* table = PageWordBoxes();
    return table ? table->Page(page) : std::span<const WordBox>();
}

cairo_surface_t* HiddenWords::Cover(const PagePixels& day, int page, int rows) {
    // Emptied first, so that after any early return below Uncover finds no record of a covered
    // page and asks for a fresh Cover.
    painted_.clear();
    // With hiding off, the word boxes of all the pages need not be read: the
    // first page is shown without waiting for them.
    if (!text_.Options().on) return day.Surface();
    const std::span<const WordBox> boxes = BoxesOf(page);
    if (!text_.HidesAny(boxes)) return day.Surface();
    const int width = day.Width(), height = day.Height();
    // The copy is reused while the size stays the same; its old contents do not matter, as every
    // row is overwritten below.
    if (!covered_ || cairo_image_surface_get_width(covered_.get()) != width ||
        cairo_image_surface_get_height(covered_.get()) != height) {
        covered_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    cairo_surface_t* covered = covered_.get();
    if (cairo_surface_status(covered) != CAIRO_STATUS_SUCCESS) return day.Surface();
    // Cairo needs a flush before its pixels are accessed directly, and mark_dirty once they have
    // been written.
    cairo_surface_flush(day.Surface());
    cairo_surface_flush(covered);
    const int stride = cairo_image_surface_get_stride(covered);
    unsigned char* data = cairo_image_surface_get_data(covered);
    // Equal strides allow one block copy; otherwise each row is copied alone, width times 4 bytes,
    // leaving out the padding.
    if (stride == day.Stride()) {
        std::memcpy(data, day.Data(), static_cast<size_t>(stride) * static_cast<size_t>(height));
    } else {
        for (int y = 0; y < height; ++y) {
            std::memcpy(data + static_cast<size_t>(y) * stride,
                        day.Data() + static_cast<size_t>(y) * day.Stride(), static_cast<size_t>(width) * 4);
        }
    }
    PaintHiddenWords(PixelView{data, width, height, stride}, boxes, text_, rows);
    cairo_surface_mark_dirty(covered);
    // Recorded for Uncover, which may patch this copy only for the same page and rows, and
    // compares painted_ with what is hidden by then.
    page_ = page;
    rows_ = rows;
    for (const WordBox& box : boxes) painted_.push_back(text_.IsHidden(box));
    return covered;
}

std::optional<RowSpan> HiddenWords::Uncover(const PagePixels& day, int page, int rows) {
    const std::span<const WordBox> boxes = BoxesOf(page);
    // When nothing is hidden any more this also gives none, and Cover then returns the day's own
    // surface instead of the copy.
    if (!covered_ || page != page_ || rows != rows_ || painted_.size() != boxes.size() ||
        cairo_image_surface_get_width(covered_.get()) != day.Width() ||
        cairo_image_surface_get_height(covered_.get()) != day.Height() || !text_.HidesAny(boxes)) {
        return std::nullopt;
    }
    const int width = day.Width(), height = day.Height();
    cairo_surface_t* covered = covered_.get();
    cairo_surface_flush(covered);
    const PixelView view{cairo_image_surface_get_data(covered), width, height,
                         cairo_image_surface_get_stride(covered)};
    // Only ever fewer hidden words: a word hidden again needs the copy made afresh.
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Checked for all boxes before any pixel is written, so giving up here leaves the copy and
        // painted_ as they were.
        if (!painted_[i] && text_.IsHidden(boxes[i])) return std::nullopt;
    }
    // Starts inverted so that the first box sets both ends: at height 100, boxes at rows 20 to 40
    // and 35 to 60 take it from 100, 0 to 20, 40 and then 20, 60.
    RowSpan changed{height, 0};
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!painted_[i] || text_.IsHidden(boxes[i])) continue;
        const Area area = AreaOf(boxes[i], rows, width, height);
        for (int y = area.top; y < area.bottom; ++y) {
            std::memcpy(
                view.data + static_cast<size_t>(y) * view.stride + static_cast<size_t>(area.left) * 4,
                day.Data() + static_cast<size_t>(y) * day.Stride() + static_cast<size_t>(area.left) * 4,
                static_cast<size_t>(area.right - area.left) * 4);
        }
        changed = {std::min(changed.top, area.top), std::max(changed.bottom, area.bottom)};
        // Cleared so that the next call does not copy this box again, and the repaint below skips
        // it.
        painted_[i] = false;
    }
    if (changed.top >= changed.bottom) return RowSpan{0, 0};
    // A box still hidden that reaches into the rows copied back keeps its paper.
    const std::uint32_t paper = PaperOf(view);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!painted_[i]) continue;
        const Area area = AreaOf(boxes[i], rows, width, height);
        // Copying a box back can also restore ink of a hidden word overlapping it, so hidden boxes
        // sharing rows with the change are painted again. PaperOver now spares the revealed
        // neighbour's ink, and outside the changed rows it repeats what is there, so the returned
        // span still covers every change.
        if (area.top < changed.bottom && changed.top < area.bottom)
            PaperOver(view, boxes, i, text_, rows, paper);
    }
    cairo_surface_mark_dirty(covered);
    return changed;
}

}  // namespace velmora
