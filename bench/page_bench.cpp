// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a page picture, as every move of the ayah mark does, painting it
// in the night colours, and drawing a page, as the build does 604 times.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "corpus/embedded_resources.h"
#include "corpus/page_picture.h"
#include "mushaf/night_palette.h"
#include "mushaf/page_drawing.h"
#include "mushaf/page_mark.h"
#include "render/mushaf_layout.h"
#include "render/page_font.h"
#include "render/page_painter.h"

namespace {

// A full page of text (page 3), the page whose picture is largest (569) and
// the opening page.
void BM_LoadPagePixels(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::optional<velmora::PagePixels> pixels = velmora::LoadPagePixels(page);
        if (!pixels) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_LoadPagePixels)
    ->Arg(3)
    ->Arg(569)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The night colours laid over a whole page with three lines marked (the
// opening page, 600 rows, and a full page of text, 900 rows), as the page view
// does after every mark while the night palette is on.
void BM_PaintNight(benchmark::State& state) {
    using namespace velmora;
    const int page = static_cast<int>(state.range(0));
    std::optional<PagePixels> day = LoadPagePixels(page);
    if (!day) return state.SkipWithError("no picture");
    const PixelView dayView{day->Data(), day->Width(), day->Height(), day->Stride()};
    ColorLines(dayView, MarkedLines{6, 8, 254, 171});
    std::vector<std::uint8_t> night(static_cast<size_t>(day->Stride()) * day->Height());
    const PixelView nightView{night.data(), day->Width(), day->Height(), day->Stride()};
    for (auto _ : state) {
        PaintNight(dayView, nightView);
        benchmark::DoNotOptimize(night.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintNight)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The other way to a night page: the picture's own colour table swapped for
// night colours before it is decoded. Decoding costs the same with either
// table (state.range(1): 0 the day table, 1 the night one); but the mark,
// which tests the day blue of the text, could no longer find it.
void BM_DecodeWithColourTable(benchmark::State& state) {
    using namespace velmora;
    const int page = static_cast<int>(state.range(0));
    const std::optional<ResourceBytes> stored = FindResource("Pages", PagePictureName(page));
    if (!stored) return state.SkipWithError("no picture");
    std::string gif(stored->View());
    const auto flags = static_cast<std::uint8_t>(gif[10]);
    if ((flags & 0x80) == 0) return state.SkipWithError("no global colour table");
    if (state.range(1) == 1) {
        const int colours = 2 << (flags & 7);
        for (int i = 0; i < colours; ++i) {
            char* entry = gif.data() + 13 + 3 * i;
            std::uint32_t pixel = 0xFF000000u | std::uint32_t{static_cast<std::uint8_t>(entry[0])} << 16 |
                                  std::uint32_t{static_cast<std::uint8_t>(entry[1])} << 8 |
                                  static_cast<std::uint8_t>(entry[2]);
            const PixelView one{reinterpret_cast<std::uint8_t*>(&pixel), 1, 1, 4};
            PaintNight(one, one);
            entry[0] = static_cast<char>(pixel >> 16);
            entry[1] = static_cast<char>(pixel >> 8);
            entry[2] = static_cast<char>(pixel);
        }
    }
    for (auto _ : state) {
        std::optional<PagePixels> pixels = DecodePagePicture(gif);
        if (!pixels) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_DecodeWithColourTable)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Composing, drawing and checking one page of the Mushaf (page 50), without
// the GIF encoding.
void BM_PaintPage(benchmark::State& state) {
    using namespace velmora;
    static const layout::MushafLayout mushaf = layout::ReadMushafLayout(VELMORA_LAYOUT_FILE);
    // At the sizes the build set its pictures in.
    gchar* styleText = nullptr;
    std::optional<render::PageStyle> style;
    if (g_file_get_contents(VELMORA_PAGE_STYLE_FILE, &styleText, nullptr, nullptr)) {
        style = render::ReadPageStyle(styleText);
        g_free(styleText);
    }
    if (!style) {
        state.SkipWithError("the pages' type sizes cannot be read");
        return;
    }
    const render::PageFont text(VELMORA_PAGE_FONT, style->textSize);
    const render::PageFont ornament(VELMORA_PAGE_FONT, style->textSize * 1.2);
    const render::PageFont name(VELMORA_HEADING_FONT, style->nameSize);
    const render::HeadingBand heading(name);
    std::vector<const layout::LayoutLine*> lines;
    for (const layout::LayoutLine& line : mushaf.lines) {
        if (line.page == 50) lines.push_back(&line);
    }
    const render::PagePainter painter({text, ornament}, style->baseline, heading);
    for (auto _ : state) benchmark::DoNotOptimize(painter.Paint(50, lines));
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// Drawing page 50 afresh at a zoom (its ink, before the colours), as the
// window does for a page it has not kept: 100 % (beside the picture's
// decoding above), 150 %, 200 % and the zoom that fits a whole page into the
// page area of a 1080-pixel-high window; and 150 % and 200 % on a display of
// scale 2, which take three and four times the picture's rows.
constexpr int kFitHeightRows = 69;  // FitHeight(1040): the window less its menu bar and frame

void BM_PaintPageScaled(benchmark::State& state) {
    velmora::PageDrawing drawing;
    const int rows = static_cast<int>(state.range(0));
    if (!drawing.Ink(50, rows)) state.SkipWithError("the page cannot be drawn");
    for (auto _ : state) benchmark::DoNotOptimize(drawing.Ink(50, rows));
}
BENCHMARK(BM_PaintPageScaled)
    ->Arg(60)
    ->Arg(90)
    ->Arg(120)
    ->Arg(kFitHeightRows)
    ->Arg(180)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
