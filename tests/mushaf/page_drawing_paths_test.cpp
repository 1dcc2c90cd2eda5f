// SPDX-License-Identifier: GPL-3.0-or-later
// The program draws zoomed pages from the layout in its compact form, the
// ornament's font sharing the text font's file, the rows in view first and
// the rest after: the pixels are those of the page drawn whole, at once, from
// the layout data itself with fonts each read from its file.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "mushaf/page_drawing.h"
#include "mushaf/page_font_place.h"
#include "mushaf/page_zoom.h"
#include "render/heading_band.h"
#include "render/mushaf_layout.h"
#include "render/page_font.h"
#include "render/page_painter.h"

namespace velmora {
namespace {

// The page drawn whole from the layout data, as the program once drew it.
class DataDrawing {
public:
    DataDrawing() : layout_(layout::ReadMushafLayout(VELMORA_LAYOUT_FILE)) {
        gchar* text = nullptr;
        if (!g_file_get_contents(VELMORA_PAGE_STYLE_FILE, &text, nullptr, nullptr)) return;
        const std::optional<render::PageStyle> style = render::ReadPageStyle(text);
        g_free(text);
        if (!style) return;
        text_ = std::make_unique<render::PageFont>(PageFontFile(), style->textSize);
        ornament_ = std::make_unique<render::PageFont>(PageFontFile(), style->textSize * 1.2);
        name_ = std::make_unique<render::PageFont>(VELMORA_HEADING_FONT, style->nameSize);
        heading_ = std::make_unique<render::HeadingBand>(*name_);
        painter_ = std::make_unique<render::PagePainter>(render::TextFonts{*text_, *ornament_},
                                                         style->baseline, *heading_);
    }
    bool Ready() const { return painter_ != nullptr; }

    std::optional<PagePixels> Pixels(int page, int rows) const {
        std::vector<const layout::LayoutLine*> lines;
        for (const layout::LayoutLine& line : layout_.lines) {
            if (line.page == page) lines.push_back(&line);
        }
        const render::ScaledPage ink =
            painter_->PaintScaled(page, lines, static_cast<double>(rows) / kNaturalRows);
        return PixelsOfCoverage(ink.width, ink.height, ink.coverage.data());
    }

private:
    layout::MushafLayout layout_;
    std::unique_ptr<render::PageFont> text_, ornament_, name_;
    std::unique_ptr<render::HeadingBand> heading_;
    std::unique_ptr<render::PagePainter> painter_;
};

bool SamePixels(const PagePixels& a, const PagePixels& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.Data() + static_cast<size_t>(y) * a.Stride(),
                        b.Data() + static_cast<size_t>(y) * b.Stride(),
                        static_cast<size_t>(a.Width()) * 4) != 0)
            return false;
    }
    return true;
}

TEST(PageDrawingPaths, ThePageDrawnInStepsIsThePageDrawnWholeFromTheData) {
    const DataDrawing data;
    ASSERT_TRUE(data.Ready());
    PageDrawing drawing;
    // 150 % and 200 % on displays of scale 1 and 2; the rows a view of
    // about 1000 units shows, at its top and further down.
    for (const int rows : {90, 120, 180, 240}) {
        for (const int page : {1, 3, 50, 187, 604}) {
            const std::optional<PagePixels> whole = data.Pixels(page, rows);
            ASSERT_TRUE(whole);
            const int top = page % 2 == 0 ? 0 : whole->Height() / 3;
            std::optional<PagePixels> drawn =
                drawing.DayPixels(page, rows, std::nullopt, RowSpan{top, top + 1000});
            ASSERT_TRUE(drawn) << drawing.Fault();
            drawing.DrawRest(page, rows);
            drawn = drawing.DayPixels(page, rows, std::move(drawn));
            ASSERT_TRUE(drawn) << drawing.Fault();
            EXPECT_TRUE(SamePixels(*drawn, *whole)) << "page " << page << " at " << rows << " rows";
        }
    }
    EXPECT_TRUE(drawing.Fault().empty());
}

}  // namespace
}  // namespace velmora
