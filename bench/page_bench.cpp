// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a page picture, as every move of the ayah mark does, and drawing a
// page, as the build does 604 times.
#include <benchmark/benchmark.h>

#include "corpus/page_picture.h"
#include "layout/mushaf_layout.h"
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

// Composing, drawing and checking one page of the Mushaf (page 50), without
// the GIF encoding.
void BM_PaintPage(benchmark::State& state) {
    using namespace velmora;
    static const layout::MushafLayout mushaf = layout::ReadMushafLayout(VELMORA_LAYOUT_FILE);
    const render::PageFont text(VELMORA_PAGE_FONT, 19.7);
    const render::PageFont ornament(VELMORA_PAGE_FONT, 19.7 * 1.2);
    const render::PageFont name(VELMORA_HEADING_FONT, 29.8);
    const render::HeadingBand heading(name);
    std::vector<const layout::LayoutLine*> lines;
    for (const layout::LayoutLine& line : mushaf.lines) {
        if (line.page == 50) lines.push_back(&line);
    }
    const render::PagePainter painter({text, ornament}, 38, heading);
    for (auto _ : state) benchmark::DoNotOptimize(painter.Paint(50, lines));
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
