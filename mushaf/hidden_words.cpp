// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/hidden_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "mushaf/page_drawing.h"
#include "mushaf/page_zoom.h"

namespace velmora {

int PaintHiddenWords(const PixelView& pixels, std::span<const WordBox> page, const HiddenText& text,
                     int rows) {
    if (pixels.width < 2 || pixels.height < 2) return 0;
    std::uint32_t paper = 0;
    std::memcpy(&paper, pixels.data + pixels.stride + 4, sizeof paper);
    int painted = 0;
    for (const WordBox& box : page) {
        if (!text.IsHidden(box)) continue;
        const int left = std::clamp(static_cast<int>(ScaledEdge(box.left, rows)), 0, pixels.width);
        const int right = std::clamp(static_cast<int>(ScaledEdge(box.right + 1, rows)), 0, pixels.width);
        const int top = std::clamp(static_cast<int>(ScaledEdge(box.top, rows)), 0, pixels.height);
        const int bottom = std::clamp(static_cast<int>(ScaledEdge(box.bottom + 1, rows)), 0, pixels.height);
        for (int y = top; y < bottom; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(pixels.data + static_cast<size_t>(y) * pixels.stride);
            std::fill(row + left, row + right, paper);
        }
        ++painted;
    }
    return painted;
}

std::span<const WordBox> HiddenWords::BoxesOf(int page) {
    const layout::WordBoxTable* table = PageWordBoxes();
    return table ? table->Page(page) : std::span<const WordBox>();
}

cairo_surface_t* HiddenWords::Cover(const PagePixels& day, int page, int rows) {
    const std::span<const WordBox> boxes = BoxesOf(page);
    if (!text_.HidesAny(boxes)) return day.Surface();
    const int width = day.Width(), height = day.Height();
    if (!covered_ || cairo_image_surface_get_width(covered_.get()) != width ||
        cairo_image_surface_get_height(covered_.get()) != height) {
        covered_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    cairo_surface_t* covered = covered_.get();
    if (cairo_surface_status(covered) != CAIRO_STATUS_SUCCESS) return day.Surface();
    cairo_surface_flush(day.Surface());
    cairo_surface_flush(covered);
    const int stride = cairo_image_surface_get_stride(covered);
    unsigned char* data = cairo_image_surface_get_data(covered);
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
    return covered;
}

}  // namespace velmora
