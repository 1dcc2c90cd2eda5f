// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_drawing.h"

#include <glib.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <vector>

#include "corpus/embedded_resources.h"
#include "layout/mushaf_layout.h"
#include "mushaf/page_zoom.h"
#include "render/heading_band.h"
#include "render/line_composer.h"
#include "render/page_font.h"
#include "render/page_geometry.h"
#include "render/page_painter.h"
#include "render/palette.h"

extern "C" const char velmora_drawing[];
extern "C" const char velmora_drawing_end[];

namespace velmora {
namespace {

// End-of-ayah ornaments stand larger than the text, as in the pictures.
constexpr double kOrnamentScale = 1.2;

std::optional<std::string> Resource(std::string_view name) {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceBundle(velmora_drawing, velmora_drawing_end); });
    const std::optional<ResourceBytes> bytes = FindResource("Drawing", name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->View());
}

}  // namespace

std::optional<PagePixels> PixelsOfCoverage(int width, int height, const unsigned char* coverage) {
    std::optional<PagePixels> pixels = PagePixels::Blank(width, height);
    if (!pixels) return pixels;
    std::uint32_t words[render::kPaletteSize];
    const render::Palette& palette = render::PagePalette();
    for (int i = 0; i < render::kPaletteSize; ++i) {
        const render::Rgb c = palette[static_cast<size_t>(i)];
        words[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
    }
    // The index of every coverage value, once.
    std::uint32_t byCoverage[256];
    for (int c = 0; c < 256; ++c) byCoverage[c] = words[render::PaletteIndex(static_cast<std::uint8_t>(c))];
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels->Data() + static_cast<size_t>(y) * pixels->Stride());
        const unsigned char* from = coverage + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) row[x] = byCoverage[from[x]];
    }
    pixels->MarkDirty();
    return pixels;
}

PageDrawing::PageDrawing() = default;
PageDrawing::~PageDrawing() = default;

bool PageDrawing::Load() {
    if (painter_) return true;
    if (!fault_.empty()) return false;
    try {
        const std::optional<std::string> json = Resource("Layout");
        const std::optional<std::string> styleText = Resource("Style");
        if (!json || !styleText) throw std::runtime_error("the page layout is not in the program");
        const std::optional<render::PageStyle> style = render::ReadPageStyle(*styleText);
        if (!style) throw std::runtime_error("the pages' type sizes cannot be read");
        layout_ = std::make_unique<layout::MushafLayout>(layout::ParseMushafLayout(*json));
        text_ = std::make_unique<render::PageFont>(VELMORA_PAGE_FONT, style->textSize);
        ornament_ = std::make_unique<render::PageFont>(VELMORA_PAGE_FONT, style->textSize * kOrnamentScale);
        name_ = std::make_unique<render::PageFont>(VELMORA_HEADING_FONT, style->nameSize);
        heading_ = std::make_unique<render::HeadingBand>(*name_);
        painter_ = std::make_unique<render::PagePainter>(render::TextFonts{*text_, *ornament_}, style->baseline,
                                                         *heading_);
        return true;
    } catch (const std::exception& fault) {
        fault_ = std::string("Pages cannot be drawn at other sizes: ") + fault.what();
        g_warning("%s", fault_.c_str());
        return false;
    }
}

std::optional<render::ScaledPage> PageDrawing::Ink(int page, int rows,
                                                   const std::function<bool(int, int)>& drawn) {
    if (page < 1 || page > layout::kPageCount || rows < 1 || !Load()) return std::nullopt;
    std::vector<const layout::LayoutLine*> lines;
    for (const layout::LayoutLine& line : layout_->lines) {
        if (line.page == page) lines.push_back(&line);
    }
    try {
        return painter_->PaintScaled(page, lines, static_cast<double>(rows) / kNaturalRows, drawn);
    } catch (const std::exception& fault) {
        fault_ = std::string("Page ") + std::to_string(page) + " cannot be drawn: " + fault.what();
        g_warning("%s", fault_.c_str());
        return std::nullopt;
    }
}

const PagePixels* PageDrawing::DrawAndKeep(int page, int rows, bool ahead) {
    const std::optional<render::ScaledPage> drawn = Ink(page, rows);
    if (!drawn) return nullptr;
    std::optional<PagePixels> pixels = PixelsOfCoverage(drawn->width, drawn->height, drawn->coverage.data());
    if (!pixels) return nullptr;
    const auto at = ahead && !kept_.empty() ? std::next(kept_.begin()) : kept_.begin();
    const auto added = kept_.insert(at, Kept{page, rows, std::move(*pixels)});
    // The first page stays whatever its size; the last ones go.
    size_t bytes = 0;
    size_t count = 0;
    bool addedStays = true;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        bytes += static_cast<size_t>(it->pixels.Stride()) * static_cast<size_t>(it->pixels.Height());
        if (++count > 1 && (count > kKeptPages || bytes > kKeptBytes)) {
            for (auto gone = it; gone != kept_.end(); ++gone) addedStays = addedStays && gone != added;
            kept_.erase(it, kept_.end());
            break;
        }
    }
    return addedStays ? &added->pixels : nullptr;
}

std::optional<PagePixels> PageDrawing::DayPixels(int page, int rows) {
    if (rows == kNaturalRows) return LoadPagePixels(page);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->page == page && it->rows == rows) {
            kept_.splice(kept_.begin(), kept_, it);
            return kept_.front().pixels.Copy();
        }
    }
    const PagePixels* drawn = DrawAndKeep(page, rows, false);
    if (!drawn) return std::nullopt;
    return drawn->Copy();
}

bool PageDrawing::IsKept(int page, int rows) const {
    for (const Kept& kept : kept_) {
        if (kept.page == page && kept.rows == rows) return true;
    }
    return false;
}

void PageDrawing::Prepare(int page, int rows) {
    if (rows == kNaturalRows || !Loaded() || page < 1 || page > layout::kPageCount || IsKept(page, rows)) return;
    DrawAndKeep(page, rows, true);
}

}  // namespace velmora
