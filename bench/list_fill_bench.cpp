// SPDX-License-Identifier: GPL-3.0-or-later
// Long lists under a real display (run under Xvfb): a drop-down list filled
// with thousands of items, and the main window started on an Audio folder of
// thousands of reciter folders and a Translation folder whose properties.txt
// lists thousands of translations.
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>
#include <gtkmm.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/window_bench_main.h"
#include "mushaf/main_window.h"
#include "mushaf/ui_resources.h"
#include "widgets/selector.h"

namespace {

void RunPendingEvents() {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

std::vector<std::string> Names(int count, const std::string& prefix) {
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// One fill of the reciter list of a shown main window, as start-up fills it;
// the window's own look applies, as it does to every list of the program.
void BM_FillSelector(benchmark::State& state) {
    auto window = std::make_unique<velmora::TfrmMain>();
    window->show();
    RunPendingEvents();
    velmora::Selector& selector = window->txtReciter;
    const std::vector<std::string> items = Names(static_cast<int>(state.range(0)), "Reciter ");
    for (auto _ : state) {
        selector.SetItems(items);
        selector.Select(0);
        RunPendingEvents();
    }
    if (selector.Count() != state.range(0)) state.SkipWithError("the list is not full");
}
BENCHMARK(BM_FillSelector)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The folders of the working folder, made once per size.
void MakeUserFolders(int count) {
    static int made = -1;
    if (made == count) return;
    const std::string cwd = Glib::get_current_dir();
    for (int i = 0; i < count; ++i)
        g_mkdir_with_parents((cwd + "/Audio/Reciter " + std::to_string(i)).c_str(), 0755);
    g_mkdir_with_parents((cwd + "/Translation/xx").c_str(), 0755);
    std::ofstream properties(cwd + "/Translation/xx/properties.txt");
    properties << "about\nltr\n";
    for (int i = 0; i < count; ++i) properties << "Translation " << i << "\nt" << i << ".txt\n";
    // The first translation is loaded at start-up.
    std::ofstream(cwd + "/Translation/xx/t0.txt") << "In the name of Allah\n";
    std::ofstream(cwd + "/settings.ini") << "[settings]\nTranslation_language=xx\nShow_translation=1\n";
    made = count;
}

// From creating the window to its first page marked, with every list full.
void BM_StartupWithLongLists(benchmark::State& state) {
    MakeUserFolders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto window = std::make_unique<velmora::TfrmMain>();
        window->show();
        RunPendingEvents();
        window->FormActivate();
        RunPendingEvents();
        if (window->txtReciter.Count() != state.range(0) || window->txtTrans.Count() != state.range(0)) {
            state.SkipWithError("the lists are not full");
        }
        state.PauseTiming();
        window.reset();
        RunPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupWithLongLists)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunWindowBenchmarks(argc, argv);
}
