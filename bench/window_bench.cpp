// SPDX-License-Identifier: GPL-3.0-or-later
// The Mushaf window under a real display (run under Xvfb): start-up to the
// first marked page, a mark after a selector change, a switch of the interface
// language with search results shown, and resident memory.
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>
#include <gtkmm.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/window_bench_main.h"
#include "mushaf/main_window.h"
#include "mushaf/ui_resources.h"
#include "search/search_window.h"
#include "tests/process_measures.h"

namespace {

void RunPendingEvents() {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

std::unique_ptr<velmora::TfrmMain> StartWindow() {
    auto window = std::make_unique<velmora::TfrmMain>();
    window->show();
    RunPendingEvents();
    window->FormActivate();
    RunPendingEvents();
    return window;
}

// From creating the window to the remembered ayah marked on its page.
void BM_StartupToFirstMarkedPage(benchmark::State& state) {
    for (auto _ : state) {
        auto window = StartWindow();
        benchmark::DoNotOptimize(window->Pixels());
        state.PauseTiming();
        window.reset();
        RunPendingEvents();
        state.ResumeTiming();
    }
    auto window = StartWindow();
    state.counters["rss_after_startup_MB"] = velmora::test::ResidentKilobytes() / 1024.0;
}
BENCHMARK(BM_StartupToFirstMarkedPage)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// A user's choice in the ayah selector: lookup, page decode, mark, selectors, panel.
void BM_ColorAyahFromSelector(benchmark::State& state) {
    auto window = StartWindow();
    int ayah = 0;
    for (auto _ : state) {
        window->txtAyah.set_active(ayah);  // as a user's choice: the handler runs
        ayah = (ayah + 37) % window->txtAyah.Count();
    }
    RunPendingEvents();
}
BENCHMARK(BM_ColorAyahFromSelector)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole language change from the menu, Persian and English in turn, with
// the hits of a common word in the search window to be renamed.
void BM_LanguageSwitch(benchmark::State& state) {
    auto window = StartWindow();
    window->frmSearch->txtSearch.set_text("الله");
    window->frmSearch->btnSearchClick();
    RunPendingEvents();
    bool persian = true;
    for (auto _ : state) {
        window->ChangeLanguage(persian ? "fa" : "en", false);
        RunPendingEvents();
        persian = !persian;
    }
    if (window->TranslateText("ltr") != "ltr" && window->TranslateText("ltr") != "rtl") {
        state.SkipWithError("no language was applied");
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The interface languages the program ships, as in its ready-to-run folder.
    return velmora::bench::RunWindowBenchmarks(argc, argv, [](const std::string& folder) {
        if (symlink(VELMORA_SHIPPED_LANGUAGE_DIR, (folder + "/Language").c_str()) != 0)
            std::perror("Language");
    });
}
