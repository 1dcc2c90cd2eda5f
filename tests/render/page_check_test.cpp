// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_check.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// A piece whose ink is one block of band pixels (inclusive bounds), drawn on
// a canvas as the painter draws.
PieceInk Piece(int line, int surah, int ayah, int left, int top, int right, int bottom) {
    // The canvas is larger than the band on every side, so a test can put ink outside the band and
    // still write inside the vector.
    std::vector<std::uint8_t> canvas(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, 0);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Band row 0 lies kLineHeight rows down and page column 0 lies kOverhang columns in,
            // so a left of -3 lands at kOverhang - 3.
            canvas[static_cast<size_t>(y + kLineHeight) * kCanvasWidth + static_cast<size_t>(x + kOverhang)] =
                90;
        }
    }
    // The vector has no padding between rows, so its stride is the canvas width.
    return CutPiece(line, surah, ayah, canvas.data(), kCanvasWidth);
}

// Line 2: the heading; line 3: 2:1 from the start, 2:2 after it, boundary 300.
const std::vector<AyahPosition> kAyahs = {{2, 1, 5, 3, 3, 510, 300}, {2, 2, 5, 3, 4, 300, 0}};

TEST(PageCheck, AcceptsInkInsideItsOwnMark) {
    // The inks stop at 305 and 295, on either side of the boundary at 300. The last piece fills
    // rows 1 to 59, the closest to the band's edges that is accepted here.
    const std::vector<PieceInk> pieces = {Piece(2, 0, 0, 12, 8, 497, 53), Piece(3, 2, 1, 305, 10, 497, 57),
                                          Piece(3, 2, 2, 12, 10, 295, 57), Piece(4, 2, 2, 12, 1, 497, 59)};
    EXPECT_EQ(pieces[1].box.left, 305);
    EXPECT_EQ(pieces[1].box.bottom, 57);
    EXPECT_EQ(pieces[1].At(305, 10), 90);
    EXPECT_EQ(pieces[1].At(304, 10), 0);
    // Both bounds are inclusive: 497 - 305 + 1 = 193 columns and 57 - 10 + 1 = 48 rows.
    EXPECT_EQ(pieces[1].coverage.size(), 193u * 48u) << "cut to its ink";
    EXPECT_EQ(CheckPage(5, 15, pieces, kAyahs), std::vector<std::string>{});
}

TEST(PageCheck, ReportsEveryKindOfBreach) {
    struct Case {
        const char* what;
        PieceInk piece;
        const char* breach;
    };
    const Case cases[] = {
        {"ink crossing the boundary", Piece(3, 2, 2, 12, 10, 302, 57),
         "page 5: the mark of 2:1 takes ink of 2:2 on line 3"},
        {"ink left of the ayah's last x", Piece(3, 2, 1, 290, 10, 497, 57),
         "page 5: the mark of 2:1 misses ink of its own on line 3 (ink in columns 290 to 497, rows 10 to 57; "
         "mark columns 300 to 509)"},
        {"ink on the band's first row", Piece(3, 2, 1, 305, 0, 497, 57),
         "page 5: 2:1 on line 3 has ink outside its band (rows 0 to 57, columns 305 to 497)"},
        {"ink reaching into the next band", Piece(2, 0, 0, 12, 8, 497, 61),
         "page 5: line 2 (heading or basmala) has ink outside its band (rows 8 to 61, columns 12 to 497)"},
        {"a heading on an ayah's line", Piece(4, 0, 0, 100, 20, 120, 30),
         "page 5: the mark of 2:2 takes ink of line 4 (heading or basmala)"},
        {"an ayah nobody placed", Piece(6, 2, 9, 100, 20, 120, 30),
         "page 5: 2:9 on line 6 has no position on its line"},
        {"a line the page does not have", Piece(16, 0, 0, 100, 20, 120, 30),
         "page 5: line 16 (heading or basmala) is not drawn in a band of the page"},
        {"ink left of the page", Piece(2, 0, 0, -3, 20, 120, 30),
         "page 5: line 2 (heading or basmala) has ink outside its band (rows 20 to 30, columns -3 to 120)"},
    };
    for (const Case& c : cases) {
        // Each piece is checked alone against the same positions, on page 5 with 15 lines, so a
        // breach can come only from that piece.
        const std::vector<std::string> breaches = CheckPage(5, 15, {c.piece}, kAyahs);
        // Stops before front() is called on an empty list. Only the first breach is compared, so a
        // piece may cause further ones.
        ASSERT_FALSE(breaches.empty()) << c.what;
        EXPECT_EQ(breaches.front(), c.breach) << c.what;
    }
}

}  // namespace
}  // namespace velmora::render
