// SPDX-License-Identifier: GPL-3.0-or-later
// A page change with its mark in the main window at 100 %, 200 % and fitted
// to the height of a 1920 x 1080 window (run under Xvfb with a screen that
// large): the page made at the zoom, marked, scrolled to and painted as the
// frame paints the visible part of it. Target: median under 16 ms.
//
// "far" goes to a page 37 pages on, never drawn before; "next" goes to the
// next page after the window has had its idle time to make it ahead; "back"
// comes back, again and again, to the six pages shown last. Each
// gives its worst page change too (worst_ms): the target holds for that as
// well. With GDK_SCALE=2 the same runs measure a display of scale 2.
//
// BM_FirstZoom times the first zoom away from 100 % in a window that has
// shown pages only at 100 %, the layout and fonts not read yet: the page at
// 200 % painted as the frame paints it. Target: under 20 ms. Each process
// has one first zoom only, so run it several times for a spread.
//
// BM_VisitsAt200 turns through all 604 pages three times at 200 % and gives
// the resident memory after each visit: it must stay flat.
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/window_bench_main.h"
#include "mushaf/main_window.h"
#include "mushaf/ui_resources.h"
#include "tests/process_measures.h"

namespace {

constexpr int kFitHeight = 0;  // the argument that asks for Fit Height

void RunPendingEvents() {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

// What the frame paints of the page: the part the scroll box shows, after
// the frame's layout has given the widgets their new sizes.
void PaintVisiblePart(velmora::TfrmMain& w) {
    w.check_resize();
    const int width = std::max(w.ScrollBox1.get_allocated_width(), 1);
    const int height = std::max(w.ScrollBox1.get_allocated_height(), 1);
    // In the display's own pixels, as the frame's surface has them: on a
    // display of scale 2 the page's pixels meet them one for one. The
    // surface stays from frame to frame, as the window's does: making one
    // anew costs the benchmark, not the program, megabytes of fresh memory.
    const int scale = std::max(w.get_scale_factor(), 1);
    static Cairo::RefPtr<Cairo::ImageSurface> surface;
    if (!surface || surface->get_width() != width * scale || surface->get_height() != height * scale) {
        surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width * scale, height * scale);
        cairo_surface_set_device_scale(surface->cobj(), scale, scale);
    }
    auto cr = Cairo::Context::create(surface);
    cr->translate(0, -w.ScrollBox1.get_vadjustment()->get_value());
    gtk_widget_draw(GTK_WIDGET(w.Image1.gobj()), cr->cobj());
    surface->flush();
}

std::unique_ptr<velmora::TfrmMain> StartWindow(int rows) {
    auto window = std::make_unique<velmora::TfrmMain>();
    window->resize(1920, 1080);
    window->show();
    RunPendingEvents();
    window->FormActivate();
    RunPendingEvents();
    if (rows == kFitHeight) {
        window->FitHeight1Click();
    } else {
        window->SetZoom(rows);
    }
    RunPendingEvents();
    PaintVisiblePart(*window);  // the frame that shows the page at the zoom
    return window;
}

// "far" goes 37 pages on, "next" one page on, "back" returns to one of the
// six pages shown last, 37 pages apart, in turn.
enum class Turn { Far, Next, Back };

void PageChange(benchmark::State& state, Turn turn) {
    const int rows = static_cast<int>(state.range(0));
    const bool next = turn == Turn::Next;
    auto window = StartWindow(rows);
    int page = 3;
    int shown = 0;
    double worst = 0;
    for (auto _ : state) {
        if (turn == Turn::Back) {
            page = 3 + 37 * (shown++ % 6);
        } else {
            page = next ? page % 603 + 1 : (page + 37) % 600 + 3;
        }
        const auto start = std::chrono::steady_clock::now();
        window->ColorAyah(0, 0, page, false, true);
        PaintVisiblePart(*window);
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, took);
        if (next) {
            state.PauseTiming();
            RunPendingEvents();  // the idle time that makes the neighbours
            state.ResumeTiming();
        }
    }
    state.counters["zoom_percent"] = velmora::ZoomPercent(window->Zoom());
    state.counters["page_height"] = window->Pixels() ? window->Pixels()->Height() : 0;
    state.counters["rss_MB"] = velmora::test::ResidentKilobytes() / 1024.0;
    state.counters["worst_ms"] = worst;
}

void BM_PageChangeFar(benchmark::State& state) {
    PageChange(state, Turn::Far);
}
void BM_PageChangeNext(benchmark::State& state) {
    PageChange(state, Turn::Next);
}
void BM_PageChangeBack(benchmark::State& state) {
    PageChange(state, Turn::Back);
}

// Both at 100 %, 200 % and fit height.
void AtEachZoom(benchmark::internal::Benchmark* b) {
    b->Arg(velmora::kNaturalRows)->Arg(120)->Arg(kFitHeight);
    b->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_PageChangeFar)->Apply(AtEachZoom);
BENCHMARK(BM_PageChangeNext)->Apply(AtEachZoom);
BENCHMARK(BM_PageChangeBack)->Apply(AtEachZoom);

void BM_FirstZoom(benchmark::State& state) {
    auto window = StartWindow(velmora::kNaturalRows);
    window->ColorAyah(0, 0, 50, false, true);
    PaintVisiblePart(*window);
    RunPendingEvents();
    for (auto _ : state) {
        window->SetZoom(120);
        PaintVisiblePart(*window);
    }
    state.counters["zoom_percent"] = velmora::ZoomPercent(window->Zoom());
}
BENCHMARK(BM_FirstZoom)->Iterations(1)->Unit(benchmark::kMillisecond);

// Page after page, each given its idle time as a reader turning pages gives
// it, three times through the Mushaf.
void BM_VisitsAt200(benchmark::State& state) {
    auto window = StartWindow(120);
    for (auto _ : state) {
        for (int visit = 1; visit <= 3; ++visit) {
            for (int page = 1; page <= 604; ++page) {
                window->ColorAyah(0, 0, page, false, true);
                PaintVisiblePart(*window);
                RunPendingEvents();
            }
            state.counters["visit" + std::to_string(visit) + "_MB"] =
                velmora::test::ResidentKilobytes() / 1024.0;
        }
    }
}
BENCHMARK(BM_VisitsAt200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunWindowBenchmarks(argc, argv);
}
