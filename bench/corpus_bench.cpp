// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the embedded tables and the slowest lookup.
#include <benchmark/benchmark.h>

#include "corpus/ayah_tables.h"

namespace {

// Each pass builds a new set of tables and destroys it before the next, so the time covers both
// loading and release.
void BM_LoadCorpusTables(benchmark::State& state) {
    for (auto _ : state) {
        velmora::CorpusTables tables = velmora::LoadCorpusTables();
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_LoadCorpusTables)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The tables are loaded once, ahead of the timed loop, so only the search for ayah 6 of surah 114
// is measured.
void BM_AyahIndexOfLastAyah(benchmark::State& state) {
    const velmora::CorpusTables tables = velmora::LoadCorpusTables();
    for (auto _ : state) benchmark::DoNotOptimize(velmora::AyahIndexOf(tables, 114, 6));
}
BENCHMARK(BM_AyahIndexOfLastAyah)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
