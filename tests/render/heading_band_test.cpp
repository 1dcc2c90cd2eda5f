// SPDX-License-Identifier: GPL-3.0-or-later
// The surah heading with the real name font: its ink stays in its band, and
// nothing but the name is solid enough to become a block under a mark.
#include "render/heading_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "render/page_check.h"
#include "render/page_font.h"
#include "render/page_geometry.h"
#include "render/palette.h"

namespace velmora::render {
namespace {

// The tallest names (a hamza above, a descender below) and the widest.
const std::vector<std::string> kHardestNames = {"سورة الأنعام", "سورة القلم", "سورة سبأ", "سورة الإخلاص",
                                                "سورة المرسلات"};

class HeadingBandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const PageFont measure(VELMORA_HEADING_FONT, 100);
        std::vector<ShapedText> names;
        for (const std::string& name : kHardestNames) names.push_back(measure.Shape(name));
        font_ = std::make_unique<PageFont>(VELMORA_HEADING_FONT, HeadingNameSize(names, 100));
        band_ = std::make_unique<HeadingBand>(*font_);
    }
    static void TearDownTestSuite() {
        band_.reset();
        font_.reset();
    }

    // The heading drawn as the painter draws it, on a canvas reaching past its band.
    static PieceInk Draw(const std::string& name) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvasWidth, kCanvasHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, kOverhang, kLineHeight);
        band_->Draw(cr, name);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        PieceInk ink =
            CutPiece(1, 0, 0, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
        cairo_surface_destroy(surface);
        return ink;
    }

    static std::unique_ptr<PageFont> font_;
    static std::unique_ptr<HeadingBand> band_;
};
std::unique_ptr<PageFont> HeadingBandTest::font_;
std::unique_ptr<HeadingBand> HeadingBandTest::band_;

TEST_F(HeadingBandTest, KeepsItsInkInItsBandAcrossTheTextWidth) {
    EXPECT_GT(font_->PixelSize(), 25) << "the names are written large";
    for (const std::string& name : kHardestNames) {
        const PieceInk ink = Draw(name);
        EXPECT_EQ(ink.box.top, 1 + static_cast<int>(kInkMargin)) << name << ": the frame's top";
        EXPECT_EQ(ink.box.bottom, kLineHeight - 1 - static_cast<int>(kInkMargin)) << name;
        EXPECT_EQ(ink.box.left, kSideMargin) << name;
        EXPECT_EQ(ink.box.right, kPageWidth - kSideMargin - 1) << name;
    }
}

// Every pixel with ink turns blue under a mark: outside the name's room no
// square of 4 x 4 inked pixels may exist, however faint the ink.
TEST_F(HeadingBandTest, LeavesNoFilledAreaButTheName) {
    const NameRoom room = HeadingNameRoom();
    for (const std::string& name : kHardestNames) {
        const PieceInk ink = Draw(name);
        constexpr int kSide = 4;
        std::vector<int> run(static_cast<size_t>(kPageWidth), 0);  // inked pixels above, per column
        int nameInk = 0;
        for (int y = ink.box.top; y <= ink.box.bottom; ++y) {
            int across = 0;
            for (int x = 0; x < kPageWidth; ++x) {
                const bool inRoom = x >= room.left && x <= room.right && y >= room.top && y <= room.bottom;
                const bool inked = PaletteIndex(ink.At(x, y)) > 0;
                if (inRoom) nameInk += inked;
                int& above = run[static_cast<size_t>(x)];
                above = inked && !inRoom ? above + 1 : 0;
                across = above >= kSide ? across + 1 : 0;
                ASSERT_LT(across, kSide)
                    << name << ": a filled block ending at column " << x << ", row " << y;
            }
        }
        EXPECT_GT(nameInk, 400) << name << " is written in its room";
    }
}

}  // namespace
}  // namespace velmora::render
