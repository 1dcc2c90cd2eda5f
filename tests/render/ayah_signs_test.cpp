// SPDX-License-Identifier: GPL-3.0-or-later
// The signs of text lines with the real page font: a long ayah number gets a
// frame that holds it, drawn signs keep to the boxes the line is set by.
#include "render/ayah_signs.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "render/heading_band.h"
#include "render/line_composer.h"
#include "render/page_check.h"
#include "render/page_painter.h"

namespace velmora::render {
namespace {

constexpr double kSize = 20.2;
constexpr int kBaselineRow = 39;

class AyahSignsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        text_ = std::make_unique<PageFont>(VELMORA_PAGE_FONT, kSize);
        ornament_ = std::make_unique<PageFont>(VELMORA_PAGE_FONT, kSize * 1.2);
    }
    static void TearDownTestSuite() {
        text_.reset();
        ornament_.reset();
    }
    static TextFonts Fonts() { return {*text_, *ornament_}; }
    static ShapedText Sign(const std::string& text) {
        LineItem item;
        item.text = text;
        item.ornament = true;
        return Fonts().Shape(item);
    }
    static std::unique_ptr<PageFont> text_, ornament_;
};
std::unique_ptr<PageFont> AyahSignsTest::text_;
std::unique_ptr<PageFont> AyahSignsTest::ornament_;

// The ink a layout leaves, in the sign's coordinates (baseline 0).
struct Ink {
    double left, right, top, bottom;
};
Ink LayoutInk(const SignPart& part) {
    PangoRectangle ink;
    pango_layout_get_extents(part.layout.get(), &ink, nullptr);
    const double scale = part.scaleX / PANGO_SCALE;
    return {part.x + ink.x * scale, part.x + (ink.x + ink.width) * scale,
            part.y + ink.y / double{PANGO_SCALE}, part.y + (ink.y + ink.height) / double{PANGO_SCALE}};
}

TEST_F(AyahSignsTest, ALongAyahNumberGetsAFrameThatHoldsIt) {
    const ShapedText one = Sign(AyahEndOrnament("١"));
    const ShapedText two = Sign(AyahEndOrnament("٢٥"));
    const ShapedText three = Sign(AyahEndOrnament("٢٨٦"));
    EXPECT_DOUBLE_EQ(one.width, two.width) << "short numbers keep the font's own ornament";
    EXPECT_GT(three.width, one.width * 1.15);

    // The number's ink lies inside the frame's, clear of its sides and
    // centred on it, at the height of the digits of shorter numbers.
    const auto number = std::find_if(three.parts.begin(), three.parts.end(),
                                     [](const SignPart& part) { return part.layout && part.scaleX == 1; });
    ASSERT_NE(number, three.parts.end());
    const Ink digits = LayoutInk(*number);
    const double room = kSize * 0.2;
    EXPECT_GT(digits.left, three.inkLeft + room);
    EXPECT_LT(digits.right, three.inkRight - room);
    EXPECT_NEAR(digits.left - three.inkLeft, three.inkRight - digits.right, 0.5);
    EXPECT_GT(digits.top, three.inkTop + room);
    EXPECT_LT(digits.bottom, three.inkBottom - room);
    EXPECT_GT(digits.bottom - digits.top, kSize * 0.4) << "legible digits";
    EXPECT_LE(digits.right - digits.left, three.width) << "the ornament's width holds the number";
}

TEST_F(AyahSignsTest, TheSajdahSignStandsClearOfItsWord) {
    layout::LayoutLine line;
    line.page = 176;
    line.line = 15;
    line.words = {
        {"وَلَهُۥ", 7, 206, false}, {"يَسۡجُدُونَ", 7, 206, false}, {"۩", 7, 206, false}, {"٢٠٦", 7, 206, true}};
    const ComposedLine composed = ComposeTextLine(Fonts(), LineItems(line), LineSetting::Centred);
    const auto inkLeft = [&](size_t i) { return composed.lefts[i] + composed.shapes[i].inkLeft; };
    const auto inkRight = [&](size_t i) { return composed.lefts[i] + composed.shapes[i].inkRight; };
    EXPECT_GT(inkLeft(1) - inkRight(2), kSize * 0.4) << "a clear gap after the word of prostration";
    EXPECT_GT(inkLeft(2) - inkRight(3), kSize * 0.2);
    EXPECT_GT(composed.shapes[2].inkBottom - composed.shapes[2].inkTop, kSize * 0.7)
        << "as tall as the letters";
}

// Drawn signs through the painter: each ayah's ink stays inside the boxes the
// line was set by, within its band and its mark.
TEST_F(AyahSignsTest, DrawnSignsKeepToTheirBoxes) {
    layout::LayoutLine line;
    line.page = 272;
    line.line = 11;
    line.full = false;
    line.words = {{"۞", 16, 49, false},  {"يَخَافُونَ", 16, 49, false}, {"۩", 16, 49, false},
                  {"١٤٩", 16, 49, true}, {"۞", 16, 50, false},      {"قُلۡ", 16, 50, false},
                  {"٥", 16, 50, true}};
    const PageFont name(VELMORA_PAGE_FONT, kSize * 1.5);
    const HeadingBand heading(name);
    const PagePainter painter(Fonts(), kBaselineRow, heading);
    const RenderedPage page = painter.Paint(272, {&line});
    EXPECT_EQ(CheckPage(272, 15, page.pieces, page.ayahs), std::vector<std::string>{});

    const ComposedLine composed = ComposeTextLine(Fonts(), LineItems(line), LineSetting::Centred);
    ASSERT_EQ(page.pieces.size(), 2u);
    for (const PieceInk& piece : page.pieces) {
        double left = kPageWidth, right = 0, top = kLineHeight, bottom = 0;
        for (size_t i = 0; i < composed.items.size(); ++i) {
            if (composed.items[i].ayah != piece.ayah) continue;
            const ShapedText& shape = composed.shapes[i];
            left = std::min(left, composed.lefts[i] + shape.inkLeft);
            right = std::max(right, composed.lefts[i] + shape.inkRight);
            top = std::min(top, kBaselineRow + shape.inkTop);
            bottom = std::max(bottom, kBaselineRow + shape.inkBottom);
        }
        // The emboldening and antialiasing spread ink by a pixel at most.
        EXPECT_GE(piece.box.left, left - 1.5) << piece.ayah;
        EXPECT_LE(piece.box.right, right + 1.5) << piece.ayah;
        EXPECT_GE(piece.box.top, top - 1.5) << piece.ayah;
        EXPECT_LE(piece.box.bottom, bottom + 1.5) << piece.ayah;
    }
}

}  // namespace
}  // namespace velmora::render

namespace velmora::render {
namespace {

// Every ayah-end ornament holds its number, whatever its count of digits:
// the number's ink inside the frame's, clear of its rim and centred, and
// ornaments of one and two digits alike.
TEST_F(AyahSignsTest, EveryNumberSitsInsideItsOrnament) {
    const PageFont& ornament = *ornament_;
    double shortWidth = 0;
    for (const char* digits : {"١", "٩", "١٠", "٤٤", "٨٨", "٩٩", "١٠٠", "١١١", "٢٠٠", "٢٨٦"}) {
        const ShapedText sign = Sign(AyahEndOrnament(digits));
        EXPECT_LE(sign.inkRight, sign.width + 1e-9) << digits;
        EXPECT_GE(sign.inkLeft, -1e-9) << digits;
        const bool shortNumber = g_utf8_strlen(digits, -1) <= 2;
        if (shortNumber && shortWidth == 0) shortWidth = sign.width;
        if (shortNumber) {
            EXPECT_DOUBLE_EQ(sign.width, shortWidth) << digits << ": short numbers share one ornament";
        }
        if (!ornament.ComposesAyahEnds() || !shortNumber) {
            // Drawn from the empty frame, then the number in it.
            ASSERT_EQ(sign.parts.size(), 2u) << digits;
            ASSERT_TRUE(sign.parts[1].layout) << digits;
            const Ink ink = LayoutInk(sign.parts[1]);
            const double room = kSize * 0.2;
            EXPECT_GT(ink.left, sign.inkLeft + room) << digits;
            EXPECT_LT(ink.right, sign.inkRight - room) << digits;
            EXPECT_NEAR(ink.left - sign.inkLeft, sign.inkRight - ink.right, 0.5) << digits;
            EXPECT_GT(ink.top, sign.inkTop + room) << digits;
            EXPECT_LT(ink.bottom, sign.inkBottom - room) << digits;
            EXPECT_GT(ink.bottom - ink.top, kSize * 0.4) << digits << ": legible digits";
        }
    }
}

}  // namespace
}  // namespace velmora::render
