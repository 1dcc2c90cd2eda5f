// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a catalogue of many groups: the shipped file and a person's own that
// replaces some of its entries and adds others, as the recitations window does
// each time it opens.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <memory>
#include <string>

#include "download/recitation_catalogue.h"

namespace {

std::string Groups(long first, long count) {
    std::string text;
    for (long i = first; i < first + count; ++i) {
        const std::string n = std::to_string(i);
        text += "[R" + n + "]\nAddress=http://127.0.0.1/" + n + "/\n";
    }
    return text;
}

class Folder {
public:
    Folder() : path_(g_dir_make_tmp("catalogue-bench-XXXXXX", nullptr)) {}
    ~Folder() {
        g_remove(Path("shipped.ini").c_str());
        g_remove(Path("mine.ini").c_str());
        g_rmdir(path_.c_str());
    }
    std::string Path(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Arguments: the groups in the shipped file; the person's own holds as many
// again, the first half of them the shipped folders.
void BM_LoadCatalogue(benchmark::State& state) {
    const long groups = state.range(0);
    const Folder folder;
    const std::string shipped = Groups(0, groups);
    const std::string mine = Groups(groups / 2, groups);
    g_file_set_contents(folder.Path("shipped.ini").c_str(), shipped.data(),
                        static_cast<gssize>(shipped.size()), nullptr);
    g_file_set_contents(folder.Path("mine.ini").c_str(), mine.data(), static_cast<gssize>(mine.size()),
                        nullptr);
    std::size_t entries = 0;
    for (auto _ : state) {
        const velmora::Catalogue catalogue =
            velmora::LoadCatalogue(folder.Path("shipped.ini"), folder.Path("mine.ini"));
        entries = catalogue.entries.size();
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["file_MB"] = static_cast<double>(shipped.size()) / (1024 * 1024);
}
BENCHMARK(BM_LoadCatalogue)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
