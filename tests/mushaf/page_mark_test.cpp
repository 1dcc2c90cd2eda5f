// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_mark.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "page_fixture.h"

namespace velmora {
namespace {

// Checks the marking of an ayah on a page picture and the arithmetic around it: which lines to
// mark, where to scroll and where the picture's left edge falls. The marking tests fill a TestPage
// with one colour, pass its view to ColorLines and read the pixels back one by one or against a
// list of blocks. LinesToMark is tried on the small fixture tables, and the scroll and edge tests
// need numbers only.
struct Colour {
    std::uint8_t red, green, blue, alpha;
    friend bool operator==(const Colour&, const Colour&) = default;
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << '(' << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ", " << int{c.alpha}
               << ')';
}

// Its blue of 57 is low enough to be raised, and an alpha other than 255 shows whether marking
// leaves alpha alone.
constexpr Colour kText{90, 90, 57, 0xAB};
// Blue 165 lies above 158, the highest sample that is still raised, so a mark passes over this
// colour.
constexpr Colour kBackground{239, 239, 165, 0xFF};

// Rows and columns, both inclusive.
struct Block {
    int top, bottom, left, right;
};

// A picture as the page loader gives it: one native-endian ARGB word a
// pixel. Every row has three spare pixels after it and two spare rows follow
// the picture, all filled like the picture, so a write outside the view shows.
class TestPage {
public:
    TestPage(int width, int height, Colour fill)
        : width_(width), height_(height), bytes_(static_cast<size_t>(Stride()) * (height + kSpareRows)) {
        for (int y = 0; y < height_ + kSpareRows; ++y) {
            for (int x = 0; x < width_ + kSparePixels; ++x) Set(x, y, fill);
        }
    }

    PixelView View() { return {bytes_.data(), width_, height_, Stride()}; }

    void Set(int x, int y, Colour c) {
        const std::uint32_t word = std::uint32_t{c.alpha} << 24 | std::uint32_t{c.red} << 16 |
                                   std::uint32_t{c.green} << 8 | std::uint32_t{c.blue};
        // Copying the word keeps the machine's own byte order and does not need the byte buffer to
        // be aligned for 32-bit access.
        std::memcpy(&bytes_[Offset(x, y)], &word, sizeof word);
    }

    Colour At(int x, int y) const {
        std::uint32_t word;
        std::memcpy(&word, &bytes_[Offset(x, y)], sizeof word);
        return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
    }

    // Every pixel, spare ones included, is `fill` except that the blue of
    // those in the blocks is 255. Names the first pixel that differs.
    std::string Mismatch(const std::vector<Block>& blocks, Colour fill) const {
        for (int y = 0; y < height_ + kSpareRows; ++y) {
            for (int x = 0; x < width_ + kSparePixels; ++x) {
                Colour want = fill;
                for (const Block& b : blocks) {
                    // The picture's own bounds are tested too, so a block that reaches past them
                    // never excuses a changed spare pixel.
                    if (x < width_ && y < height_ && b.top <= y && y <= b.bottom && b.left <= x &&
                        x <= b.right) {
                        want.blue = 255;
                    }
                }
                if (At(x, y) != want) {
                    std::ostringstream text;
                    text << "pixel (" << x << ", " << y << ") is " << At(x, y) << ", want " << want;
                    return text.str();
                }
            }
        }
        return "";
    }

private:
    static constexpr int kSparePixels = 3;
    static constexpr int kSpareRows = 2;

    int Stride() const { return (width_ + kSparePixels) * 4; }
    size_t Offset(int x, int y) const {
        return static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 4;
    }

    // width_ must stay declared before bytes_: members are initialised in this order, and the size
    // of bytes_ comes from Stride(), which reads width_.
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

struct MarkCase {
    const char* name;
    int pageHeight;
    MarkedLines lines;
    std::vector<Block> marked;
};

// On a page that is all text, the mark shows exactly the area it covers.
TEST(ColorLines, MarksExactlyItsBlocks) {
    const MarkCase cases[] = {
        {"1:1", 600, {2, 2, 510, 33}, {{61, 119, 33, 509}}},
        {"1:4", 600, {4, 4, 263, 44}, {{181, 239, 44, 262}}},
        {"1:7", 600, {6, 8, 254, 171}, {{301, 359, 1, 253}, {360, 419, 1, 509}, {421, 479, 171, 509}}},
        {"basmala line of 2:1", 600, {2, 2, 510, 1}, {{61, 119, 1, 509}}},
        {"one line to the left edge keeps column 0", 900, {3, 3, 510, 0}, {{121, 179, 1, 509}}},
        {"two lines to the left edge mark column 0",
         900,
         {5, 6, 300, 0},
         {{241, 299, 1, 299}, {301, 359, 0, 509}}},
        {"four lines", 900, {2, 5, 200, 100}, {{61, 119, 1, 199}, {120, 239, 1, 509}, {241, 299, 100, 509}}},
        {"last line of a full page", 900, {15, 15, 510, 142}, {{841, 899, 142, 509}}},
        {"lines below a short page are cut off", 600, {10, 11, 510, 0}, {{541, 599, 1, 509}}},
        {"x beyond the picture is cut off", 600, {2, 2, 600, -5}, {{61, 119, 1, 509}}},
        {"line 0 is above the picture", 600, {0, 0, 510, 1}, {}},
        {"lines in the wrong order mark nothing", 900, {5, 3, 510, 0}, {}},
    };
    for (const MarkCase& c : cases) {
        TestPage page(510, c.pageHeight, kText);
        ColorLines(page.View(), c.lines);
        EXPECT_EQ(page.Mismatch(c.marked, kText), "") << c.name;
    }
}

TEST(ColorLines, RaisesOnlyBluesBelowTheThreshold) {
    TestPage page(510, 900, kBackground);
    const Colour samples[] = {
        {90, 90, 57, 0xAB}, {0, 0, 0, 0}, {10, 20, 158, 0x7F}, {10, 20, 159, 0x7F}, {240, 240, 160, 0xFF},
    };
    for (int i = 0; i < 5; ++i) page.Set(100 + i, 400, samples[i]);
    ColorLines(page.View(), 6, 8, 254, 171);

    const Colour expected[] = {
        {90, 90, 255, 0xAB}, {0, 0, 255, 0}, {10, 20, 255, 0x7F}, {10, 20, 159, 0x7F}, {240, 240, 160, 0xFF},
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page.At(100 + i, 400), expected[i]) << "sample " << i;
    EXPECT_EQ(page.At(1, 1), kBackground);
    EXPECT_EQ(page.At(300, 330), kBackground);
}

TEST(ColorLines, LeavesAViewWithoutPixelsAlone) {
    ColorLines(PixelView{}, 2, 2, 510, 33);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    ColorLines(PixelView{pixel, 1, 1, 0}, 1, 1, 510, 0);  // no room for even one pixel a row
    EXPECT_EQ(pixel[kBlueByte], 0);
}

TEST(LinesToMark, GivesTheAyahOrTheWholeLineAboveIt) {
    const CorpusTables tables = SmallPageTables();
    EXPECT_EQ(LinesToMark(tables, 7, false), (MarkedLines{6, 8, 254, 171}));
    EXPECT_EQ(LinesToMark(tables, 1, false), (MarkedLines{2, 2, 510, 33}));
    EXPECT_EQ(LinesToMark(tables, 8, true), (MarkedLines{2, 2, 510, 1}));
    EXPECT_EQ(LinesToMark(tables, 12, true), (MarkedLines{6, 6, 510, 1}));
    // The fixture has 17 ayahs counted from 1, so 0 and 18 are the nearest indexes outside it.
    EXPECT_EQ(LinesToMark(tables, 0, false), std::nullopt);
    EXPECT_EQ(LinesToMark(tables, 18, true), std::nullopt);
}

TEST(ScrollToShow, MovesOnlyWhenTheMarkLeavesTheView) {
    struct Case {
        int position, height, firstLine, lastLine;
        std::optional<int> to;
    };
    const Case cases[] = {
        {0, 492, 9, 10, 480},          // 600 is below 0 + 492
        {0, 492, 2, 5, std::nullopt},  // 300 fits, 60 is not above the view
        {0, 480, 8, 8, std::nullopt},  // ends exactly at the bottom
        {0, 480, 8, 9, 420},
        {480, 492, 3, 4, 120},           // above the view
        {480, 492, 9, 9, std::nullopt},  // starts exactly at the top
        {481, 492, 9, 9, 480},
        {0, 492, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollToShow(c.position, c.height, c.firstLine, c.lastLine), c.to)
            << "at " << c.position << ", " << c.height << " high, lines " << c.firstLine << "-" << c.lastLine;
    }
}

TEST(PageLeftEdge, CentresAndTruncatesTowardZero) {
    struct Case {
        int box, picture, left;
    };
    // The spare width is halved toward zero and 10 is taken off after that: 529 gives 19 / 2 = 9
    // and so -1, and 501 gives -9 / 2 = -4 and so -14. Taking 20 off before halving would make the
    // -1 a 0.
    const Case cases[] = {
        {531, 510, 0},   {532, 510, 1},   {600, 510, 35}, {501, 510, -14},
        {499, 510, -15}, {778, 510, 124}, {530, 510, 0},  {529, 510, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageLeftEdge(c.box, c.picture), c.left)
            << c.box << " wide box, " << c.picture << " wide picture";
    }
}

}  // namespace
}  // namespace velmora
