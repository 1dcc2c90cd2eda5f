// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmarks that open real windows: each run starts from the
// program's defaults in a folder of its own (removed afterwards), with the
// toolkit set up as the program sets it up and a silent, clocked audio output.
#pragma once

#include <benchmark/benchmark.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtkmm.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "mushaf/ui_resources.h"

namespace velmora::bench {

// prepare may put what the runs need into the folder, given its path.
inline int RunWindowBenchmarks(int argc, char** argv,
                               const std::function<void(const std::string&)>& prepare = {}) {
    gchar* const folder = g_dir_make_tmp("velmora-bench-XXXXXX", nullptr);
    if (folder == nullptr || g_chdir(folder) != 0) return 1;
    if (prepare) prepare(folder);
    g_setenv("VELMORA_AUDIO_OUTPUT", "fakesink sync=true", TRUE);
    int gtkArgc = 1;
    auto app = Gtk::Application::create(gtkArgc, argv, "org.velmora.Bench", Gio::APPLICATION_NON_UNIQUE);
    velmora::RegisterUiResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The settings the window wrote and whatever was made in the folder.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    g_free(folder);
    return 0;
}

}  // namespace velmora::bench
