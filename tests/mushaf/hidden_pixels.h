// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows with its text hidden, checked pixel by pixel against
// the page as shown before and the ink the page's ayahs are drawn with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mushaf/hidden_words.h"
#include "mushaf/main_window.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_zoom.h"
#include "render/page_painter.h"

namespace velmora::testing {

// A copy of a picture's pixels, as 32-bit words.
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Shot Take(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Shot shot{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        std::memcpy(&shot.pixels[static_cast<size_t>(y) * shot.width], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(shot.width) * 4);
    }
    return shot;
}

// A box of picture pixels where the page made at `rows` rows per line has it.
struct ShownBox {
    int left, top, right, bottom;  // right and bottom exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
inline ShownBox Shown(const WordBox& box, int rows) {
    return {static_cast<int>(ScaledEdge(box.left, rows)), static_cast<int>(ScaledEdge(box.top, rows)),
            static_cast<int>(ScaledEdge(box.right + 1, rows)),
            static_cast<int>(ScaledEdge(box.bottom + 1, rows))};
}

// Checks the picture on the screen against `before`, the same page shown
// with nothing hidden: every pixel of a hidden word's box is the paper's,
// every other pixel as it was, and no ink of an ayah with hidden words lies
// outside the boxes of its words and signs. Returns how many words are hidden.
inline int CheckHidden(TfrmMain& w, const Shot& before, const std::string& what) {
    const Shot after = Take(w.ShownPicture());
    EXPECT_EQ(after.width, before.width) << what;
    EXPECT_EQ(after.height, before.height) << what;
    if (after.width != before.width || after.height != before.height) return -1;
    const int rows = w.PixelRows();
    const std::span<const WordBox> boxes = HiddenWords::BoxesOf(w.State().CurrentPage);
    const HiddenText& text = w.Hiding();
    std::vector<ShownBox> hidden, visible, reachingIn;
    std::set<std::pair<int, int>> ayahsHiding;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const WordBox& box = boxes[i];
        (text.IsHidden(box) ? hidden : visible).push_back(Shown(box, rows));
        // A neighbour that shows, whose ink reaches into a hidden box: there it shows whole.
        if (text.IsHidden(box) && box.reachedBy != 0 && !text.IsHidden(boxes[i + box.reachedBy])) {
            const ShownBox a = Shown(box, rows), b = Shown(boxes[i + box.reachedBy], rows);
            reachingIn.push_back({std::max(a.left, b.left), std::max(a.top, b.top),
                                  std::min(a.right, b.right), std::min(a.bottom, b.bottom)});
        }
        if (text.IsHidden(box)) ayahsHiding.insert({box.surah, box.ayah});
    }
    const std::uint32_t paper = before.At(1, 1);
    int wrongPaper = 0, changed = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            bool inHidden = false, kept = false;
            for (const ShownBox& box : hidden) inHidden = inHidden || box.Contains(x, y);
            for (const ShownBox& box : reachingIn) kept = kept || box.Contains(x, y);
            if (inHidden && !kept) {
                wrongPaper += after.At(x, y) != paper;
            } else {
                changed += after.At(x, y) != before.At(x, y);
            }
        }
    }
    EXPECT_EQ(wrongPaper, 0) << what << ": pixels of hidden words not in the paper's colour";
    EXPECT_EQ(changed, 0) << what << ": pixels of what shows changed";

    // The ink of the ayahs whose words are hidden, drawn as the page is.
    PageDrawing drawing;
    const std::optional<render::ScaledPage> ink =
        drawing.Ink(w.State().CurrentPage, rows, [&](int surah, int ayah) {
            return ayahsHiding.contains({surah, ayah});
        });
    EXPECT_TRUE(ink) << what << ": " << drawing.Fault();
    if (!ink) return -1;
    int strayInk = 0;
    for (int y = 0; y < ink->height && y < after.height; ++y) {
        for (int x = 0; x < ink->width && x < after.width; ++x) {
            if (ink->coverage[static_cast<size_t>(y) * ink->width + x] == 0) continue;
            bool boxed = false;
            for (const ShownBox& box : hidden) boxed = boxed || box.Contains(x, y);
            for (const ShownBox& box : visible) boxed = boxed || box.Contains(x, y);
            strayInk += !boxed;
        }
    }
    EXPECT_EQ(strayInk, 0) << what << ": ink of an ayah with hidden words outside every box";
    return static_cast<int>(hidden.size());
}

}  // namespace velmora::testing
