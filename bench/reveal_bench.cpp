// SPDX-License-Identifier: GPL-3.0-or-later
// Revealing hidden text in the main window: one word or the rest of an ayah
// revealed on page 3, and the page painted as the frame paints its visible
// part, at 100 % and 200 %, by day and by night. Target: under 8 ms.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/reveal_bench
#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <memory>

#include "bench/window_bench_main.h"
#include "mushaf/main_window.h"
#include "mushaf/page_zoom.h"

namespace {

void RunPendingEvents() {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

void PaintVisiblePart(velmora::TfrmMain& w) {
    w.check_resize();
    const int width = std::max(w.ScrollBox1.get_allocated_width(), 1);
    const int height = std::max(w.ScrollBox1.get_allocated_height(), 1);
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    auto cr = Cairo::Context::create(surface);
    cr->translate(0, -w.ScrollBox1.get_vadjustment()->get_value());
    gtk_widget_draw(GTK_WIDGET(w.Image1.gobj()), cr->cobj());
    surface->flush();
}

// Arguments: rows per line, night (0 or 1), the rest of an ayah (1) or one word (0).
void BM_Reveal(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto window = std::make_unique<velmora::TfrmMain>();
    velmora::TfrmMain& w = *window;
    w.resize(1920, 1080);
    w.show();
    RunPendingEvents();
    w.FormActivate();
    RunPendingEvents();
    w.SetZoom(rows);
    w.NightPalette1.set_active(state.range(1) != 0);
    w.HideText1.set_active(true);
    const auto markFirst = [&] {
        w.ColorAyah(2, 6, 0, false, true);
        PaintVisiblePart(w);
        RunPendingEvents();
    };
    markFirst();
    for (auto _ : state) {
        if (state.range(2) != 0) {
            w.RevealRestOfAyah1Click();
        } else {
            w.RevealNextWord1Click();
        }
        PaintVisiblePart(w);
        state.PauseTiming();
        if (w.State().CurrentPage == 3 && !w.Hiding().HidesAny(velmora::HiddenWords::BoxesOf(3))) markFirst();
        state.ResumeTiming();
    }
    state.counters["zoom_percent"] = velmora::ZoomPercent(w.Zoom());
}

BENCHMARK(BM_Reveal)
    ->ArgsProduct({{velmora::kNaturalRows, 120}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "night", "ayah"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunWindowBenchmarks(argc, argv);
}
